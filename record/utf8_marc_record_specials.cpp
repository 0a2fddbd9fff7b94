// The special characters in the encoding of the record's texts: UTF-8 octets in
// UTF-8 mode, MARC-8 bytes otherwise (with the Voyager and DEVI variants where they
// differ). Nothing is cached.

#include "record/utf8_marc_record.h"

namespace {

std::string Pick(bool utf8, const char* utf8Form, const char* marc8Form) { return utf8 ? utf8Form : marc8Form; }

}  // namespace

std::string Utf8MarcRecordClass::MarcLSlashUpper() { return Pick(utf8Mode_, "\xC5\x81", "\xA1"); }
std::string Utf8MarcRecordClass::MarcOSlashUpper() { return Pick(utf8Mode_, "\xC3\x98", "\xA2"); }
std::string Utf8MarcRecordClass::MarcDSlashUpper() { return Pick(utf8Mode_, "\xC4\x90", "\xA3"); }
std::string Utf8MarcRecordClass::MarcThornUpper() { return Pick(utf8Mode_, "\xC3\x9E", "\xA4"); }
std::string Utf8MarcRecordClass::MarcAEUpper() { return Pick(utf8Mode_, "\xC3\x86", "\xA5"); }
std::string Utf8MarcRecordClass::MarcOEUpper() { return Pick(utf8Mode_, "\xC5\x92", "\xA6"); }
std::string Utf8MarcRecordClass::MarcMiagkiiZnak() { return Pick(utf8Mode_, "\xCA\xB9", "\xA7"); }
std::string Utf8MarcRecordClass::MarcDotMiddle() { return Pick(utf8Mode_, "\xC2\xB7", "\xA8"); }
std::string Utf8MarcRecordClass::MarcFlat() { return Pick(utf8Mode_, "\xE2\x99\xAD", "\xA9"); }
std::string Utf8MarcRecordClass::MarcRegistered() { return Pick(utf8Mode_, "\xC2\xAE", "\xAA"); }
std::string Utf8MarcRecordClass::MarcPlusMinus() { return Pick(utf8Mode_, "\xC2\xB1", "\xAB"); }
std::string Utf8MarcRecordClass::MarcOHookUpper() { return Pick(utf8Mode_, "\xC6\xA0", "\xAC"); }
std::string Utf8MarcRecordClass::MarcUHookUpper() { return Pick(utf8Mode_, "\xC6\xAF", "\xAD"); }
std::string Utf8MarcRecordClass::MarcAlif() { return Pick(utf8Mode_, "\xCA\xBC", "\xAE"); }
std::string Utf8MarcRecordClass::MarcAyn() { return Pick(utf8Mode_, "\xCA\xBB", "\xB0"); }
std::string Utf8MarcRecordClass::MarcLSlashLower() { return Pick(utf8Mode_, "\xC5\x82", "\xB1"); }
std::string Utf8MarcRecordClass::MarcOSlashLower() { return Pick(utf8Mode_, "\xC3\xB8", "\xB2"); }
std::string Utf8MarcRecordClass::MarcDSlashLower() { return Pick(utf8Mode_, "\xC4\x91", "\xB3"); }
std::string Utf8MarcRecordClass::MarcThornLower() { return Pick(utf8Mode_, "\xC3\xBE", "\xB4"); }
std::string Utf8MarcRecordClass::MarcAELower() { return Pick(utf8Mode_, "\xC3\xA6", "\xB5"); }
std::string Utf8MarcRecordClass::MarcOELower() { return Pick(utf8Mode_, "\xC5\x93", "\xB6"); }
std::string Utf8MarcRecordClass::MarcTverdiiZnak() { return Pick(utf8Mode_, "\xCA\xBA", "\xB7"); }
std::string Utf8MarcRecordClass::MarcIDotless() { return Pick(utf8Mode_, "\xC4\xB1", "\xB8"); }
std::string Utf8MarcRecordClass::MarcBritishPound() { return Pick(utf8Mode_, "\xC2\xA3", "\xB9"); }
std::string Utf8MarcRecordClass::MarcEth() { return Pick(utf8Mode_, "\xC3\xB0", "\xBA"); }
std::string Utf8MarcRecordClass::MarcOHookLower() { return Pick(utf8Mode_, "\xC6\xA1", "\xBC"); }
std::string Utf8MarcRecordClass::MarcUHookLower() { return Pick(utf8Mode_, "\xC6\xB0", "\xBD"); }
std::string Utf8MarcRecordClass::MarcQuestionPseudo() { return Pick(utf8Mode_, "\xCC\x89", "\xE0"); }
std::string Utf8MarcRecordClass::MarcGrave() { return Pick(utf8Mode_, "\xCC\x80", "\xE1"); }
std::string Utf8MarcRecordClass::MarcAcute() { return Pick(utf8Mode_, "\xCC\x81", "\xE2"); }
std::string Utf8MarcRecordClass::MarcCircumflex() { return Pick(utf8Mode_, "\xCC\x82", "\xE3"); }
std::string Utf8MarcRecordClass::MarcTilde() { return Pick(utf8Mode_, "\xCC\x83", "\xE4"); }
std::string Utf8MarcRecordClass::MarcMacron() { return Pick(utf8Mode_, "\xCC\x84", "\xE5"); }
std::string Utf8MarcRecordClass::MarcBreve() { return Pick(utf8Mode_, "\xCC\x86", "\xE6"); }
std::string Utf8MarcRecordClass::MarcDotAbove() { return Pick(utf8Mode_, "\xCC\x87", "\xE7"); }
std::string Utf8MarcRecordClass::MarcUmlaut() { return Pick(utf8Mode_, "\xCC\x88", "\xE8"); }
std::string Utf8MarcRecordClass::MarcHacek() { return Pick(utf8Mode_, "\xCC\x8C", "\xE9"); }
std::string Utf8MarcRecordClass::MarcAngstrom() { return Pick(utf8Mode_, "\xCC\x8A", "\xEA"); }
std::string Utf8MarcRecordClass::MarcLigatureLeft() { return Pick(utf8Mode_, "\xEF\xB8\xA0", "\xEB"); }
std::string Utf8MarcRecordClass::MarcLigatureRight() { return Pick(utf8Mode_, "\xEF\xB8\xA1", "\xEC"); }
std::string Utf8MarcRecordClass::MarcCommaHighOffCenter() { return Pick(utf8Mode_, "\xCC\x95", "\xED"); }
std::string Utf8MarcRecordClass::MarcAcuteDouble() { return Pick(utf8Mode_, "\xCC\x8B", "\xEE"); }
std::string Utf8MarcRecordClass::MarcCandrabindu() { return Pick(utf8Mode_, "\xCC\x90", "\xEF"); }
std::string Utf8MarcRecordClass::MarcCedilla() { return Pick(utf8Mode_, "\xCC\xA7", "\xF0"); }
std::string Utf8MarcRecordClass::MarcHookRight() { return Pick(utf8Mode_, "\xCC\xA8", "\xF1"); }
std::string Utf8MarcRecordClass::MarcDotBelow() { return Pick(utf8Mode_, "\xCC\xA3", "\xF2"); }
std::string Utf8MarcRecordClass::MarcDotBelowDouble() { return Pick(utf8Mode_, "\xCC\xA4", "\xF3"); }
std::string Utf8MarcRecordClass::MarcCircleBelow() { return Pick(utf8Mode_, "\xCC\xA5", "\xF4"); }
std::string Utf8MarcRecordClass::MarcUnderscoreDouble() { return Pick(utf8Mode_, "\xCC\xB3", "\xF5"); }
std::string Utf8MarcRecordClass::MarcUnderscore() { return Pick(utf8Mode_, "\xCC\xB2", "\xF6"); }
std::string Utf8MarcRecordClass::MarcHookLeft() { return Pick(utf8Mode_, "\xCC\xA6", "\xF7"); }
std::string Utf8MarcRecordClass::MarcCedillaRight() { return Pick(utf8Mode_, "\xCC\x9C", "\xF8"); }
std::string Utf8MarcRecordClass::MarcUpadhmaniya() { return Pick(utf8Mode_, "\xCC\xAE", "\xF9"); }
std::string Utf8MarcRecordClass::MarcTildeDoubleLeft() { return Pick(utf8Mode_, "\xEF\xB8\xA2", "\xFA"); }
std::string Utf8MarcRecordClass::MarcTildeDoubleRight() { return Pick(utf8Mode_, "\xEF\xB8\xA3", "\xFB"); }
std::string Utf8MarcRecordClass::MarcCommaHighCentered() { return Pick(utf8Mode_, "\xCC\x93", "\xFE"); }

std::string Utf8MarcRecordClass::MarcDegree() {
    if (utf8Mode_) return "\xC2\xB0";
    if (characterSetOut_ == "V") return "\x90";
    return "\xC0";
}

std::string Utf8MarcRecordClass::MarcLScript() {
    if (utf8Mode_) return "\xE2\x84\x93";
    if (characterSetOut_ == "V") return "\xA0";
    if (characterSetOut_ == "O") return "\xBE";
    return "\xC1";
}

std::string Utf8MarcRecordClass::MarcPressing() {
    if (utf8Mode_) return "\xE2\x84\x97";
    if (characterSetOut_ == "V") return "\x92";
    return "\xC2";
}

std::string Utf8MarcRecordClass::MarcCopyright() {
    if (utf8Mode_) return "\xC2\xA9";
    if (characterSetOut_ == "V") return "\x93";
    return "\xC3";
}

std::string Utf8MarcRecordClass::MarcSharp() {
    if (utf8Mode_) return "\xE2\x99\xAF";
    if (characterSetOut_ == "V") return "\x94";
    return "\xC4";
}

std::string Utf8MarcRecordClass::MarcQuestionInverted() {
    if (utf8Mode_) return "\xC2\xBF";
    if (characterSetOut_ == "V") return "\x95";
    return "\xC5";
}

std::string Utf8MarcRecordClass::MarcExclamationInverted() {
    if (utf8Mode_) return "\xC2\xA1";
    if (characterSetOut_ == "V") return "\x96";
    return "\xC6";
}

std::string Utf8MarcRecordClass::MarcAlpha() {
    if (utf8Mode_) return "\xCE\xB1";
    if (characterSetOut_ == "V") return "\xAF";
    return "\x1B\x67\x61\x1B\x73";
}

std::string Utf8MarcRecordClass::MarcBeta() {
    if (utf8Mode_) return "\xCE\xB2";
    if (characterSetOut_ == "V") return "\xBE";
    return "\x1B\x67\x62\x1B\x73";
}

std::string Utf8MarcRecordClass::MarcGamma() {
    if (utf8Mode_) return "\xCE\xB3";
    if (characterSetOut_ == "V") return "\xBF";
    return "\x1B\x67\x63\x1B\x73";
}

std::string Utf8MarcRecordClass::MarcSuperscript1() {
    if (utf8Mode_) return "\xC2\xB9";
    if (characterSetOut_ == "V") return "\xC1";
    return "\x1B\x70\x31\x1B\x73";
}

std::string Utf8MarcRecordClass::MarcSuperscript2() {
    if (utf8Mode_) return "\xC2\xB2";
    if (characterSetOut_ == "V") return "\xC2";
    return "\x1B\x70\x32\x1B\x73";
}

std::string Utf8MarcRecordClass::MarcSuperscript3() {
    if (utf8Mode_) return "\xC2\xB3";
    if (characterSetOut_ == "V") return "\xC3";
    return "\x1B\x70\x33\x1B\x73";
}

std::string Utf8MarcRecordClass::MarcLeftToRightMarker() { return utf8Mode_ ? "\xE2\x80\x8E" : ""; }
std::string Utf8MarcRecordClass::MarcRightToLeftMarker() { return utf8Mode_ ? "\xE2\x80\x8F" : ""; }
std::string Utf8MarcRecordClass::MarcLeftToRightEmbedding() { return utf8Mode_ ? "\xE2\x80\xAA" : ""; }
std::string Utf8MarcRecordClass::MarcRightToLeftEmbedding() { return utf8Mode_ ? "\xE2\x80\xAB" : ""; }
std::string Utf8MarcRecordClass::MarcPopDirectionalFormatting() { return utf8Mode_ ? "\xE2\x80\xAC" : ""; }
std::string Utf8MarcRecordClass::MarcLeftToRightOverride() { return utf8Mode_ ? "\xE2\x80\xAD" : ""; }
std::string Utf8MarcRecordClass::MarcRightToLeftOverride() { return utf8Mode_ ? "\xE2\x80\xAE" : ""; }

// The special characters in the encoding of the record's texts: UTF-8 octets in
// UTF-8 mode, MARC-8 bytes otherwise (with the Voyager and DEVI variants where they
// differ), as the character object names them. Nothing is cached.

#include "record/model/utf8_marc_record.h"

#include "chars/utf8_char.h"

namespace {

std::string Pick(bool utf8, std::string utf8Form, std::string marc8Form) { return utf8 ? utf8Form : marc8Form; }

}  // namespace

std::string Utf8MarcRecordClass::MarcLSlashUpper() { return Pick(utf8Mode_, Utf8CharClass::Utf8LSlashUpper(), Utf8CharClass::Marc8LSlashUpper()); }
std::string Utf8MarcRecordClass::MarcOSlashUpper() { return Pick(utf8Mode_, Utf8CharClass::Utf8OSlashUpper(), Utf8CharClass::Marc8OSlashUpper()); }
std::string Utf8MarcRecordClass::MarcDSlashUpper() { return Pick(utf8Mode_, Utf8CharClass::Utf8DSlashUpper(), Utf8CharClass::Marc8DSlashUpper()); }
std::string Utf8MarcRecordClass::MarcThornUpper() { return Pick(utf8Mode_, Utf8CharClass::Utf8ThornUpper(), Utf8CharClass::Marc8ThornUpper()); }
std::string Utf8MarcRecordClass::MarcAEUpper() { return Pick(utf8Mode_, Utf8CharClass::Utf8AEUpper(), Utf8CharClass::Marc8AEUpper()); }
std::string Utf8MarcRecordClass::MarcOEUpper() { return Pick(utf8Mode_, Utf8CharClass::Utf8OEUpper(), Utf8CharClass::Marc8OEUpper()); }
std::string Utf8MarcRecordClass::MarcMiagkiiZnak() { return Pick(utf8Mode_, Utf8CharClass::Utf8MiagkiiZnak(), Utf8CharClass::Marc8MiagkiiZnak()); }
std::string Utf8MarcRecordClass::MarcDotMiddle() { return Pick(utf8Mode_, Utf8CharClass::Utf8DotMiddle(), Utf8CharClass::Marc8DotMiddle()); }
std::string Utf8MarcRecordClass::MarcFlat() { return Pick(utf8Mode_, Utf8CharClass::Utf8Flat(), Utf8CharClass::Marc8Flat()); }
std::string Utf8MarcRecordClass::MarcRegistered() { return Pick(utf8Mode_, Utf8CharClass::Utf8Registered(), Utf8CharClass::Marc8Registered()); }
std::string Utf8MarcRecordClass::MarcPlusMinus() { return Pick(utf8Mode_, Utf8CharClass::Utf8PlusMinus(), Utf8CharClass::Marc8PlusMinus()); }
std::string Utf8MarcRecordClass::MarcOHookUpper() { return Pick(utf8Mode_, Utf8CharClass::Utf8OHookUpper(), Utf8CharClass::Marc8OHookUpper()); }
std::string Utf8MarcRecordClass::MarcUHookUpper() { return Pick(utf8Mode_, Utf8CharClass::Utf8UHookUpper(), Utf8CharClass::Marc8UHookUpper()); }
std::string Utf8MarcRecordClass::MarcAlif() { return Pick(utf8Mode_, Utf8CharClass::Utf8Alif(), Utf8CharClass::Marc8Alif()); }
std::string Utf8MarcRecordClass::MarcAyn() { return Pick(utf8Mode_, Utf8CharClass::Utf8Ayn(), Utf8CharClass::Marc8Ayn()); }
std::string Utf8MarcRecordClass::MarcLSlashLower() { return Pick(utf8Mode_, Utf8CharClass::Utf8LSlashLower(), Utf8CharClass::Marc8LSlashLower()); }
std::string Utf8MarcRecordClass::MarcOSlashLower() { return Pick(utf8Mode_, Utf8CharClass::Utf8OSlashLower(), Utf8CharClass::Marc8OSlashLower()); }
std::string Utf8MarcRecordClass::MarcDSlashLower() { return Pick(utf8Mode_, Utf8CharClass::Utf8DSlashLower(), Utf8CharClass::Marc8DSlashLower()); }
std::string Utf8MarcRecordClass::MarcThornLower() { return Pick(utf8Mode_, Utf8CharClass::Utf8ThornLower(), Utf8CharClass::Marc8ThornLower()); }
std::string Utf8MarcRecordClass::MarcAELower() { return Pick(utf8Mode_, Utf8CharClass::Utf8AELower(), Utf8CharClass::Marc8AELower()); }
std::string Utf8MarcRecordClass::MarcOELower() { return Pick(utf8Mode_, Utf8CharClass::Utf8OELower(), Utf8CharClass::Marc8OELower()); }
std::string Utf8MarcRecordClass::MarcTverdiiZnak() {
    return Pick(utf8Mode_, Utf8CharClass::Utf8TvyerdiZnak(), Utf8CharClass::Marc8TvyerdiZnak());
}
std::string Utf8MarcRecordClass::MarcIDotless() { return Pick(utf8Mode_, Utf8CharClass::Utf8IDotless(), Utf8CharClass::Marc8IDotless()); }
std::string Utf8MarcRecordClass::MarcBritishPound() { return Pick(utf8Mode_, Utf8CharClass::Utf8BritishPound(), Utf8CharClass::Marc8BritishPound()); }
std::string Utf8MarcRecordClass::MarcEth() { return Pick(utf8Mode_, Utf8CharClass::Utf8Eth(), Utf8CharClass::Marc8Eth()); }
std::string Utf8MarcRecordClass::MarcOHookLower() { return Pick(utf8Mode_, Utf8CharClass::Utf8OHookLower(), Utf8CharClass::Marc8OHookLower()); }
std::string Utf8MarcRecordClass::MarcUHookLower() { return Pick(utf8Mode_, Utf8CharClass::Utf8UHookLower(), Utf8CharClass::Marc8UHookLower()); }
std::string Utf8MarcRecordClass::MarcQuestionPseudo() { return Pick(utf8Mode_, Utf8CharClass::Utf8QuestionPseudo(), Utf8CharClass::Marc8QuestionPseudo()); }
std::string Utf8MarcRecordClass::MarcGrave() { return Pick(utf8Mode_, Utf8CharClass::Utf8Grave(), Utf8CharClass::Marc8Grave()); }
std::string Utf8MarcRecordClass::MarcAcute() { return Pick(utf8Mode_, Utf8CharClass::Utf8Acute(), Utf8CharClass::Marc8Acute()); }
std::string Utf8MarcRecordClass::MarcCircumflex() { return Pick(utf8Mode_, Utf8CharClass::Utf8Circumflex(), Utf8CharClass::Marc8Circumflex()); }
std::string Utf8MarcRecordClass::MarcTilde() { return Pick(utf8Mode_, Utf8CharClass::Utf8Tilde(), Utf8CharClass::Marc8Tilde()); }
std::string Utf8MarcRecordClass::MarcMacron() { return Pick(utf8Mode_, Utf8CharClass::Utf8Macron(), Utf8CharClass::Marc8Macron()); }
std::string Utf8MarcRecordClass::MarcBreve() { return Pick(utf8Mode_, Utf8CharClass::Utf8Breve(), Utf8CharClass::Marc8Breve()); }
std::string Utf8MarcRecordClass::MarcDotAbove() { return Pick(utf8Mode_, Utf8CharClass::Utf8DotAbove(), Utf8CharClass::Marc8DotAbove()); }
std::string Utf8MarcRecordClass::MarcUmlaut() { return Pick(utf8Mode_, Utf8CharClass::Utf8Umlaut(), Utf8CharClass::Marc8Umlaut()); }
std::string Utf8MarcRecordClass::MarcHacek() { return Pick(utf8Mode_, Utf8CharClass::Utf8Hacek(), Utf8CharClass::Marc8Hacek()); }
std::string Utf8MarcRecordClass::MarcAngstrom() { return Pick(utf8Mode_, Utf8CharClass::Utf8Angstrom(), Utf8CharClass::Marc8Angstrom()); }
std::string Utf8MarcRecordClass::MarcLigatureLeft() { return Pick(utf8Mode_, Utf8CharClass::Utf8LigatureLeft(), Utf8CharClass::Marc8LigatureLeft()); }
std::string Utf8MarcRecordClass::MarcLigatureRight() { return Pick(utf8Mode_, Utf8CharClass::Utf8LigatureRight(), Utf8CharClass::Marc8LigatureRight()); }
std::string Utf8MarcRecordClass::MarcCommaHighOffCenter() { return Pick(utf8Mode_, Utf8CharClass::Utf8CommaHighOffCenter(), Utf8CharClass::Marc8CommaHighOffCenter()); }
std::string Utf8MarcRecordClass::MarcAcuteDouble() { return Pick(utf8Mode_, Utf8CharClass::Utf8AcuteDouble(), Utf8CharClass::Marc8AcuteDouble()); }
std::string Utf8MarcRecordClass::MarcCandrabindu() { return Pick(utf8Mode_, Utf8CharClass::Utf8Candrabindu(), Utf8CharClass::Marc8Candrabindu()); }
std::string Utf8MarcRecordClass::MarcCedilla() { return Pick(utf8Mode_, Utf8CharClass::Utf8Cedilla(), Utf8CharClass::Marc8Cedilla()); }
std::string Utf8MarcRecordClass::MarcHookRight() { return Pick(utf8Mode_, Utf8CharClass::Utf8HookRight(), Utf8CharClass::Marc8HookRight()); }
std::string Utf8MarcRecordClass::MarcDotBelow() { return Pick(utf8Mode_, Utf8CharClass::Utf8DotBelow(), Utf8CharClass::Marc8DotBelow()); }
std::string Utf8MarcRecordClass::MarcDotBelowDouble() { return Pick(utf8Mode_, Utf8CharClass::Utf8DotBelowDouble(), Utf8CharClass::Marc8DotBelowDouble()); }
std::string Utf8MarcRecordClass::MarcCircleBelow() { return Pick(utf8Mode_, Utf8CharClass::Utf8CircleBelow(), Utf8CharClass::Marc8CircleBelow()); }
std::string Utf8MarcRecordClass::MarcUnderscoreDouble() { return Pick(utf8Mode_, Utf8CharClass::Utf8UnderscoreDouble(), Utf8CharClass::Marc8UnderscoreDouble()); }
std::string Utf8MarcRecordClass::MarcUnderscore() { return Pick(utf8Mode_, Utf8CharClass::Utf8Underscore(), Utf8CharClass::Marc8Underscore()); }
std::string Utf8MarcRecordClass::MarcHookLeft() { return Pick(utf8Mode_, Utf8CharClass::Utf8HookLeft(), Utf8CharClass::Marc8HookLeft()); }
std::string Utf8MarcRecordClass::MarcCedillaRight() { return Pick(utf8Mode_, Utf8CharClass::Utf8CedillaRight(), Utf8CharClass::Marc8CedillaRight()); }
std::string Utf8MarcRecordClass::MarcUpadhmaniya() { return Pick(utf8Mode_, Utf8CharClass::Utf8Upadhmaniya(), Utf8CharClass::Marc8Upadhmaniya()); }
std::string Utf8MarcRecordClass::MarcTildeDoubleLeft() { return Pick(utf8Mode_, Utf8CharClass::Utf8TildeDoubleLeft(), Utf8CharClass::Marc8TildeDoubleLeft()); }
std::string Utf8MarcRecordClass::MarcTildeDoubleRight() { return Pick(utf8Mode_, Utf8CharClass::Utf8TildeDoubleRight(), Utf8CharClass::Marc8TildeDoubleRight()); }
std::string Utf8MarcRecordClass::MarcCommaHighCentered() { return Pick(utf8Mode_, Utf8CharClass::Utf8CommaHighCentered(), Utf8CharClass::Marc8CommaHighCentered()); }

std::string Utf8MarcRecordClass::MarcDegree() {
    return utf8Mode_ ? Utf8CharClass::Utf8Degree() : Utf8CharClass::Marc8Degree(CharacterSetOut());
}

std::string Utf8MarcRecordClass::MarcLScript() {
    return utf8Mode_ ? Utf8CharClass::Utf8LScript() : Utf8CharClass::Marc8LScript(CharacterSetOut());
}

std::string Utf8MarcRecordClass::MarcPressing() {
    return utf8Mode_ ? Utf8CharClass::Utf8Pressing() : Utf8CharClass::Marc8Pressing(CharacterSetOut());
}

std::string Utf8MarcRecordClass::MarcCopyright() {
    return utf8Mode_ ? Utf8CharClass::Utf8Copyright() : Utf8CharClass::Marc8Copyright(CharacterSetOut());
}

std::string Utf8MarcRecordClass::MarcSharp() {
    return utf8Mode_ ? Utf8CharClass::Utf8Sharp() : Utf8CharClass::Marc8Sharp(CharacterSetOut());
}

std::string Utf8MarcRecordClass::MarcQuestionInverted() {
    return utf8Mode_ ? Utf8CharClass::Utf8QuestionInverted() : Utf8CharClass::Marc8QuestionInverted(CharacterSetOut());
}

std::string Utf8MarcRecordClass::MarcExclamationInverted() {
    return utf8Mode_ ? Utf8CharClass::Utf8ExclamationInverted() : Utf8CharClass::Marc8ExclamationInverted(CharacterSetOut());
}

std::string Utf8MarcRecordClass::MarcAlpha() {
    return utf8Mode_ ? Utf8CharClass::Utf8Alpha() : Utf8CharClass::Marc8Alpha(CharacterSetOut());
}

std::string Utf8MarcRecordClass::MarcBeta() {
    return utf8Mode_ ? Utf8CharClass::Utf8Beta() : Utf8CharClass::Marc8Beta(CharacterSetOut());
}

std::string Utf8MarcRecordClass::MarcGamma() {
    return utf8Mode_ ? Utf8CharClass::Utf8Gamma() : Utf8CharClass::Marc8Gamma(CharacterSetOut());
}

std::string Utf8MarcRecordClass::MarcSuperscript1() {
    return utf8Mode_ ? Utf8CharClass::Utf8Superscript1() : Utf8CharClass::Marc8Superscript1(CharacterSetOut());
}

std::string Utf8MarcRecordClass::MarcSuperscript2() {
    return utf8Mode_ ? Utf8CharClass::Utf8Superscript2() : Utf8CharClass::Marc8Superscript2(CharacterSetOut());
}

std::string Utf8MarcRecordClass::MarcSuperscript3() {
    return utf8Mode_ ? Utf8CharClass::Utf8Superscript3() : Utf8CharClass::Marc8Superscript3(CharacterSetOut());
}

std::string Utf8MarcRecordClass::MarcLeftToRightMarker() { return utf8Mode_ ? Utf8CharClass::Utf8LeftToRightMarker() : ""; }
std::string Utf8MarcRecordClass::MarcRightToLeftMarker() { return utf8Mode_ ? Utf8CharClass::Utf8RightToLeftMarker() : ""; }
std::string Utf8MarcRecordClass::MarcLeftToRightEmbedding() { return utf8Mode_ ? Utf8CharClass::Utf8LeftToRightEmbedding() : ""; }
std::string Utf8MarcRecordClass::MarcRightToLeftEmbedding() { return utf8Mode_ ? Utf8CharClass::Utf8RightToLeftEmbedding() : ""; }
std::string Utf8MarcRecordClass::MarcPopDirectionalFormatting() { return utf8Mode_ ? Utf8CharClass::Utf8PopDirectionalFormatting() : ""; }
std::string Utf8MarcRecordClass::MarcLeftToRightOverride() { return utf8Mode_ ? Utf8CharClass::Utf8LeftToRightOverride() : ""; }
std::string Utf8MarcRecordClass::MarcRightToLeftOverride() { return utf8Mode_ ? Utf8CharClass::Utf8RightToLeftOverride() : ""; }

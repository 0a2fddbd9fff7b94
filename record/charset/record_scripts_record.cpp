#include "record/charset/record_scripts.h"
#include "record/model/utf8_marc_record.h"

#include "platform/events.h"
#include "record/charset/marc8_text.h"

namespace {
// A subfield of a record kept in MARC-8 holds MARC-8 octets: its diacritics (0xE0-0xFE)
// read as UTF-8 would be the lead octets of characters far above the Latin ones, so the
// text is read in UTF-8 before its scripts are told.
std::string SubfieldTextForScripts(std::string text, bool utf8Mode, CharacterSet detected) {
    if (utf8Mode || detected == CharacterSet::Latin1) return text;
    const char variant = detected == CharacterSet::None ? 'M' : static_cast<char>(detected);
    if (Marc8TextReadsAsItself(text, variant)) return text;
    std::string inUtf8;
    bool error = false;
    TranslateMarc8TextToUtf8(text, variant, inUtf8, error);
    return inUtf8;
}
}  // namespace

bool Utf8MarcRecordClass::VernacularDataCharacterize(const std::string& sIn, std::string& scriptLetters) {
    return CharacterizeVernacularText(sIn, scriptLetters);
}

bool Utf8MarcRecordClass::VernacularDataPresent(const std::string& sIn) {
    std::string letters;
    return CharacterizeVernacularText(sIn, letters);
}

bool Utf8MarcRecordClass::SfdContainsVernacularData() {
    // SfdText is empty at the top mark and without a current field or subfield.
    if (FldPointer() == -1 || SfdPointer() == -1 || sfdAtTop_) return false;
    return VernacularDataPresent(SubfieldTextForScripts(SfdText(), utf8Mode_, characterSetDetected_));
}

bool Utf8MarcRecordClass::FldContainsVernacularData() {
    if (FldPointer() == -1) return false;
    bool more = SfdMoveFirst(true);
    while (more) {
        YieldToEvents();
        if (VernacularDataPresent(SubfieldTextForScripts(SfdText(), utf8Mode_, characterSetDetected_))) return true;
        more = SfdMoveNext(true);
    }
    return false;
}

bool FieldHoldsVernacularData(const Utf8MarcRecordClass& record, const FieldView& field) {
    const CharacterSet detected = CharacterSetOfCode(record.CharacterSetDetected());
    std::string letters;
    for (const SubfieldView sub : field.Subfields()) {
        YieldToEvents();
        if (CharacterizeVernacularText(SubfieldTextForScripts(std::string(sub.Text), record.Utf8Mode(), detected), letters))
            return true;
    }
    return false;
}

bool Utf8MarcRecordClass::ContainsRightToLeftCharacters(const std::string& sIn) {
    return TextContainsRightToLeftCharacters(sIn);
}

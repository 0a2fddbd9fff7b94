#include "record/charset/record_scripts.h"
#include "record/model/utf8_marc_record.h"

#include "platform/events.h"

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
    return VernacularDataPresent(SfdText());
}

bool Utf8MarcRecordClass::FldContainsVernacularData() {
    if (FldPointer() == -1) return false;
    bool more = SfdMoveFirst(true);
    while (more) {
        YieldToEvents();
        if (VernacularDataPresent(SfdText())) return true;
        more = SfdMoveNext(true);
    }
    return false;
}

bool Utf8MarcRecordClass::ContainsRightToLeftCharacters(const std::string& sIn) {
    return TextContainsRightToLeftCharacters(sIn);
}

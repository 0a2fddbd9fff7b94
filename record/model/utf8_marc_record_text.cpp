// The text helpers as members of the record, in the record's mode, and the reading of
// the record settings file.

#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "record/model/utf8_marc_record.h"

bool Utf8MarcRecordClass::IsTrue(const std::string& text) const { return ::IsTrue(text); }

std::string Utf8MarcRecordClass::RemoveRepeatedCharacters(const std::string& originalString,
                                                          const std::string& singleCharToRemoveIfMultiple) const {
    return ::RemoveRepeatedCharacters(originalString, singleCharToRemoveIfMultiple);
}

std::string Utf8MarcRecordClass::SafeStuff(const std::string& originalText, long startingPositionInOctets,
                                           long lengthToRemoveInOctets, const std::string& replacementText) const {
    return ::SafeStuff(originalText, startingPositionInOctets, static_cast<int>(lengthToRemoveInOctets),
                       replacementText);
}

long Utf8MarcRecordClass::Rat(const std::string& sourceString, const std::string& stringToFind) const {
    return ::Rat(sourceString, stringToFind);
}

std::string Utf8MarcRecordClass::SafeMid(const std::string& sourceString, long start, long lengthInCharacters,
                                         bool startInCharacters) const {
    return ::SafeMid(utf8Mode_, sourceString, start, lengthInCharacters, startInCharacters);
}

long Utf8MarcRecordClass::SafeLen(const std::string& text) const { return ::SafeLen(utf8Mode_, text); }

void Utf8MarcRecordClass::ReadSettingsFile() {
    const Ini::IniReader settings(iniFilePath_ + "MarcRecordClass.INI");
    auto read = [this, &settings](const char* key, const char* defaultText) {
        return IsTrue(settings.Value("Booleans", key, defaultText, 15));
    };
    removeDuplicateDeviNumbers_ = read("RemoveDuplicateDeviNumbers", "False");
    removeDuplicative035Fields_ = read("RemoveDuplicate035Fields", "True");
    removeDeviAlphabeticPrefix_ = read("RemoveDeviAlphabeticPrefix", "False");
    deviNumbersHaveLeadingZeroes_ = read("DeviNumbersHaveLeadingZeroes", "False");
    rdaReCast502Fields_ = read("RdaReCast502fields", "False");
}

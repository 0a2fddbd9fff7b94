// The text helpers as members of the record, in the record's mode, and the reading of
// the record settings file.

#include "record/utf8_marc_record.h"
#include "record/utf8_marc_record_internal.h"

using namespace marc_record_internal;

bool Utf8MarcRecordClass::IsTrue(const std::string& text) const {
    const std::string value = UpperAscii(TrimBlanks(text));
    return value == "TRUE" || value == "YES" || value == "Y" || value == "T" || value == "1" || value == "-1";
}

std::string Utf8MarcRecordClass::RemoveRepeatedCharacters(const std::string& originalString,
                                                          const std::string& singleCharToRemoveIfMultiple) const {
    if (singleCharToRemoveIfMultiple.empty()) return originalString;
    const std::string& unit = singleCharToRemoveIfMultiple;
    std::string result;
    result.reserve(originalString.size());
    size_t i = 0;
    while (i < originalString.size()) {
        if (originalString.compare(i, unit.size(), unit) == 0) {
            result += unit;
            i += unit.size();
            while (originalString.compare(i, unit.size(), unit) == 0) i += unit.size();
        } else {
            result += originalString[i++];
        }
    }
    return result;
}

std::string Utf8MarcRecordClass::SafeStuff(const std::string& originalText, long startingPositionInOctets,
                                           long lengthToRemoveInOctets, const std::string& replacementText) const {
    if (originalText.empty()) return replacementText;
    if (startingPositionInOctets <= 0 || (lengthToRemoveInOctets <= 0 && startingPositionInOctets <= 1))
        return replacementText + originalText;
    if (static_cast<size_t>(startingPositionInOctets) > originalText.size()) return originalText + replacementText;
    const size_t at = static_cast<size_t>(startingPositionInOctets - 1);
    const size_t remove = lengthToRemoveInOctets <= 0 ? 0 : static_cast<size_t>(lengthToRemoveInOctets);
    std::string result = originalText.substr(0, at) + replacementText;
    if (at + remove < originalText.size()) result += originalText.substr(at + remove);
    return result;
}

long Utf8MarcRecordClass::Rat(const std::string& sourceString, const std::string& stringToFind) const {
    if (stringToFind.empty() || sourceString.empty() || sourceString.size() < stringToFind.size()) return 0;
    const size_t at = sourceString.rfind(stringToFind);
    return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

void Utf8MarcRecordClass::ReadSettingsFile() {
    // Until the INI service is there the switches keep their defaults.
}

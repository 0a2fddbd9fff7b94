#include "romanization/romanization_class.h"

// Until the built-in syllable walk is written, Korean text goes through the Korean
// language file's own table.
std::string RomanizationClass::RomanizeKorean(const std::string& /*sRecordType*/, const std::string& /*sTag*/,
                                              const std::string& /*sSubfieldCode*/, const std::string& sText) {
    const int index = currentLanguageNumber_ - 1;
    const RomanizationLanguageRecord* l = Language(index);
    if (!l) return sText;
    return TransliterateWithTable(sText, l->ScriptToRoman, false, index);
}

// The folder of the record settings file and the switches that are stored in it.

#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"

namespace {

const char* const kSettingsFileName = "MarcRecordClass.INI";

}  // namespace

void Utf8MarcRecordClass::SetIniFilePath(const std::string& value) {
    iniFilePath_ = value;
    ReadSettingsFile();
}

void Utf8MarcRecordClass::StoreSettingsSwitch(const char* key, bool value) {
    if (iniFilePath_.empty()) return;
    Ini::WriteIniValue(iniFilePath_ + kSettingsFileName, "Booleans", key, value ? "True" : "False");
}

void Utf8MarcRecordClass::SetRemoveDuplicateDeviNumbers(bool value) {
    removeDuplicateDeviNumbers_ = value;
    StoreSettingsSwitch("RemoveDuplicateDeviNumbers", value);
}

void Utf8MarcRecordClass::SetRemoveDeviAlphabeticPrefix(bool value) {
    removeDeviAlphabeticPrefix_ = value;
    StoreSettingsSwitch("RemoveDeviAlphabeticPrefix", value);
}

void Utf8MarcRecordClass::SetDeviNumbersHaveLeadingZeroes(bool value) {
    deviNumbersHaveLeadingZeroes_ = value;
    StoreSettingsSwitch("DeviNumbersHaveLeadingZeroes", value);
}

void Utf8MarcRecordClass::SetRdaReCast502Fields(bool value) {
    rdaReCast502Fields_ = value;
    StoreSettingsSwitch("RdaReCast502fields", value);
}

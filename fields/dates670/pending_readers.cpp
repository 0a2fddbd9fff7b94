// Readers still to come: each answers as a reader that found nothing.
#include "fields/dates670/field670_parser.h"

bool Field670Parser::ParseAuthority670_PersonalDates_NytDeath(int, Utf8MarcRecordClass&, const std::string&) {
    return false;
}
bool Field670Parser::ParseAuthority670_PersonalDates_MonthDayAlone(Utf8MarcRecordClass&, const std::string&) {
    return false;
}
bool Field670Parser::ParseAuthority670_PersonalDates_DateOfBirthPhrase(Utf8MarcRecordClass&, const std::string&) {
    return false;
}
bool Field670Parser::ParseAuthority670_PersonalDates_ConfirmRecordDates(Utf8MarcRecordClass&, const std::string&) {
    return false;
}
bool Field670Parser::ParseAuthority670_PersonalDates_PunctuationExtraction(Utf8MarcRecordClass&, const std::string&) {
    return false;
}
bool Field670Parser::ParseAuthority670_PersonalDates_AgeConstruction(Utf8MarcRecordClass&, const std::string&) {
    return false;
}
int Field670Parser::ParseAuthority670_PersonalDates_JapaneseEra(Utf8MarcRecordClass&, const std::string&) { return 0; }
void Field670Parser::ConvertMinguoYears(Utf8MarcRecordClass&, std::string&) {}
bool Field670Parser::ParseAuthority670_PersonalDates_TryBracketedOr(Utf8MarcRecordClass&, std::string&) { return false; }
bool Field670Parser::ParseAuthority670_PersonalDates_LastGasp_09(Utf8MarcRecordClass&, const std::string&) {
    return false;
}
void Field670Parser::ParseAuthority670_ConferenceDates(Utf8MarcRecordClass&, const std::string&) {}
bool Field670Parser::ParseAuthority670_PersonalDates_YearOnlyRange(Utf8MarcRecordClass&, const std::string&) {
    return false;
}
bool Field670Parser::ParseAuthority670_PersonalDates_FullDateRange(Utf8MarcRecordClass&, const std::string&) {
    return false;
}
bool Field670Parser::ParseAuthority670_PersonalDates_FullDateRange_MonthNames(Utf8MarcRecordClass&, const std::string&) {
    return false;
}
bool Field670Parser::ParseAuthority670_PersonalDates_FullDateRange_Numeric(Utf8MarcRecordClass&, const std::string&) {
    return false;
}
bool Field670Parser::ParseAuthority670_PersonalDates_FullDateRange_Mixed(Utf8MarcRecordClass&, const std::string&) {
    return false;
}

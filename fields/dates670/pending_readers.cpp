// Readers still to come: each answers as a reader that found nothing.
#include "fields/dates670/field670_parser.h"

bool Field670Parser::ParseAuthority670_PersonalDates_DateOfBirthPhrase(Utf8MarcRecordClass&, const std::string&) {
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

// Readers still to come: each answers as a reader that found nothing.
#include "fields/dates670/field670_parser.h"

bool Field670Parser::ParseAuthority670_PersonalDates_DateOfBirthPhrase(Utf8MarcRecordClass&, const std::string&) {
    return false;
}
void Field670Parser::ParseAuthority670_ConferenceDates(Utf8MarcRecordClass&, const std::string&) {}

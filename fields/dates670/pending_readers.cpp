// Readers still to come: each answers as a reader that found nothing.
#include "fields/dates670/field670_parser.h"

void Field670Parser::ParseAuthority670_ConferenceDates(Utf8MarcRecordClass&, const std::string&) {}

#pragma once

// The dates of the 678 note in words: the 046 dates of the record as one phrase, and the
// period ($s, $t) of a 372, 373 or 374 field as a short parenthesis.

#include <string>

#include "record/model/record_view.h"

class Utf8MarcRecordClass;

namespace Generate678FromAuthority1 {

// "01".."12" to the month's name (abbreviated unless SpellOutMonthsFrom046); else "".
std::string MonthName(const std::string& month);

// One 046 date (EDTF or ISO 8601) in words; a date naming a day sets `preposition` to
// "on". Texts it cannot word come back unchanged, or empty when too short.
std::string EdtfDateToWords(const std::string& date, std::string& preposition);

// Every 046 date of the record as one phrase. `tense` may become "was", `preposition`
// "on" or "from"; a birth or death place attached to its date is emptied. `phrase` is
// left alone when no 046 gives a date.
void DatePhrase046(bool isPerson, bool tryMeetingRange, Utf8MarcRecordClass& record, std::string& phrase,
                   std::string& tense, std::string& preposition, std::string& birthPlace, std::string& deathPlace);

// The dates of a meeting within one year ("May 5-7, 1990"); false, writing nothing,
// when the 046 does not give such a range.
bool Phrase046Range(Utf8MarcRecordClass& record, std::string& phrase, std::string& preposition);

// One $s or $t date in words ("May 1990", "May 5, 1990"); other forms come back as given.
std::string PeriodDateWords(const std::string& date);

// The period of a 37X field (its first $s and $t) as " (from A to B)" and the like;
// `kind` 0 nothing to tell, 1 ended, 2 a person's period begun and going on.
void ActivePeriodPhrase(const FieldView& field, std::string& phrase, int& kind,
                        const std::string& tense, const std::string& headingTag);

}  // namespace Generate678FromAuthority1

#pragma once

// The "Choices" tab's operations on the authority record of session slot 0: a chosen
// value as a subfield of a matching field or of a new one (by the field's add-field
// setting), $i of the 5XX at the caret, $2 of the field at the caret, and the values the
// tab's buttons pass. Refusals are message boxes through the session's view. No Qt here.

#include <string>

#include "session/preview.h"

struct ChoicesFieldRequest {
    std::string Tag;
    std::string Indicators;
    std::string Code;        // the subfield code of the value
    std::string Text;
    std::string Performers;  // 382 $n
    std::string Source;      // $2
    std::string Uri;         // $0
    int Status = 0;          // 0 new field, 1 first matching field, 2 the field at the caret, 3 not repeatable
    std::string Extra;       // subfield text appended to a new field after the value
};

void Preview_AddChoicesField(const ChoicesFieldRequest& request, const PaneCaret& caret);
// The 5XX at the caret gets $i with the term and ":" and $w "r".
void Preview_AddSubfieldIToField(const std::string& relationship, const PaneCaret& caret);
// The field at the caret gets $2 with the code.
void Preview_AddSubfield2ToField(const std::string& code, const PaneCaret& caret);

// The code after "--" in a list entry ("Abkhaz -- abk" gives "abk"); the whole entry
// trimmed when it has none.
std::string CodeAfterDashes(const std::string& entry);
// The key as the 384 takes it: a "b" or "#" in its second character becomes the flat
// or sharp sign.
std::string KeyWithSigns(const std::string& key);

// "Add 382 $a" and "Add 382 $b": the medium's preferred term when the vocabulary knows
// the entry (blanks as "_"), else the entry; $2 "lcmpt" unless the entry was typed.
ChoicesFieldRequest MediumRequest382(char code, const std::string& entry, bool typed, const std::string& performers,
                                     int status);
// "Add 370 $c": the name before "--" (and before a "//" vocabulary marker); $2 "naf", or
// "lcsh" when the marker names it, none after another marker or for a typed entry; $0
// the place's identifier when the 3XX switch of the verifier is on and the area list
// knows the name.
ChoicesFieldRequest CountryRequest370(const std::string& entry, bool typed, int status);
// "Add 053": the class number as $a with the caption as $c before it; indicators and $2
// by the NACO symbol (blank indicators and no $2 for LC).
ChoicesFieldRequest ClassNumberRequest053(const std::string& classNumber, const std::string& caption,
                                          const std::string& nacoSymbol);
// "Add to 370 $a": the 370 subfield at the caret gets the country in parentheses.
void Preview_AddCountryToSubfieldAtCaret(const std::string& entry, const PaneCaret& caret);

#pragma once

// The 046 check made when a record arrives: a 046 whose date subfields all hold
// plain (level-0) dates may be marked "$2 edtf"; its compact dates get hyphens.
// Module state, one thread, not re-entrant.

#include <string>

namespace EdtfDateValidation {

// The field text rebuilt by the last Validate046Field (read after a result of 1).
extern std::string RebuiltFieldText;
// The level (0, 1, 2) of the last value classified; -1 when none fitted.
extern int LastLevel;

// 1 when no date subfield ($f $g $k $l $o $p $s $t) of the field text fails, -1
// otherwise; `messages` holds one line per failing subfield, last subfield first.
int Validate046Field(const std::string& fieldText, std::string& messages);
// One subfield value: true when it is a level-0 date; `value` is handed back with
// ", " closed up and a compact date hyphenated.
bool ValidateSubfieldText(const std::string& tag, const std::string& code, std::string& value,
                          std::string& message);
// Classifies the value, sets LastLevel, and passes only level 0.
bool ValidateEdtfExpression(const std::string& tag, const std::string& code, std::string& value,
                            std::string& message);

// The level-0 grammar. A date checked strictly never takes the compact form.
bool IsEdtfLevel0(std::string& value);
bool IsEdtfDate(std::string& value, bool strict);
bool IsEdtfDateTime(const std::string& value);
bool IsEdtfInterval(const std::string& value);

}  // namespace EdtfDateValidation

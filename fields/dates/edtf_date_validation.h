#pragma once

// The 046 check made when a record arrives: a 046 whose date subfields all hold
// plain (level-0) dates may be marked "$2 edtf"; its compact dates get hyphens.

#include <string>

namespace EdtfDateValidation {

struct Field046Check {
    // 1 when no date subfield ($f $g $k $l $o $p $s $t) of the field text fails, -1 otherwise.
    int Result = 1;
    // One line per failing subfield, last subfield first.
    std::string Messages;
    // The field text with every date subfield as handed back; use it after a result of 1.
    std::string RebuiltText;
};

struct SubfieldCheck {
    bool Passed = false;  // a level-0 date
    int Level = -1;       // 0, 1 or 2; -1 when none fitted (or the value was refused first)
};

Field046Check Validate046Field(const std::string& fieldText);
// One subfield value: passes when it is a level-0 date; `value` is handed back with
// ", " closed up and a compact date hyphenated.
SubfieldCheck ValidateSubfieldText(const std::string& tag, const std::string& code, std::string& value,
                                   std::string& message);
// Classifies the value and passes only level 0.
SubfieldCheck ValidateEdtfExpression(const std::string& tag, const std::string& code, std::string& value,
                                     std::string& message);

// The level-0 grammar. A date checked strictly never takes the compact form.
bool IsEdtfLevel0(std::string& value);
bool IsEdtfDate(std::string& value, bool strict);
bool IsEdtfDateTime(const std::string& value);
bool IsEdtfInterval(const std::string& value);

}  // namespace EdtfDateValidation

#pragma once

// The month-name vocabulary of the 670 date parser.

struct MonthForm {
    const char* text;
    const char* month;
    int kind;    // 0 ordinary, 1 Thai solar, 2 Roman numeral, 3 Indian
    bool check;  // what follows the form must be a blank, a digit or the end
};

#include <string>

const MonthForm* MonthFormsBegin();
const MonthForm* MonthFormsEnd();

// The form a text begins with: the longest, and of forms of one length the first in
// the table; none when it begins with no form.
const MonthForm* MonthFormAtStart(const std::string& text);

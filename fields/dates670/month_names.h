#pragma once

// The month-name vocabulary of the 670 date parser.

struct MonthForm {
    const char* text;
    const char* month;
    int kind;    // 0 ordinary, 1 Thai solar, 2 Roman numeral, 3 Indian
    bool check;  // what follows the form must be a blank, a digit or the end
};

const MonthForm* MonthFormsBegin();
const MonthForm* MonthFormsEnd();

#pragma once

// The table of disqualifying terms of the 670 date parser.

enum class TermMatch {
    Form,           // in the comparison form, as written (capitals)
    FormAnyCase,    // in the comparison form, any case
    Text,           // in the segment, exact case
    AnyCase,        // in the segment, any case
    BeforeDate,     // in the segment, before a date of the segment
    NextToNumeral,  // in the segment, beside a numeral
    Special,        // a rule of its own
};

struct ForbiddenTermRule {
    int step;
    TermMatch match;
    const char* terms[4];
    int result;  // 1 segment void, 4 whole 670 void; -2 birth mark, -3 death mark
    const char* unlessText;
};

const ForbiddenTermRule* ForbiddenTermRulesBegin();
const ForbiddenTermRule* ForbiddenTermRulesEnd();

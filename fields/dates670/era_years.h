#pragma once

// The Japanese eras the 670 date parser converts: each name and the Gregorian year of
// its year 1.

struct JapaneseEra {
    const char* name;
    int firstYear;
};

const JapaneseEra* JapaneseErasBegin();
const JapaneseEra* JapaneseErasEnd();

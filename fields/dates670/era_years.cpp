// Years of the Japanese eras and of the Republic of China calendar as Gregorian years.
#include "fields/dates670/era_years.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"

using namespace Parser670Text;

namespace {

// Spelling variants share a year.
const JapaneseEra kEras[] = {
    {"GENNA", 1615},   {"GENWA", 1615},   {"KANEI", 1624},    {"SHOHO", 1644},  {"KEIAN", 1648},  {"KYOAN", 1648},
    {"JOO", 1652},     {"SHOO", 1652},    {"MEIREKI", 1655},  {"MEIRYAKU", 1655}, {"MYORAKU", 1655}, {"MANJI", 1658},
    {"KANBUN", 1661},  {"ENPO", 1673},    {"ENHO", 1673},     {"TENNA", 1681},  {"TENWA", 1681},  {"JOKYO", 1684},
    {"GENROKU", 1688}, {"HOEI", 1704},    {"SHOTOKU", 1711},  {"KYOHO", 1716},  {"GENBUN", 1736}, {"KANPO", 1741},
    {"KANHO", 1741},   {"KAMPO", 1741},   {"ENKYO", 1744},    {"KANEN", 1748},  {"HOREKI", 1751}, {"HORYAKU", 1751},
    {"MEIWA", 1764},   {"ANEI", 1772},    {"TENMEI", 1781},   {"KANSEI", 1789}, {"KYOWA", 1801},  {"BUNKA", 1804},
    {"BUNSEI", 1818},  {"TENPO", 1830},   {"TENHO", 1830},    {"KOKA", 1844},   {"KAEI", 1848},   {"ANSEI", 1854},
    {"MANEN", 1860},   {"BUNKYU", 1861},  {"GENJI", 1864},    {"KEIO", 1865},   {"MEIJI", 1868},  {"TAISHO", 1912},
    {"SHOWA", 1926},   {"HEISEI", 1989},  {"REIWA", 2019},
};

}  // namespace

const JapaneseEra* JapaneseErasBegin() { return std::begin(kEras); }
const JapaneseEra* JapaneseErasEnd() { return std::end(kEras); }

// Gives 0 unless the text opens with a known era name and a usable number. The era's first year
// counts as 1, hence the minus one: MEIJI 23 is 1868 + 23 - 1 = 1890.
int Field670Parser::ParseAuthority670_PersonalDates_JapaneseEra(Utf8MarcRecordClass& /*record*/,
                                                                const std::string& text) {
    std::string rest = text;
    std::string era = TakeFirstWord(rest);
    if (era.empty()) return 0;
    std::string number;
    const size_t digit = era.find_first_of("123456789");
    // The number may be joined to the name: MEIJI23 splits at index 5. No name in the table has
    // fewer than three letters, so an earlier digit cannot follow one, and the next word is taken
    // as the number.
    if (digit != std::string::npos && digit >= 3) {
        number = era.substr(digit);
        era = era.substr(0, digit);
    } else {
        number = TakeFirstWord(rest);
    }
    if (number.empty()) return 0;
    const double value = std::nearbyint(std::atof(number.c_str()));
    // Written as a negation so that a NaN from atof fails too. The upper bound also keeps the cast
    // below in range.
    if (!(value > 0) || value > 1000) return 0;
    for (const JapaneseEra& e : kEras)
        if (era == e.name) return e.firstYear + static_cast<int>(value) - 1;
    return 0;
}

void Field670Parser::ConvertMinguoYears(Utf8MarcRecordClass& record, std::string& text) {
    long from = 1;
    while (true) {
        long at = InStrNoCase(text, " MINGUO", from);
        long marker = 7;
        if (!at) {
            at = InStrNoCase(text, " MIN GUO", from);
            marker = 8;
        }
        if (!at) return;
        if (Mid(text, at + marker, 1) == " ") {
            const std::string w = FirstWord(Norm(record, Mid(text, at + marker + 1)));
            // One or two digits without a leading zero, so 1 to 99, which gives 1912 to 2010.
            const bool year = (w.size() == 1 && w[0] >= '1' && w[0] <= '9') ||
                              (w.size() == 2 && w[0] >= '1' && w[0] <= '9' && IsDigit(w[1]));
            // The word comes from normalized text, so it is looked up again in the text as
            // written; if it is not there, nothing is replaced.
            const long wAt = year ? InStr(text, w, at) : 0;
            if (wAt) {
                const std::string gregorian = std::to_string(LeadingDigitsValueBlanksIgnored(w) + 1911);
                // Replaces from the blank before the marker to the end of the number: MINGUO 38
                // becomes 1949, with a blank on both sides.
                text = SafeStuff(text, at, static_cast<int>(wAt + Len(w) - at), " " + gregorian + " ");
                const long open = InStr(text, "[", at);
                const long close = open ? InStr(text, "]", open) : 0;
                if (close) text = SafeStuff(text, open, static_cast<int>(close - open + 1), " ");
            }
        }
        // Moving past the start of the match even when nothing was replaced lets the loop end.
        from = at + 2;
    }
}

// A birth date worked out from an age stated with a month and year.
#include <string>

#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"
#include "record/text/text_helpers.h"

using namespace Parser670Text;

namespace {

// Works out a birth year as the stated year minus the stated age, from phrases such as "45 YEARS
// OLD IN MAY 1990". The parser method tries its phrasings in a fixed order, each one only if those
// before it found nothing, and they all fill the same age and year for one check at the end. Ages
// written as words go through the number table first. Only the first group of phrasings looks for
// a month, and without a month no candidate is added.
struct NumberWord {
    const char* word;
    int value;
    // True for the units and AND, after which a tens word may still follow; any other number word
    // ends the reading.
    bool goesOn;
};

const NumberWord kNumberWords[] = {
    {"ONE", 1, true},        {"TWO", 2, true},         {"THREE", 3, true},     {"FOUR", 4, true},
    {"FIVE", 5, true},       {"SIX", 6, true},         {"SEVEN", 7, true},     {"EIGHT", 8, true},
    {"NINE", 9, true},       {"AND", 0, true},         {"TEN", 10, false},     {"ELEVEN", 11, false},
    {"TWELVE", 12, false},   {"THIRTEEN", 13, false},  {"FOURTEEN", 14, false}, {"FIFTEEN", 15, false},
    {"SIXTEEN", 16, false},  {"SEVENTEEN", 17, false}, {"EIGHTEEN", 18, false}, {"NINETEEN", 19, false},
    {"TWENTY", 20, false},   {"THIRTY", 30, false},    {"FORTY", 40, false},   {"FIFTY", 50, false},
    {"SIXTY", 60, false},    {"SEVENTY", 70, false},   {"EIGHTY", 80, false},  {"NINETY", 90, false},
    {"HUNDRED", 100, false},
};

const NumberWord* Lookup(const std::string& word) {
    for (const NumberWord& n : kNumberWords)
        if (word == n.word) return &n;
    return nullptr;
}

// The age the words spell ("FIVE AND FORTY" 45); -1 when they spell none. A tens word
// followed by a units word ("FORTY FIVE") is no age this reading can give: it would
// read 40.
long AgeOfWords(std::string words) {
    long sum = 0;
    while (!words.empty()) {
        const std::string word = TakeFirstWord(words);
        const NumberWord* n = Lookup(word);
        if (!n) break;
        sum += n->value;
        if (!n->goesOn) {
            const NumberWord* next = Lookup(FirstWord(words));
            // AND has the value 0, so the test for a value above 0 keeps it from counting as a
            // units word here.
            if (n->value >= 20 && n->value <= 90 && next && next->goesOn && next->value > 0) return -1;
            break;
        }
    }
    // 0 tells the caller that no age was spelled, so it tries the last word as digits; -1 makes it
    // give up the segment.
    return sum >= 1 && sum <= 109 ? sum : 0;
}

}  // namespace

// Returns true once a valid age and year are found, even if no month was given and so nothing was
// added to the list.
bool Field670Parser::ParseAuthority670_PersonalDates_AgeConstruction(Utf8MarcRecordClass& record,
                                                                    const std::string& segment) {
    const std::string t = Norm(record, segment) + " ";
    std::string age, year, month, day;
    long p = 0;
    // The order of this list decides, not the order in the text: the first phrase that occurs
    // anywhere sets p. Positions count from 1, so 0 means absent.
    for (const char* phrase : {" YEARS OLD IN", " YEARS OLD ON", " YR OLD IN", " YRS OLD IN", " YEAR OLD IN", " YEAR OLD"}) {
        p = InStr(t, phrase);
        if (p) break;
    }
    if (!p) {
        const long was = Rat(t, " WAS ");
        if (was && InStr(t, " IN ", was + 1)) p = was;
    }
    bool found = false;
    if (p) {
        found = true;
        const std::string before = TrimBlanks(Left(t, p - 1));
        const long spelled = AgeOfWords(before);
        if (spelled < 0) return false;
        age = spelled > 0 ? std::to_string(spelled) : LastWord(before);
        std::string after = TrimBlanks(Mid(t, p + 13));
        const std::string w1 = TakeFirstWord(after);
        if (WordIsMonth(w1, month, " 19, 2014")) {
            std::string w2 = TakeFirstWord(after);
            // After the month comes either the year or a day and then the year. The test runs on a
            // copy, so w2 is still whole when it has to be read as a day.
            std::string probe = w2;
            if (IsFourDigitYear(record, probe)) {
                year = probe;
            } else {
                year = TakeFirstWord(after);
                if (LeadingDigitsValueBlanksIgnored(w2) >= 1 && LeadingDigitsValueBlanksIgnored(w2) <= 31)
                    day = Pad2(LeadingDigitsValueBlanksIgnored(w2));
            }
        } else {
            year = w1;
        }
    }
    auto wordAfter = [&](long at, long length) { return FirstWord(TrimBlanks(Mid(t, at + length))); };
    auto wordBefore = [&](long at) { return LastWord(TrimBlanks(Left(t, at - 1))); };
    if (!found) {
        long at = InStr(t, " YRS OLD ON");
        if (at) {
            age = wordBefore(at);
            year = wordAfter(at, 11);
            found = true;
        }
    }
    if (!found) {
        const long at = InStr(t, " YRS OLD AS OF");
        if (at) {
            std::string y = wordAfter(at, 14);
            // The year is tested before found is set, so a failure here leaves the later phrasings
            // their turn.
            if (IsFourDigitYear(record, y)) {
                age = wordBefore(at);
                year = y;
                found = true;
            }
        }
    }
    if (!found) {
        const long at = InStr(t, " AT AGE");
        if (at) {
            year = wordBefore(at);
            age = wordAfter(at, 7);
            found = true;
        }
    }
    if (!found) {
        const long at = InStr(t, " BIRTHDAY");
        // "80TH BIRTHDAY IN 1990" gives age 80, because only the leading digits of "80TH" count,
        // and the IN is skipped to reach the year.
        if (at && LeadingDigitsValueBlanksIgnored(wordBefore(at)) > 0) {
            age = std::to_string(LeadingDigitsValueBlanksIgnored(wordBefore(at)));
            std::string after = TrimBlanks(Mid(t, at + 9));
            year = TakeFirstWord(after);
            if (year == "IN" || year == "ON") year = TakeFirstWord(after);
            found = true;
        }
    }
    if (!found) {
        const long at = InStr(t, " AGE");
        if (!at) return false;
        const std::string five = Mid(t, at, 5);
        if (five != " AGED" && five != " AGE ") return false;
        const long a = at + 1;
        long joiner = InStr(t, " IN ", a);
        if (!joiner) joiner = InStr(t, " AT ", a);
        if (!joiner || joiner - a > 25) return false;
        // a points at the A of the word, so 5 or 4 skips "AGED" or "AGE" and its blank. In "AGED
        // 45 YEARS IN 1990" the text up to the joiner is "45 YEARS", which is then cut to "45".
        const long ageStart = a + (five == " AGED" ? 5 : 4);
        std::string between = TrimBlanks(Mid(t, ageStart, joiner - ageStart));
        const long blank = InStr(between, " ");
        if (blank) {
            const std::string unit = FirstWord(Mid(between, blank + 1));
            if (unit != "YEARS" && unit != "YRS") return false;
            between = Left(between, blank - 1);
        }
        age = between;
        year = FirstWord(TrimBlanks(Mid(t, joiner + 4)));
        if (year.empty()) return false;
    }
    // The branches above may have picked up any word as the age. This drops names and the like,
    // and also ages of three digits.
    if (age.empty() || age.size() > 2 || !AllDigits(age)) return false;
    if (!IsFourDigitYear(record, year)) return false;
    if (month.empty()) return true;
    const std::string born =
        std::to_string(LeadingDigitsValueBlanksIgnored(year) - LeadingDigitsValueBlanksIgnored(age));
    // Age 45 in 1990 with month 05 gives "1945-05", or "19450512" when day 12 is known.
    std::string date = day.empty() ? born + "-" + month : born + month + day;
    if (!day.empty()) {
        ValidateDayOfMonth(date);
        if (date.size() == 4) date = born + "-" + month;
    }
    // ChooseBestDate sets candidates of this source aside in its first pass.
    AddCandidateDate(1, date, DateSource::CalculatedFromAge, false);
    return true;
}

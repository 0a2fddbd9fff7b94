/*
 * Turns coded dates into the words of a sentence by two separate routes. DatePhrase046 builds a
 * heading's whole date phrase from the 046 fields: it may try Phrase046Range first, and otherwise
 * words each value through EdtfDateToWords and joins the start and end it has gathered.
 * ActivePeriodPhrase builds the bracketed period of a single field from its $s and $t, worded by
 * the plainer PeriodDateWords. Both routes take month names from MonthName, so one setting decides
 * between full and short names. Results go back through reference parameters, and the preposition,
 * tense and places passed in are changed along the way.
 */
#include "fields/note678/date_phrases.h"

#include "fields/note678/note678_text.h"

#include <cctype>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"

namespace Generate678FromAuthority1 {
namespace {

// EDTF counts a year 0 before year 1, so a negative year is one less than its B.C. number: "-0043"
// arrives here as "0043" and becomes 44. Going through a number also drops leading zeros, "0800"
// giving "800".
std::string YearWords(const std::string& four, bool beforeChrist) {
    return std::to_string(LeadingDigitsValue(four) + (beforeChrist ? 1 : 0));
}

std::string CenturyWords(long n) {
    const long lastTwo = n % 100;
    const long last = n % 10;
    std::string ending = "th";
    // 11th, 12th and 13th take "th" like the tens they sit among.
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1) ending = "st";
        if (last == 2) ending = "nd";
        if (last == 3) ending = "rd";
    }
    return std::to_string(n) + ending + " century";
}

}  // namespace

// Gives "" for anything but two digits from 01 to 12. EdtfDateToWords relies on that to fall back
// to the year alone, so "1985-21" becomes "1985".
std::string MonthName(const std::string& month) {
    static const char* kFull[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    static const char* kShort[] = {"Jan.", "Feb.", "Mar.",  "April", "May",  "June",
                                   "July", "Aug.", "Sept.", "Oct.",  "Nov.", "Dec."};
    if (month.size() != 2 || !AllDigits(month)) return "";
    const int n = (month[0] - '0') * 10 + (month[1] - '0');
    if (n < 1 || n > 12) return "";
    return PellworthState().SpellOutMonthsFrom046 ? kFull[n - 1] : kShort[n - 1];
}

// A year with unspecified digits ("15XX", "156X"; the older "15uu") as its century or its
// decade ("16th century", "1560s"); "" for any other text.
std::string UnspecifiedYearWords(const std::string& year, bool beforeChrist) {
    if (year.size() != 4) return "";
    size_t known = 0;
    while (known < 4 && IsDigit(year[known])) ++known;
    for (size_t k = known; k < 4; ++k)
        if (year[k] != 'X' && year[k] != 'u') return "";
    const std::string era = beforeChrist ? " B.C." : "";
    // The first two digits count full hundreds, so the century is one more: "15XX" gives 15 + 1,
    // "16th century".
    if (known == 2) return CenturyWords(LeadingDigitsValue(year.substr(0, 2)) + 1) + era;
    if (known == 3) return year.substr(0, 3) + "0s" + era;
    return "";
}

// Words one EDTF value, calling itself for the ends of an interval and the members of a set. There
// are two ways to fail: "" when the text is too short or has no usable year, and the untouched
// input when its form is not handled. The preposition is written only when a full day is met, and
// otherwise keeps the caller's value.
std::string EdtfDateToWords(const std::string& date, std::string& preposition) {
    if (date.find('(') != std::string::npos) return date;
    std::string s = TrimBlanks(date);
    // An interval in one subfield ("1620/1650", "1900/.."): prose writes its ends apart.
    const size_t slash = s.find('/');
    // Exactly one slash makes an interval, and a bracket rules it out because the slash may then
    // belong to a member of a set.
    if (slash != std::string::npos && s.find('/', slash + 1) == std::string::npos && s.find('[') == std::string::npos) {
        const std::string from = TrimBlanks(s.substr(0, slash)), to = TrimBlanks(s.substr(slash + 1));
        const std::string a = from.empty() || from == ".." ? "" : EdtfDateToWords(from, preposition);
        const std::string b = to.empty() || to == ".." ? "" : EdtfDateToWords(to, preposition);
        if (a.empty() && b.empty()) return "";
        if (a.empty()) return "before " + b;
        if (b.empty()) return "after " + a;
        // Two plain years join with a hyphen, "1620/1650" giving "1620-1650". Ends that carry
        // words need "to", as in "16th century to 1650".
        return AllDigits(a) && AllDigits(b) ? a + "-" + b : a + " to " + b;
    }
    bool beforeChrist = false, before = false, after = false, uncertain = false, approximate = false;
    // The minus has to go before the length and digit tests below, which expect the year at
    // position 0. The era is remembered and added near the end.
    if (s.starts_with("-")) {
        beforeChrist = true;
        s.erase(0, 1);
    }
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') {
        std::string rest = TrimBlanks(s.substr(1, s.size() - 2));
        std::string result;
        while (!rest.empty()) {
            // A set is worded for two members at most: "[1881,1882]" gives "1881 or 1882". If a
            // third is still waiting once " or " is in the result, the whole input is returned as
            // it came.
            if (result.find(" or ") != std::string::npos) return date;
            const size_t comma = rest.find(',');
            const std::string member = comma == std::string::npos ? rest : rest.substr(0, comma);
            rest = comma == std::string::npos ? "" : TrimBlanks(rest.substr(comma + 1));
            const std::string words = EdtfDateToWords(member, preposition);
            result = result.empty() ? words : result + " or " + words;
        }
        s = result;
    } else {
        if (s.starts_with("..")) {
            before = true;
            s.erase(0, 2);
        }
        if (s.ends_with("..")) {
            after = true;
            s.erase(s.size() - 2);
        }
        if (s.size() == 2) {
            if (!AllDigits(s)) return "";
            // Two digits alone are a century by its hundreds, so "19" becomes "20th century".
            s = CenturyWords(LeadingDigitsValue(s) + 1);
        } else {
            if (s.size() < 4) return "";
            while (!s.empty() && (s.back() == '?' || s.back() == '~' || s.back() == '%')) {
                // The two tests are written as exclusions so that "%" passes both and sets both
                // flags, while "?" sets only uncertain and "~" only approximate.
                if (s.back() != '~') uncertain = true;
                if (s.back() != '?') approximate = true;
                s = TrimBlanks(s.substr(0, s.size() - 1));
            }
            // The length is tested again because the marks counted in the first test: "190?"
            // passes there but has three characters left here.
            if (s.size() < 4) return "";
            const std::string year = s.substr(0, 4);
            // A month or day left unspecified ("1985-XX", "1985-04-XX") says no more than the rest.
            while (s.size() > 4 && (s.ends_with("-XX") || s.ends_with("-uu"))) s.erase(s.size() - 3);
            if (!AllDigits(year)) {
                if (s.size() != 4) return date;
                s = UnspecifiedYearWords(year, beforeChrist);
                if (s.empty()) return "";
                beforeChrist = false;  // said with the century or decade
            }
            // A year already worded as a century or decade takes case 0 and is left alone. For a
            // numeric year the length tells the form: 4 is a year, 6 or 7 a year and month, 8 or
            // 10 a full day, without or with hyphens.
            switch (AllDigits(year) ? s.size() : 0) {
            case 0:
                break;
            case 4:
                s = YearWords(year, beforeChrist);
                break;
            case 6:
            case 7: {
                const std::string month = MonthName(s.size() == 6 ? s.substr(4, 2) : s.substr(5, 2));
                const std::string words = YearWords(year, beforeChrist);
                s = month.empty() ? words : month + ", " + words;
                break;
            }
            case 8:
            case 10: {
                preposition = "on";
                const bool compact = s.size() == 8;
                const std::string month = MonthName(compact ? s.substr(4, 2) : s.substr(5, 2));
                // Reading the day as a number drops its leading zero, so "1985-04-05" ends as
                // "April 5, 1985".
                const long day = LeadingDigitsValue(compact ? s.substr(6, 2) : s.substr(8, 2));
                const std::string words = YearWords(year, beforeChrist);
                s = month.empty() ? words : month + " " + std::to_string(day) + ", " + words;
                break;
            }
            default:
                return date;
            }
        }
    }
    // The marks of EDTF are no words of a sentence: approximate (~, and ?~ or %, which an
    // approximation already leaves open) is "approximately", uncertain alone "probably".
    if (approximate) s = "approximately " + s;
    else if (uncertain) s = "probably " + s;
    // The era follows the qualifier but precedes "before" and "after", so "-0043~" reads
    // "approximately 44 B.C."
    if (beforeChrist) s += " B.C.";
    if (before && after) {
        // Open on both sides means only a rough date. The search avoids a second "approximately"
        // when a "~" or "%" has already added one.
        if (s.find("approx") == std::string::npos) s = "approximately " + s;
    } else if (before) {
        s = "before " + s;
    } else if (after) {
        s = "after " + s;
    }
    return s;
}

// Words a span within one year from hyphenated months or days. The first $q or $s and the first $r
// or $t count, even when they stand in different 046 fields. On false, neither output has been
// touched, so DatePhrase046 can go on with its general reading.
bool Phrase046Range(Utf8MarcRecordClass& record, std::string& phrase, std::string& preposition) {
    std::string start, end;
    bool haveStart = false, haveEnd = false;
    for (const FieldView field : record.FindFields("046")) {
        for (const SubfieldView sub : field.Subfields()) {
            if (!haveStart && (sub.Code == "q" || sub.Code == "s")) {
                start = std::string(sub.Text);
                haveStart = true;
            } else if (!haveEnd && (sub.Code == "r" || sub.Code == "t")) {
                end = std::string(sub.Text);
                haveEnd = true;
            }
            if (haveStart && haveEnd) break;
        }
        if (haveStart && haveEnd) break;
    }
    if (!haveStart) return false;
    // A start without an end is treated as a span of one day or month, which then comes out as a
    // single date with "on".
    if (!haveEnd) end = start;
    if (start.size() != end.size()) return false;
    std::string text;
    if (start.size() == 7) {
        if (start.substr(0, 4) != end.substr(0, 4)) return false;
        const std::string m1 = MonthName(start.substr(5, 2)), m2 = MonthName(end.substr(5, 2));
        text = start.substr(5, 2) == end.substr(5, 2) ? m1 + ", " + start.substr(0, 4)
                                                        : m1 + "-" + m2 + ", " + start.substr(0, 4);
    } else if (start.size() == 10) {
        if (start.substr(0, 4) != end.substr(0, 4)) return false;
        const std::string m1 = MonthName(start.substr(5, 2)), m2 = MonthName(end.substr(5, 2));
        const std::string d1 = std::to_string(LeadingDigitsValue(start.substr(8, 2)));
        const std::string d2 = std::to_string(LeadingDigitsValue(end.substr(8, 2)));
        const std::string year = start.substr(0, 4);
        // The month is named once when both ends share it: 1985-06-03 and 1985-06-07 give "June
        // 3-7, 1985", while 1985-06-30 and 1985-07-02 give "June 30-July 2, 1985".
        if (start.substr(5, 2) == end.substr(5, 2))
            text = d1 == d2 ? m1 + " " + d1 + ", " + year : m1 + " " + d1 + "-" + d2 + ", " + year;
        else
            text = m1 + " " + d1 + "-" + m2 + " " + d2 + ", " + year;
    } else {
        return false;
    }
    phrase = text;
    // No month name contains a hyphen, so one in the text shows that two different ends were
    // joined.
    preposition = text.find('-') != std::string::npos ? "from" : "on";
    return true;
}

// The first start and first end found win, and they are kept across fields, so the phrase is
// rebuilt after each field and a later one can complete an open date. With no usable subfield the
// phrase keeps what the caller passed. For a person, $s and $t mean a period of activity; for
// other headings they are plain start and end.
void DatePhrase046(bool isPerson, bool tryMeetingRange, Utf8MarcRecordClass& record, std::string& phrase,
                   std::string& tense, std::string& preposition, std::string& birthPlace, std::string& deathPlace) {
    if (tryMeetingRange && Phrase046Range(record, phrase, preposition)) return;
    std::string start, end;
    for (const FieldView field : record.FindFields("046")) {
        for (const SubfieldView sub : field.Subfields()) {
            const std::string text(sub.Text);
            if (sub.Code == "f" || sub.Code == "q" || (sub.Code == "s" && !isPerson)) {
                if (start.empty()) {
                    start = EdtfDateToWords(text, preposition);
                    if (!birthPlace.empty()) {
                        start += ", " + birthPlace;
                        // Clearing the place marks it as used, so the caller can see that the
                        // phrase already contains it.
                        birthPlace.clear();
                    }
                }
            } else if (sub.Code == "s") {
                if (start.empty()) start = "active " + EdtfDateToWords(text, preposition);
            } else if (sub.Code == "g" || sub.Code == "r" || (sub.Code == "t" && !isPerson)) {
                tense = "was";
                if (end.empty()) {
                    end = EdtfDateToWords(text, preposition);
                    if (!deathPlace.empty()) {
                        end += ", " + deathPlace;
                        deathPlace.clear();
                    }
                }
            } else if (sub.Code == "t") {
                if (end.empty()) end = "active " + EdtfDateToWords(text, preposition);
            }
        }
        if (!start.empty() && !end.empty()) {
            if (start.starts_with("active ") && end.starts_with("active ")) {
                // Both ends begin with "active " (7 characters), and the phrase should say it
                // once. The 8 characters cut from the start below are " century", for the same
                // reason.
                end.erase(0, 7);
                // A period of activity in prose: "active 1950-1960", "active 18th-19th century".
                if (start.ends_with(" century") && end.ends_with(" century"))
                    phrase = start.substr(0, start.size() - 8) + "-" + end;
                else if (AllDigits(start.substr(7)) && AllDigits(end))
                    phrase = start + "-" + end;
                else
                    phrase = start + " to " + end;
                return;
            }
            if (start == end) {
                phrase = start;
            } else {
                phrase = start + " to " + end;
                preposition = "from";
            }
        } else if (!start.empty()) {
            // An open start is shown as "1950- " and a lone end as " -1990", but a century reads
            // as complete without the hyphen.
            phrase = start.find("century") != std::string::npos ? start : start + "- ";
        } else if (!end.empty()) {
            phrase = end.find("century") != std::string::npos ? end : " -" + end;
        }
    }
}

// Unlike EdtfDateToWords, this never drops text it can't read: the input comes back with a final
// "?" or "~" turned into a word, "1990?" giving "probably 1990". Month and year also take no comma
// here, as in "May 1990".
std::string PeriodDateWords(const std::string& date) {
    std::string fallback = date;
    std::string s = date;
    bool uncertain = false, approximate = false;
    if (s.ends_with("?")) {
        uncertain = true;
        s.pop_back();
        fallback = "probably " + s;
    } else if (s.ends_with("~")) {
        approximate = true;
        s.pop_back();
        fallback = "approximately " + s;
    }
    if (AllDigits(s) && s.size() == 4) return fallback;
    // True when the listed positions hold hyphens and every other one a digit, so the fixed cuts
    // that follow are sure to hit year, month and day. The cast is needed because isdigit is
    // undefined for negative values, which UTF-8 bytes can be as plain char.
    auto digitsAt = [&](std::initializer_list<size_t> dashes) {
        for (size_t k = 0; k < s.size(); ++k) {
            bool dash = false;
            for (size_t d : dashes) dash = dash || d == k;
            if (dash ? s[k] != '-' : !std::isdigit(static_cast<unsigned char>(s[k]))) return false;
        }
        return true;
    };
    std::string words;
    switch (s.size()) {
    case 6:
        if (!digitsAt({})) return fallback;
        words = MonthName(s.substr(4, 2)) + " " + s.substr(0, 4);
        break;
    case 7:
        if (!digitsAt({4})) return fallback;
        words = MonthName(s.substr(5, 2)) + " " + s.substr(0, 4);
        break;
    case 8:
        if (!digitsAt({})) return fallback;
        words = MonthName(s.substr(4, 2)) + " " + std::to_string(LeadingDigitsValue(s.substr(6, 2))) + ", " + s.substr(0, 4);
        break;
    case 10:
        if (!digitsAt({4, 7})) return fallback;
        words = MonthName(s.substr(5, 2)) + " " + std::to_string(LeadingDigitsValue(s.substr(8, 2))) + ", " + s.substr(0, 4);
        break;
    default:
        return fallback;
    }
    return (approximate ? "approximately " : uncertain ? "probably " : "") + words;
}

// The phrase starts with a blank so that it can follow a name directly, and is empty when there
// are no dates. The kind is 1 for an ended period, 2 for a person's period with only a beginning,
// and 0 otherwise. When the tense is "was" it stays 0 whatever the dates.
void ActivePeriodPhrase(const FieldView& field, std::string& phrase, int& kind,
                        const std::string& tense, const std::string& headingTag) {
    phrase.clear();
    kind = 0;
    std::string start, end;
    if (HasSubfield(field, 's')) start = PeriodDateWords(FirstSubfield(field, 's'));
    const bool haveEnd = HasSubfield(field, 't');
    if (haveEnd) end = PeriodDateWords(FirstSubfield(field, 't'));
    // Full stops, such as the one in "Sept.", are swapped for a token, and the phrase leaves here
    // with the token still in it.
    ReplaceAllInPlace(start, ".", "{PERIOD}");
    ReplaceAllInPlace(end, ".", "{PERIOD}");
    if (!haveEnd && start.empty()) return;
    const bool s = !start.empty(), e = !end.empty();
    // "probably" before the phrase it qualifies: "(probably beginning in 1990)".
    const bool probable = s && start.starts_with("probably ");
    if (probable) start.erase(0, 9);
    const std::string beginning = probable ? " (probably beginning" : " (beginning";
    if (tense == "was") {
        // A full day contains a comma and follows "beginning" directly, "(beginning May 1, 1990)".
        // A year or month needs "in", "(beginning in May 1990)".
        if (s && e) phrase = " (from " + start + " to " + end + ")";
        else if (s) phrase = start.find(", ") != std::string::npos ? beginning + " " + start + ")" : beginning + " in " + start + ")";
        else if (e) phrase = " (until " + end + ")";
        return;
    }
    if (headingTag != "100") {
        if (s && e) {
            phrase = " (" + start + "-" + end + ")";
            kind = 1;
        } else if (s) {
            // For headings other than 100, an open period keeps kind 0, where the same dates under
            // a 100 give 2.
            phrase = " (" + start + "- )";
        } else if (e) {
            phrase = " ( -" + end + ")";
            kind = 1;
        }
        return;
    }
    if (s && e) {
        phrase = " (from " + start + " to " + end + ")";
        kind = 1;
    } else if (s) {
        phrase = start.find(',') != std::string::npos ? beginning + " " + start + ")" : beginning + " in " + start + ")";
        kind = 2;
    } else if (e) {
        phrase = " (until " + end + ")";
        kind = 1;
    }
}

}  // namespace Generate678FromAuthority1

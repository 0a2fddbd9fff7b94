// A segment in which "b." or "born" introduces the birth and "d." the death.
#include <string>

#include "fields/dates/calendar.h"
#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"

using namespace Parser670Text;

namespace {

long BlanksOf(Utf8MarcRecordClass& record, const std::string& text) {
    const std::string n = Norm(record, text);
    return Len(n) - Len(RemoveSpaces(n));
}

bool HoldsDobLabel(const std::string& normalized) {
    return Holds(normalized, "D OF B") || Holds(normalized, "D O B") || Holds(normalized, "D OF BIRTH");
}

// A decade ("1950s", "1950's") is no year.
bool DecadeAt(const std::string& text, long i) {
    const std::string after = Mid(text, i + 4, 1);
    return after == "S" || after == "s" || after == "'";
}

bool IsSeparator(const std::string& text, long i) {
    const char c = text[static_cast<size_t>(i - 1)];
    if (c != '/' && c != '-' && c != '.') return false;
    const std::string before = Mid(text, i - 1, 1), after = Mid(text, i + 1, 1);
    return (!before.empty() && IsDigit(before[0])) || (!after.empty() && IsDigit(after[0]));
}

}  // namespace

bool Field670Parser::ParseAuthority670_PersonalDates_DateOfBirthPhrase(Utf8MarcRecordClass& record,
                                                                      const std::string& segmentIn) {
    const std::string segment = TrimBlanks(segmentIn);
    std::string birthText = segment, deathText;
    bool hasDeath = false;
    // The first "d." that is not the "D." of a doctorate ("received his Ph. d. 1975").
    long dAt = InStr(segment, "d.");
    while (dAt > 1 && FollowsDoctorate(record, Left(segment, dAt - 1))) dAt = InStr(segment, "d.", dAt + 2);
    if (dAt == 1) {
        if (HoldsDobLabel(Norm(record, segment))) return false;
        deathText = TrimBlanks(Mid(segment, 3));
        hasDeath = true;
    } else if (dAt > 1) {
        if (HoldsDobLabel(Norm(record, Left(segment, dAt + 1)))) return false;
        if (Mid(segment, dAt - 1, 1) == " ") {
            deathText = TrimBlanks(Mid(segment, dAt + 2));
            hasDeath = true;
        }
        birthText = TrimBlanks(Left(segment, dAt - 1));
    }

    bool birthStored = false;
    auto storeBirth = [&](const std::string& date) {
        std::string checked = date;
        ValidateDayOfMonth(checked);
        AddCandidateDate(1, checked, DateSource::AfterAbbreviatedWord, false);
        birthStored = true;
    };

    // Birth reading.
    long keyword = InStr(birthText, "b. ");
    long keywordLength = 2;
    if (!keyword) {
        keyword = InStr(birthText, " born ");
        keywordLength = 5;
        if (keyword) ++keyword;
    } else if (keyword > 1 && Mid(birthText, keyword - 1, 1) != " ") {
        keyword = 0;
    }
    if (keyword) {
        std::string b = TrimBlanks(Mid(birthText, keyword + keywordLength));
        b = record.ReplaceCharacters(b, " in ", " ", false);
        b = record.ReplaceCharacters(b, " de ", " ", false);
        b = TrimBlanks(b);
        long separatorAt = 0, commas = 0, comma1 = 0, comma2 = 0;
        for (long i = 1; i <= Len(b) && !birthStored; ++i) {
            const char c = b[static_cast<size_t>(i - 1)];
            if (c == '/' || c == '-' || c == '.') {
                if (!separatorAt && IsSeparator(b, i)) separatorAt = i;
                continue;
            }
            if (c == ',') {
                if (commas == 0) comma1 = i, commas = 1;
                else if (commas == 1) comma2 = i, commas = 2;
                else {
                    std::string between = Norm(record, Mid(b, comma2 + 1, i - comma2 - 1));
                    std::string month, rest;
                    if (!ParseAuthority670_PersonalDates_MonthName(between, month, rest, true)) break;
                    b = SafeStuff(b, i, 1, " ");
                }
                continue;
            }
            if (c != '1' && c != '2') continue;
            if (DecadeAt(b, i)) continue;
            std::string y = Mid(b, i, 4);
            if (y.size() != 4 || !IsFourDigitYear(record, y)) continue;
            std::string date, separator;
            int ambiguity = 0;
            ReadDayMonthYear(record, y, y, segment, date, ambiguity, separator);
            if (separatorAt && i - separatorAt > 10) break;
            if (!date.empty()) {
                ValidateDayOfMonth(date);
                if (AddCandidateDate(1, date, DateSource::AfterAbbreviatedWord, false)) {
                    DateCandidate& cand = Birth(BirthDateCount);
                    cand.Ambiguity = ambiguity;
                    if (ambiguity == -1 && date.size() == 8) {
                        cand.AmbiguousNumber1 = static_cast<int>(Value(Mid(date, 5, 2)));
                        cand.AmbiguousNumber2 = static_cast<int>(Value(Mid(date, 7, 2)));
                        cand.AmbiguousPossibility1 = date;
                        cand.AmbiguousPossibility2 = Left(date, 4) + Mid(date, 7, 2) + Mid(date, 5, 2);
                        cand.Separator = separator;
                        cand.DateText = Left(date, 4);
                    }
                }
                birthStored = true;
                break;
            }
            const std::string beforeYear = Left(b, i - 1);
            const long blanksBefore = BlanksOf(record, beforeYear);
            std::string month;
            if (commas == 0) {
                if (blanksBefore < 3) storeBirth(y);
                continue;
            }
            if (commas == 1 && i - comma1 <= 2) {
                if (blanksBefore < 3) {
                    storeBirth(y);
                    continue;
                }
                std::string words = Norm(record, beforeYear);
                const std::string l = TakeLastWord(words);
                const std::string p = TakeLastWord(words);
                long day = 0;
                if (WordIsMonth(l, month)) day = Value(p);
                else if (WordIsMonth(p, month)) day = Value(l);
                else continue;
                storeBirth(day >= 1 && day <= 30 ? y + month + Pad2(day) : y + "-" + month);
                continue;
            }
            if ((commas == 1) || (commas == 2 && i - comma2 <= 2)) {
                if (BlanksOf(record, Left(b, comma1)) > 2) continue;
                std::string a = Norm(record, Mid(b, comma1 + 1));
                const long blanks = Len(a) - Len(RemoveSpaces(a));
                if (blanks >= 3) {
                    const std::string w1 = TakeFirstWord(a), w2 = TakeFirstWord(a);
                    std::string w3 = TakeFirstWord(a);
                    if (Value(w2) < 1) {
                        const long d = Value(w1);
                        if (d < 1 || d > 31 || !IsFourDigitYear(record, w3) || !WordIsMonth(w2, month)) continue;
                        storeBirth(w3 + month + Pad2(d));
                    } else {
                        const long d = Value(w2);
                        if (d > 31 || !IsFourDigitYear(record, w3) || !WordIsMonth(w1, month)) continue;
                        storeBirth(w3 + month + Pad2(d));
                    }
                    continue;
                }
                const std::string w1 = TakeFirstWord(a), w2 = TakeFirstWord(a);
                if (WordIsMonth(w1, month)) {
                    const long d = Value(w2);
                    storeBirth(d >= 1 && d <= 31 ? y + month + Pad2(d) : y + "-" + month);
                } else if (WordIsMonth(w2, month)) {
                    const long d = Value(w1);
                    storeBirth(d >= 1 && d <= 31 ? y + month + Pad2(d) : y + "-" + month);
                } else {
                    storeBirth(y);
                }
                continue;
            }
            // Two commas, the second farther before the year.
            std::string between = Norm(record, TrimBlanks(Mid(b, comma2 + 1, i - comma2 - 1)));
            std::string rest, numeric;
            if (!ParseAuthority670_PersonalDates_MonthName(between, month, rest, true)) continue;
            if (between.empty()) {
                storeBirth(y + "-" + month);
            } else if (!Holds(between, " ") && Value(between) > 0) {
                storeBirth(y + month + Pad2(Value(between)));
            }
        }
    }

    // Death reading.
    if (hasDeath) {
        const std::string& d = deathText;
        long separatorAt = 0, commas = 0, comma1 = 0, comma2 = 0;
        for (long i = 1; i <= Len(d); ++i) {
            const char c = d[static_cast<size_t>(i - 1)];
            if (c == '/' || c == '-' || c == '.') {
                if (!separatorAt && IsSeparator(d, i)) separatorAt = i;
                continue;
            }
            if (c == ',') {
                if (commas == 0) comma1 = i, commas = 1;
                else if (commas == 1) comma2 = i, commas = 2;
                else break;
                continue;
            }
            if (c != '1' && c != '2') continue;
            if (DecadeAt(d, i)) continue;
            std::string y = Mid(d, i, 4);
            if (y.size() != 4 || !IsFourDigitYear(record, y)) continue;
            if (Mid(d, i + 4, 1) == "-") {
                std::string next = Mid(d, i + 5, 4);
                if (IsFourDigitYear(record, next)) break;
            }
            if (separatorAt && i - separatorAt > 10) break;
            if (i + 4 <= Len(d)) {
                const std::string after = Mid(d, i + 4, 1);
                if (!Norm(record, after).empty() || after == "/" || after == "-") continue;
            }
            std::string date;
            const std::string beforeYear = Left(d, i - 1);
            if (i == 1) {
                date = y;
            } else if (commas == 0 || (commas == 1 && i - comma1 <= 2)) {
                if (BlanksOf(record, beforeYear) > 2) continue;
                date = y;
            } else if (commas == 1 || (commas == 2 && i - comma2 <= 2)) {
                if (BlanksOf(record, Left(d, comma1)) > 2) continue;
                const std::string between = Mid(d, comma1 + 1, i - comma1 - 1);
                if (BlanksOf(record, between) > 2) continue;
                date = y;
                std::string words = Norm(record, between);
                if (BlanksOf(record, between) == 1) {
                    std::string probe = words + " 2015", month, rest;
                    const std::string second = LastWord(words);
                    const long day = Value(second);
                    if (ParseAuthority670_PersonalDates_MonthName(probe, month, rest, true) && day >= 1 && day <= 31 &&
                        day <= DateCalendar::DaysInMonth(Value(y), Value(month)))
                        date = y + month + Pad2(day);
                }
            } else {
                continue;
            }
            AddCandidateDate(2, date, DateSource::AfterAbbreviatedWord, false);
            return true;
        }
    }
    return birthStored;
}

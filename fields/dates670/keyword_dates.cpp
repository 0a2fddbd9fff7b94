// The date after a birth or death keyword: intervening words skipped, then a reading
// chosen by what the date begins with.
#include <string>

#include "fields/dates/calendar.h"
#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"
#include "platform/events.h"

using namespace Parser670Text;

namespace {

bool IsWeekday(const std::string& word) {
    static const char* const kDays[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    for (const char* d : kDays)
        if (word == d) return true;
    return false;
}

long CountBlanks(const std::string& text) {
    long n = 0;
    for (char c : text) n += c == ' ';
    return n;
}

void BlankFirstBracket(std::string& text) {
    const long open = InStr(text, "[");
    if (!open) return;
    const long close = InStr(text, "]", open);
    if (!close) return;
    text = SafeStuff(text, open, static_cast<int>(close - open + 1), " ");
}

}  // namespace

bool Field670Parser::ParseAuthority670_PersonalDates_DateAfterKeyword(int kind, Utf8MarcRecordClass& record,
                                                                      std::string& text, bool abbreviation,
                                                                      std::string& earlyYear) {
    const std::string acute = record.MarcAcute();
    // 1. Cut at a keyword of the other kind.
    if (kind == 1 || kind == 2) {
        const std::vector<std::string> keywords =
            kind == 1 ? std::vector<std::string>{" d.",     " buried",  " committed suicide", " dead",    " died",
                                                 " dies",   " death",   " executed",          " gest.",   ", killed",
                                                 " murdered", " meurt", " murio",             " passed away",
                                                 " starb",  "-d.",      " de" + acute + "ce" + acute + "de" + acute}
                      : std::vector<std::string>{" b.",    " born",  " birth", " d.o.b.", " d. o. b.", " d. of b.",
                                                 " dob",   " geb.",  " nacido", " nacio", " ne" + acute};
        for (const std::string& k : keywords) {
            const long p = InStrNoCase(text, k);
            if (!p) continue;
            if (p > 1 && CharIn(text, p - 1, "- ")) text = Left(text, kind == 1 ? p - 2 : p - 1);
            break;
        }
    }

    // 2. Preparation.
    text = record.ReplaceCharacters(text, " de ", " ", false);
    text = record.ReplaceCharacters(text, " DE ", " ", false);
    const std::string kept = text;
    std::string words = Norm(record, kept);
    while (Holds(words, " ") && (IsWeekday(FirstWord(words)) || FirstWord(words) == "THERE"))
        words.erase(0, words.find(' ') + 1);
    if (words.size() < 3) return false;
    DateSource source = abbreviation ? DateSource::AfterAbbreviatedWord : DateSource::AfterWrittenWord;
    const DateSource skippedSource =
        abbreviation ? DateSource::AbbreviatedWordSkipping : DateSource::WrittenWordSkipping;

    // 3. Intervening words.
    for (bool again = true; again;) {
        YieldToEvents();
        again = false;
        if (StartsWith(words, "EBD") || StartsWith(words, "EBE")) {
            if (StartsWith(words, "EBD ")) words.erase(0, 4), again = true;
            else if (StartsWith(words, "EBDA ")) words.erase(0, 5), again = true;
            else if (StartsWith(words, "EBENDA ")) words.erase(0, 7), again = true;
        } else if (StartsWith(words, "IN ")) {
            words = TrimBlanks(words.substr(3));
            if (words.size() < 3) return false;
            again = true;
            const long q = InStr(words, " IN ");
            if (q) {
                const std::string head = Left(words, q);
                if (CountBlanks(head) < 5 && !HoldsDigit(head)) {
                    words = Mid(words, q + 4);
                    source = skippedSource;
                }
            }
        } else if (StartsWith(words, "ON ") || StartsWith(words, "AM ")) {
            words = TrimBlanks(words.substr(3));
            if (words.size() < 3) return false;
            again = true;
        } else if (StartsWith(words, "OF ")) {
            if (StartsWith(words, "OF A DISEASE ")) {
                words = TrimBlanks(words.substr(13));
                if (words.size() < 3) return false;
            }
        } else if (StartsWith(words, "UM ")) {
            return false;
        } else {
            static const char* const kFull[] = {"MONDAY ", "TUESDAY ", "WEDNESDAY ", "THURSDAY ",
                                                "FRIDAY ", "SATURDAY ", "SUNDAY "};
            for (const char* day : kFull) {
                if (StartsWith(words, day)) {
                    words.erase(0, std::char_traits<char>::length(day));
                    again = true;
                    break;
                }
            }
        }
    }

    // 4. Words before ON, AM or DEN, and OF.
    bool handled = false;
    for (const char* joiner : {" ON ", " AM "}) {
        const long at = InStr(words, joiner);
        if (!at) continue;
        handled = true;
        const std::string before = Left(words, at - 1);
        if (!HoldsDigit(before) && CountBlanks(before) <= 2) {
            words = Mid(words, at + 4);
            if (words.size() < 3) return false;
            source = skippedSource;
        }
        break;
    }
    if (!handled) {
        if (StartsWith(words, "DEN ")) words = " " + words;
        const long first = InStr(words, " DEN ");
        if (first) {
            const long second = InStr(words, " DEN ", first + 4);
            if (second) words = SafeStuff(words, second, 4, "");
            words = TrimBlanks(SafeStuff(words, first, 4, ""));
            source = skippedSource;
        }
    }
    words = record.ReplaceCharacters(words, " OF ", " ", false);
    if (words.empty()) return false;

    // 5. The reading by the first character.
    const char lead = words[0];
    if (lead >= 'A' && lead <= 'Z') {
        bool supplied = false;
        return ParseAuthority670_PersonalDates_DateAfterKeywordWord(kind, record, text, words, kept, source,
                                                                    abbreviation, supplied);
    }
    if (!IsDigit(lead)) return false;

    auto store = [&](const std::string& date, DateSource code) { return AddCandidateDate(kind, date, code, false); };
    auto last = [&]() -> DateCandidate& { return List(kind)[static_cast<size_t>(Count(kind))]; };
    bool supplied = false;

    // 6. The first number and what follows it.
    std::string rest = words;
    const std::string n1 = TakeFirstWord(rest);
    const long n1At = InStr(kept, n1);
    if (!n1At) return false;
    std::string a = Mid(kept, n1At + Len(n1));
    std::string n1Probe = n1;
    const bool n1IsYear = IsFourDigitYear(record, n1Probe);
    std::string separator;
    if (StartsWith(a, "/")) separator = "/";
    else if (StartsWith(a, "-") && !n1IsYear) separator = "-";
    else if (StartsWith(a, "-")) {
        std::string r = Norm(record, rest);
        const std::string m = TakeFirstWord(r);
        const std::string d = TakeFirstWord(r);
        const long mv = Value(m), dv = Value(d);
        if (d.empty() && mv >= 1 && mv <= 12) {
            store(n1 + "-" + Pad2(mv), source);
            return true;
        }
        if (!d.empty() && mv >= 1 && mv <= 12 && dv >= 1 && dv <= DateCalendar::DaysInMonth(Value(n1), mv)) {
            store(n1 + Pad2(mv) + Pad2(dv), source);
            return true;
        }
    }

    // 7. Separator scan, and an era year right after a separator.
    if (!separator.empty()) {
        for (long i = 1; i <= Len(a); ++i) {
            YieldToEvents();
            const std::string c = Mid(a, i, 1);
            if (c == separator) {
                if (Mid(a, i + 1, 1) == " " && IsDigit(Mid(a, i + 2, 1).empty() ? 'x' : a[static_cast<size_t>(i + 1)])) {
                    a = SafeStuff(a, i, 1, "");
                    continue;
                }
                const std::string next = Mid(a, i + 1, 1);
                if (!next.empty() && IsDigit(next[0])) continue;
                const int era = ParseAuthority670_PersonalDates_JapaneseEra(record, Norm(record, Mid(a, i + 1)));
                if (era == 0) return false;
                const std::string e = std::to_string(era);
                const long month = Value(n1);
                if (month < 1 || month > 12) return false;
                if (i == 1) {
                    if (store(e + "-" + Pad2(month), DateSource::JapaneseEra)) {
                        last().Source = DateSource::JapaneseEra;
                        last().SuppliedCentury = false;
                    }
                } else {
                    const long day = Value(Mid(a, 2, i - 2));
                    if (day < 1 || day > 31) return false;
                    if (store(e + Pad2(month) + Pad2(day), DateSource::JapaneseEra)) {
                        last().Ambiguity = 2;
                        last().SuppliedCentury = false;
                        last().Source = DateSource::JapaneseEra;
                    }
                }
                BlankFirstBracket(text);
                return true;
            }
            if (c == " " || c == "," || c == ";" || c == ".") break;
        }
    }

    // 8. A year first.
    if (n1IsYear) {
        std::string r;
        int q = 0;
        std::string s;
        ReadDayMonthYear(record, n1, n1, kept, r, q, s);
        if (!r.empty()) {
            if (store(r, source)) {
                DateCandidate& c = last();
                c.SuppliedCentury = false;
                c.Ambiguity = q;
                if (q == -1) {
                    c.AmbiguousNumber1 = static_cast<int>(Value(Mid(r, 5, 2)));
                    c.AmbiguousNumber2 = static_cast<int>(Value(Mid(r, 7, 2)));
                    c.AmbiguousPossibility1 = r;
                    c.AmbiguousPossibility2 = Left(r, 4) + Mid(r, 7, 2) + Mid(r, 5, 2);
                    c.Separator = s;
                    c.DateText = Left(r, 4);
                }
            }
            return true;
        }
    }

    // 9. Month and year in numbers.
    {
        std::string y;
        if (rest.size() == 2) {
            y = ExpandTwoDigitYear(rest);
            supplied = true;
        } else if (rest.size() == 4 && (rest[0] == '1' || rest[0] == '2')) {
            y = rest;
        }
        if (!y.empty()) {
            for (size_t i = 1; i < 4 && !y.empty(); ++i)
                if (i >= y.size() || !IsDigit(y[i])) y.clear();
        }
        if (y.empty() && rest.size() > 4) {
            std::string four = Left(rest, 4);
            if (IsFourDigitYear(record, four)) y = four;
        }
        const long month = Value(n1);
        if (!y.empty() && month >= 1 && month <= 12 && n1.size() <= 2) {
            if (store(y + "-" + Pad2(month), source)) last().SuppliedCentury = supplied;
            return true;
        }
    }

    // 10. A month name or a second number.
    std::string monthText = rest, month, numericRest;
    bool namedMonth = false;
    std::string m;
    if (ParseAuthority670_PersonalDates_MonthName(monthText, month, numericRest, true)) {
        namedMonth = true;
        m = month;
        rest = monthText;
    } else if (rest.empty() || !IsDigit(rest[0])) {
        if (n1.size() != 4) return false;
        if (Value(n1) < 1100) {
            earlyYear = n1;
            return false;
        }
        if (store(n1, source)) last().SuppliedCentury = supplied;
        return true;
    } else {
        m = TakeFirstWord(rest);
        if (CurrentMonthKind == 2) return false;
    }
    const std::string y3 = FirstWord(rest);
    std::string s1, s2;
    if (!namedMonth) {
        int direction = 1;
        if (!AreTwoNumeralsSeparatedByAppropriatePunctuation(direction, record, n1, m, kept, s1)) return false;
        if (!AreTwoNumeralsSeparatedByAppropriatePunctuation(direction, record, m, y3, kept, s2)) return false;
        if (Holds(s1, "-") && !Holds(s2, "-")) return false;
    }

    // 11. Day, month and year.
    if (!y3.empty() && !IsDigit(y3[0])) {
        // A day and a month name with a word after them: no year is stated, and none
        // is guessed.
        if (namedMonth) return false;
        std::string year = m;
        if (year.size() == 2) year = ExpandTwoDigitYear(year);
        else if (year.size() != 4) return false;
        const long mo = Value(n1);
        if (mo < 1 || mo > 12) return false;
        if (store(year + "-" + Pad2(mo), source)) last().SuppliedCentury = true;
        return true;
    }
    if (ParseAuthority670_PersonalDates_StripIeBrackets(record, y3, text)) return false;
    std::string year;
    if (y3.empty()) {
        for (int i = 1; i <= Count(kind) && year.empty(); ++i) {
            const DateCandidate& c = List(kind)[static_cast<size_t>(i)];
            if (c.Field670SequenceNumber == 0 && !c.Year.empty()) year = c.Year;
        }
        if (year.empty()) return false;
    } else if (y3.size() == 2) {
        int reference = 0;
        for (int index : kind == 1 ? std::vector<int>{Birth100Index, Birth046Index, Birth400Index}
                                   : std::vector<int>{Death100Index, Death046Index, Death400Index})
            if (!reference && index > 0) reference = index;
        if (reference) {
            const std::string refYear = List(kind)[static_cast<size_t>(reference)].Year;
            year = EndsWith(refYear, y3) ? refYear : Left(refYear, 2) + y3;
        } else {
            year = ExpandTwoDigitYear(y3);
        }
    } else if (y3.size() == 4) {
        year = y3;
    } else {
        return false;
    }
    long first = Value(n1), second = Value(m);
    int ambiguity = 0;
    if (!namedMonth) {
        if (first > 12) ambiguity = 1;
        else if (second > 12) {
            ambiguity = 2;
            std::swap(first, second);
        } else if (first == second) ambiguity = 0;
        else ambiguity = -1;
    }
    const long day = first, monthNumber = second;
    if (year.size() == 2) year = ExpandTwoDigitYear(year);
    if (day < 1 || monthNumber < 1 || monthNumber > 12 || day > DateCalendar::DaysInMonth(Value(year), monthNumber))
        return false;
    if (store(year + Pad2(monthNumber) + Pad2(day), source)) {
        DateCandidate& c = last();
        c.Ambiguity = ambiguity;
        if (ambiguity == -1) {
            c.AmbiguousNumber1 = static_cast<int>(Value(n1));
            c.AmbiguousNumber2 = static_cast<int>(Value(m));
            c.AmbiguousPossibility1 = c.Year + c.Month + c.Day;
            c.AmbiguousPossibility2 = c.Year + c.Day + c.Month;
            c.Separator = s2;
        }
        c.SuppliedCentury = true;
    }
    return true;
}

bool Field670Parser::ParseAuthority670_PersonalDates_DateAfterKeywordWord(int kind, Utf8MarcRecordClass& record,
                                                                          std::string& text, std::string& words,
                                                                          const std::string& kept, DateSource& source,
                                                                          bool abbreviation, bool& supplied) {
    auto store = [&](const std::string& date, DateSource code) { return AddCandidateDate(kind, date, code, false); };
    auto last = [&]() -> DateCandidate& { return List(kind)[static_cast<size_t>(Count(kind))]; };
    bool result = false;
    auto newspaper = [&]() {
        if (CitationKind == 2) ParseAuthority670_PersonalDates_NytDeath(2, record, kept);
        return result;
    };
    auto monthWord = [&](const std::string& w, std::string& month, const char* tail) {
        return !w.empty() && WordIsMonth(w, month, tail);
    };

    // Month name first.
    if (Holds("ADFJMNOS", std::string(1, words[0]))) {
        std::string probe = words + " 19, 2015", month, numericRest;
        if (ParseAuthority670_PersonalDates_MonthName(probe, month, numericRest, true)) {
            const long placeholder = Rat(probe, " 19, 2015");
            std::string r = placeholder ? Left(probe, placeholder - 1) : "";
            if (probe == "19, 2015") r.clear();
            const std::string d1 = TakeFirstWord(r);
            std::string y1 = TakeFirstWord(r);
            const std::string r2 = r;
            const long n = Value(d1);
            if (n < 1) return newspaper();
            if (n > 31) {
                if (n > 1100) {
                    store(std::to_string(n) + "-" + month, source);
                    return true;
                }
                return newspaper();
            }
            std::string unused;
            if (monthWord(y1, unused, " 15, 2019")) return false;
            const int era = ParseAuthority670_PersonalDates_JapaneseEra(record, TrimBlanks(y1 + " " + r2));
            if (era > 0) {
                y1 = std::to_string(era);
                source = DateSource::JapaneseEra;
            } else if (y1.empty()) {
                for (int i = 1; i <= Count(kind) && y1.empty(); ++i) {
                    const DateCandidate& c = List(kind)[static_cast<size_t>(i)];
                    if (c.Field670SequenceNumber == Current670SequenceNumber && c.IgnoreMe == 0) y1 = c.Year;
                }
            }
            auto storeDay = [&](const std::string& year) {
                if (n > DateCalendar::DaysInMonth(Value(year), Value(month))) return newspaper();
                store(year + month + Pad2(n), source);
                return true;
            };
            if (y1.size() == 4) {
                std::string y = y1;
                if (IsFourDigitYear(record, y)) return storeDay(y);
                return newspaper();
            }
            if (!y1.empty() && !IsDigit(y1[0])) {
                y1.clear();
                if (Count(kind) > 0 && List(kind)[1].IgnoreMe == 0) y1 = List(kind)[1].Year;
                if (!y1.empty()) return storeDay(y1);
            }
            return newspaper();
        }
    }

    // Era first.
    {
        const int era = ParseAuthority670_PersonalDates_JapaneseEra(record, Norm(record, words));
        if (era > 0) {
            store(std::to_string(era), DateSource::JapaneseEra);
            BlankFirstBracket(text);
            return true;
        }
    }

    // Words before the year.
    source = abbreviation ? DateSource::AbbreviatedWordSkipping : DateSource::WrittenWordSkipping;
    if (!abbreviation) {
        std::string p = words;
        const long keyword = InStr(p, kind == 1 ? " B " : " D ");
        if (keyword) {
            p = TrimBlanks(Left(p, keyword - 1));
            if (p.size() < 4) return false;
        }
        const std::string q = " " + p + " ";
        long j = 0;
        for (long i = 1; i <= Len(q) - 4 && !j; ++i) {
            const std::string two = Mid(q, i, 2);
            if ((two == " 1" || two == " 2") && Mid(q, i + 5, 1) == " ") {
                std::string four = Mid(q, i + 1, 4);
                if (IsFourDigitYear(record, four)) j = i;
            }
        }
        if (j && j + 1 < 50) {
            const std::string y = Mid(q, j + 1, 4);
            std::string b = TrimBlanks(Left(q, j));
            if (b.size() > 3) {
                std::string l1 = TakeLastWord(b);
                std::string l2 = TakeLastWord(b);
                std::string month;
                if ((l2.empty() || IsDigit(l2[0])) && monthWord(l1, month, " 17, 2095")) std::swap(l1, l2);
                if (monthWord(l2, month, " 17, 2095")) {
                    const long d = Value(l1);
                    store(d >= 1 && d <= DateCalendar::DaysInMonth(Value(y), Value(month)) ? y + month + Pad2(d)
                                                                                           : y + "-" + month,
                          source);
                    return true;
                }
                if (monthWord(l1, month, " 19, 2095")) {
                    store(y + "-" + month, source);
                    return true;
                }
                std::string date = y, separator;
                int ambiguity = 0;
                ReadDayMonthYear(record, y, y, text, date, ambiguity, separator);
                if (store(date, source)) last().Ambiguity = ambiguity;
                return true;
            }
        }
    }

    // The trailing-year scan.
    int blanks = 0;
    const long length = Len(text);
    for (long p = 2; p <= length - 1; ++p) {
        const char c = text[static_cast<size_t>(p - 1)];
        if (c == ' ') {
            if (++blanks > 4) break;
            if (p <= length - 4 && (Mid(text, p + 1, 1) == "1" || Mid(text, p + 1, 1) == "2") &&
                IsDigit(text[static_cast<size_t>(p + 1)]) && IsDigit(text[static_cast<size_t>(p + 2)]) &&
                IsDigit(text[static_cast<size_t>(p + 3)])) {
                if (p + 4 < length && !Norm(record, Mid(text, p + 5)).empty()) continue;
                std::string y = Mid(text, p + 1, 4);
                std::string b = Norm(record, Left(text, p - 1));
                const std::string l1 = TakeLastWord(b);
                const std::string l0 = TakeLastWord(b);
                std::string month, dayWord;
                std::string yearProbe = y;
                const bool isYear = IsFourDigitYear(record, yearProbe);
                if (monthWord(l0, month, " 19, 2095")) {
                    dayWord = l1;
                    if (Value(l1) == 0) {
                        if (isYear) {
                            store(y, DateSource::PunctuationExtraction);
                            result = true;
                            break;
                        }
                        continue;
                    }
                } else if (monthWord(l1, month, " 19, 2095")) {
                    dayWord = l0;
                } else {
                    if (isYear) {
                        store(y, DateSource::PunctuationExtraction);
                        result = true;
                        break;
                    }
                    continue;
                }
                if (Holds(NameMonths, " " + month + " ")) continue;
                const long d = Value(dayWord);
                if (d < 1) {
                    if (!isYear) continue;
                    store(y + "-" + month, DateSource::PunctuationExtraction);
                    result = true;
                    break;
                }
                if (d <= DateCalendar::DaysInMonth(Value(y), Value(month))) {
                    store(y + month + Pad2(d), DateSource::PunctuationExtraction);
                    result = true;
                    break;
                }
                continue;
            }
        } else if (c == 'B') {
            if (Mid(text, p + 1, 1) == "." || Mid(text, p, 4) == "BORN") break;
        } else if (c == 'D') {
            if (Mid(text, p + 1, 1) == "." || Mid(text, p, 4) == "DIED" || Mid(text, p, 5) == "DEATH") break;
        } else if (c == '[') {
            if (kind == 1) continue;
            const long close = InStr(text, "]", p);
            if (!close) continue;
            std::string y = LastWord(TrimBlanks(Mid(text, p + 1, close - p - 1)));
            if (!IsFourDigitYear(record, y)) continue;
            std::string r, separator;
            int ambiguity = 0;
            ReadDayMonthYear(record, y, y, text, r, ambiguity, separator);
            if (r.empty()) continue;
            if (store(r, source)) last().Ambiguity = ambiguity;
            result = true;
            break;
        } else if (c == ';') {
            break;
        } else if ((c == '-' || c == '/') && IsDigit(text[static_cast<size_t>(p - 2)]) &&
                   IsDigit(text[static_cast<size_t>(p)])) {
            std::string b = Norm(record, Left(text, p - 1));
            const std::string n1 = TakeLastWord(b);
            std::string month;
            if (!b.empty() && monthWord(LastWord(b), month, " 19, 2015")) {
                // A month name before the day (MAY 5-1920): no day or month is taken from
                // this shape, so nothing is stored.
                break;
            }
            std::string after = Norm(record, Mid(text, p + 1));
            const std::string n2 = TakeFirstWord(after);
            std::string y = TakeFirstWord(after);
            if (y.size() == 2) {
                y = ExpandTwoDigitYear(y);
                supplied = true;
            } else if (y.size() != 4) {
                p += 8;
                continue;
            }
            const long bv = Value(n1), av = Value(n2);
            if (bv >= 0 && bv <= 12) {
                const int ambiguity = av > 12 ? 2 : av == bv ? 0 : -1;
                if (bv < 1 || av < 1 || av > DateCalendar::DaysInMonth(Value(y), bv)) break;
                if (store(y + Pad2(bv) + Pad2(av), DateSource::PunctuationExtraction)) {
                    DateCandidate& cand = last();
                    cand.Ambiguity = ambiguity;
                    cand.SuppliedCentury = supplied;
                    if (ambiguity == -1) {
                        cand.AmbiguousNumber1 = static_cast<int>(bv);
                        cand.AmbiguousNumber2 = static_cast<int>(av);
                    }
                }
                result = true;
                break;
            }
            if (store(y, DateSource::PunctuationExtraction)) {
                last().Ambiguity = 0;
                last().SuppliedCentury = supplied;
            }
            result = true;
            break;
        }
    }
    return newspaper();
}

// Sort keys of heading fields and subfields: compared as plain texts they file headings
// in catalogue order, dates of a name and chronological subdivisions in time order
// (earlier eras first; among periods that start together the one that ends later first).

#include <string>

#include "record/cataloguing/sorting_forms.h"

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

bool IsNonZeroDigit(char c) { return c >= '1' && c <= '9'; }
bool StartsWithDigit(const std::string& text) { return !text.empty() && IsDigit(text[0]); }

// The leading number of a text, blanks before it passed over.
long NumericValue(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    return LeadingDigitsValue(text.substr(at));
}

// The number as its last `width` digits, zeros in front.
std::string Digits(long value, size_t width) {
    const std::string text = std::string(width, '0') + std::to_string(value);
    return text.substr(text.size() - width);
}

std::string OnlyDigits(const std::string& text) {
    std::string out;
    for (char c : text)
        if (IsDigit(c)) out += c;
    return out;
}

std::string ZeroPadded(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

// The first of `forms` found decides the flag; a comma before it is taken away.
bool FindEra(std::string& text, const std::vector<std::string>& forms) {
    for (const std::string& form : forms) {
        if (!Contains(text, form)) continue;
        size_t at = text.find(", " + form);
        if (at != std::string::npos) {
            text.erase(at, 1);
        } else if ((at = text.find("," + form)) != std::string::npos) {
            text[at] = ' ';
        }
        return true;
    }
    return false;
}

struct MonthRow {
    const char* letters;
    const char* number;
    const char* rest;
};
const MonthRow kMonths[] = {{"JAN", "01", "UARY"}, {"FEB", "02", "RUARY"}, {"MAR", "03", "CH"},  {"APR", "04", "IL"},
                            {"MAY", "05", ""},     {"JUN", "06", "E"},     {"JUL", "07", "Y"},   {"AUG", "08", "UST"},
                            {"SEP", "09", "TEMBER"}, {"OCT", "10", "OBER"}, {"NOV", "11", "EMBER"}, {"DEC", "12", "EMBER"}};

void NormalizeEraDesignation(std::string& text, bool& beforeChrist, bool& annoDomini) {
    beforeChrist = FindEra(text, {"B.C.", "B. C."});
    if (!beforeChrist && Contains(text, " BC")) {
        beforeChrist = true;
        const size_t at = text.find(", BC");
        if (at != std::string::npos) text.erase(at, 1);
    }
    annoDomini = FindEra(text, {"C.E.", "C. E.", "A.D.", "A. D."});
    // "100-50 B.C." is a range within B.C.: both flags.
    if (beforeChrist && !annoDomini && Contains(text, "-") && Contains(text, "B.C.") && !Contains(text, "B. C."))
        annoDomini = true;
}

std::string StripDateQualifiers(const Utf8MarcRecordClass& record, const std::string& dateText) {
    std::string text = dateText;
    for (const char* era : {"B.C.E.", "B. C. E.", "BCE", "B.C.", "B. C.", "C.E.", "C. E.", "A.D.", "A. D.", " AD"})
        text = record.ReplaceCharacters(text, era, " ", false);
    if (StartsWith(text, "CA.")) text = TrimBlanks(text.substr(3));
    for (const char* qualifier : {" CA.", "CA. ", " APPROXIMATELY", " ACTIVE", "ACTIVE ", " FL.", "FL. "})
        text = record.ReplaceCharacters(text, qualifier, " ", false);
    std::string out;
    for (char c : text)
        if (std::string("()[]{}").find(c) == std::string::npos) out += c;
    if (!out.empty() && (out.back() == ',' || out.back() == '.')) out = TrimBlanks(out.substr(0, out.size() - 1));
    return TrimBlanks(record.RemoveRepeatedCharacters(out, " "));
}

}  // namespace

std::string SfdSortingFormDExtension(const Utf8MarcRecordClass& record, const std::string& monthAndDay) {
    if (monthAndDay.empty()) return std::string();
    std::string month = monthAndDay, day = "00";
    const size_t blank = monthAndDay.find(' ');
    if (blank != std::string::npos) {
        month = monthAndDay.substr(0, blank);
        day = monthAndDay.substr(blank + 1);
    }
    const std::string letters = record.NormString(month, true, "V").substr(0, 3);
    std::string number = "00";
    for (const MonthRow& row : kMonths)
        if (letters == row.letters) number = row.number;
    return number + Digits(NumericValue(day), 2);
}

std::string SfdSortingFormD(const Utf8MarcRecordClass& record, const std::string& sfdText) {
    auto norm = [&record](const std::string& text) { return record.NormString(text, true, "V"); };
    std::string t = SafeUCase(record.Utf8Mode(), sfdText, &record.CharObject());
    bool bc = false, ad = false;
    NormalizeEraDesignation(t, bc, ad);
    std::string s = StripDateQualifiers(record, t);

    const size_t lastBlank = s.rfind(' ');
    if (lastBlank != std::string::npos) {
        const std::string word = norm(s.substr(lastBlank + 1));
        if (word == "CENT" || word == "CENTURY" || word == "CENTURIES") {
            s = TrimBlanks(s.substr(0, lastBlank));
            const size_t hyphen = s.find('-');
            const long n1 = NumericValue(hyphen == std::string::npos ? s : s.substr(0, hyphen));
            const long n2 = hyphen == std::string::npos ? n1 : NumericValue(TrimBlanks(s.substr(hyphen + 1)));
            s = Digits((n1 - 1) * 100, 4) + "-" + Digits((n2 - 1) * 100 + 99, 4);
        }
    }
    std::string a, b;
    const size_t hyphen = s.find('-');
    if (hyphen != std::string::npos) {
        a = norm(s.substr(0, hyphen));
        b = norm(s.substr(hyphen + 1));
    } else {
        a = norm(s);
        b = s;
    }
    if (a.empty()) a = b;
    std::string extension[2];
    std::string* parts[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        std::string& part = *parts[i];
        while (!part.empty() && !IsDigit(part[0])) part = TrimBlanks(part.substr(1));
        if (part.empty()) part = "0000";
        if (part.size() > 4) {
            extension[i] = SfdSortingFormDExtension(record, TrimBlanks(part.substr(4)));
            if (extension[i].empty()) extension[i] = "00";
            part = part.substr(0, 4);
        } else {
            extension[i] = "00";
        }
        part = ZeroPadded(OnlyDigits(part), 4);
    }
    std::string marker = "D";
    if (bc) {
        a = NumericValue(a) == 0 ? "000099998" : "0000" + Digits(99999 - NumericValue(a), 5);
        if (ad) {
            b = Digits(9999 - NumericValue(b), 4);
            marker = "C";
        } else {
            b = ZeroPadded(b, 8);
        }
    } else {
        if (a == "0000") a = "0001";
        b = Digits(9999 - NumericValue(b), 4);
    }
    return a + extension[0] + marker + b + extension[1];
}

namespace {

bool MonthNameToNumber(const Utf8MarcRecordClass& record, const std::string& text, std::string& number) {
    number.clear();
    const std::string letters = text.substr(0, 3);
    for (const MonthRow& row : kMonths) {
        if (letters != row.letters) continue;
        number = row.number;
        const std::string full = std::string(row.letters) + row.rest + " ";
        const std::string n = record.NormString(text, true, "V");
        if (n + " " == full) return true;
        const std::string x = n + row.rest + " ";
        const long differ = CLCL(record.Utf8Mode(), x, full);
        if (differ == 0 || (differ > 0 && static_cast<size_t>(differ) <= x.size() && x[static_cast<size_t>(differ - 1)] == ' '))
            return true;
        number.clear();
        return false;
    }
    return false;
}

bool NonZeroDigitAfter(const std::string& text, long position) {
    if (position <= 0) return false;
    const size_t at = static_cast<size_t>(position + 4 - 1);
    return at >= text.size() || IsNonZeroDigit(text[at]);
}

int CenturyDateSortForm(const Utf8MarcRecordClass& record, std::string& s, long lastBlank, bool& bc, bool& ad) {
    auto norm = [&record](const std::string& text) { return record.NormString(text, true, "V"); };
    auto openStart = [&]() {
        if (!bc) ad = true;
        bc = true;
        return 2;
    };
    auto single = [&](long n) {
        const long c = n - 1;
        if (!bc)
            s = c == 0 ? std::string("0001-0099") : Digits(c * 100, 4) + "-" + Digits(c * 100 + 99, 4);
        else
            s = c == 0 ? std::string("0099-0001") : Digits(c * 100 + 99, 4) + "-" + Digits(c * 100, 4);
        return 2;
    };
    auto range = [&](size_t hyphen) {
        s = TrimBlanks(s.substr(0, hyphen)) + "-" + TrimBlanks(s.substr(hyphen + 1));
        const size_t f = s.rfind('-');
        const long c1 = NumericValue(s.substr(0, f)) - 1;
        const long c2 = NumericValue(s.substr(f + 1)) - 1;
        if (bc && ad)
            s = "0000" + Digits(c1 * 100 + 99, 4) + "C" + Digits(c2 * 100, 4);
        else if (bc)
            s = "0000" + Digits(c1 * 100 + 99, 4) + "D0000" + (c2 == 0 ? std::string("0001") : Digits(c2 * 100, 4));
        else
            s = (c1 == 0 ? std::string("0001") : Digits(c1 * 100, 4)) + "D" + Digits(9999 - (c2 * 100 + 99), 4);
        return 1;
    };

    const std::string w = norm(Mid(s, lastBlank + 1, 4));
    if (w == "CENT" && Mid(s, lastBlank + 1, 9) != "CENTURIES" && !Contains(s, " AND ")) {
        s = TrimBlanks(Left(s, lastBlank - 1));
        size_t f = s.rfind('-');
        if (f != std::string::npos) {
            std::string p = TrimBlanks(s.substr(0, f));
            size_t start = std::string::npos;
            for (size_t i = 0; i < p.size(); ++i)
                if (IsNonZeroDigit(p[i]) && (i == 0 || p[i - 1] == ' ')) {
                    start = i;
                    break;
                }
            if (start != std::string::npos) {
                p = p.substr(start, p.find(' ', start) == std::string::npos ? std::string::npos : p.find(' ', start) - start);
                s = p + s.substr(f);
            } else if (Contains(p, " ")) {
                s = p.substr(0, p.find(' ')) + s.substr(f);
            }
            f = s.rfind('-');
        }
        const size_t blank = s.rfind(' ');
        if (f != std::string::npos && (blank == std::string::npos || blank < f)) return range(f);
        const std::string after = blank == std::string::npos ? std::string() : s.substr(blank + 1);
        return single(!after.empty() && IsNonZeroDigit(after[0]) ? NumericValue(after) : NumericValue(s));
    }
    if (w == "CENT") {
        s = TrimBlanks(Left(s, lastBlank - 1));
        long at;
        if ((at = InStrRev(s, " AND ")) > 0)
            s = TrimBlanks(Left(s, at - 1)) + "-" + TrimBlanks(Mid(s, at + 5));
        else if ((at = InStrRev(s, " & ")) > 0)
            s = TrimBlanks(Left(s, at - 1)) + "-" + TrimBlanks(Mid(s, at + 3));
        else if ((at = InStrRev(s, " TO ")) > 0 && NonZeroDigitAfter(s, at))
            s = TrimBlanks(Left(s, at - 1)) + "-" + TrimBlanks(Mid(s, at + 4));
        else if ((at = InStrRev(s, "-")) > 0)
            s = TrimBlanks(Left(s, at - 1)) + "-" + TrimBlanks(Mid(s, at + 1));
        if (Contains(s, " ")) s = TrimBlanks(s.substr(s.rfind(' ') + 1));
        if (Contains(s, "-")) return range(s.find('-'));
        if (!s.empty() && IsNonZeroDigit(s[0])) return single(NumericValue(s));
        return 1;
    }
    if (StartsWith(s, "EARLY ")) {
        const long p = InStr(s, " TO ");
        if (!NonZeroDigitAfter(s, p)) return 0;
        s = "9999-" + TrimBlanks(Mid(s, p + 3));
        return openStart();
    }
    if (StartsWith(s, "ANCIENT TO ")) {
        s = "9999-" + TrimBlanks(Mid(s, 12));
        return openStart();
    }
    if (StartsWith(s, "BEFORE ")) {
        s = "9999-" + TrimBlanks(Mid(s, 8));
        return openStart();
    }
    if (StartsWith(s, "TO ") && NonZeroDigitAfter(" " + s, 1)) {
        s = "9999-" + TrimBlanks(Mid(s, 4));
        return openStart();
    }
    const long p = InStr(s, " TO ");
    if (!NonZeroDigitAfter(s, p)) return 0;
    const size_t digit = s.find_first_of("0123456789");
    if (digit != std::string::npos && static_cast<long>(digit) < p - 1) {
        s = TrimBlanks(Mid(s, static_cast<long>(digit) + 1, p - 1 - static_cast<long>(digit))) + "-" +
            TrimBlanks(Mid(s, p + 3));
        return 2;
    }
    std::string end = TrimBlanks(Mid(s, p + 3));
    end = end.substr(0, end.find(' '));
    s = "9999-" + end;
    return openStart();
}

}  // namespace

std::string SfdSortingFormY(const Utf8MarcRecordClass& record, const std::string& sfdText) {
    auto norm = [&record](const std::string& text) { return record.NormString(text, true, "V"); };
    std::string t = SafeUCase(record.Utf8Mode(), sfdText, &record.CharObject());
    bool bc = false, ad = false;
    NormalizeEraDesignation(t, bc, ad);
    std::string md;

    if (!t.empty() && t.back() == ')' && Contains(t, " (")) {
        const long c = InStrRev(t, " (");
        // The qualifier is read from the text passed in, which is the current subfield's.
        std::string p = norm(Mid(sfdText, c + 2));
        if (!StartsWithDigit(p)) {
            if (MonthNameToNumber(record, p, md) && Contains(p, " ")) {
                p = TrimBlanks(p.substr(p.find(' ') + 1));
                md += Digits(NumericValue(p.substr(0, p.find(' '))), 2);
            }
            t = Left(t, c - 1);
        }
    }
    const size_t open = t.rfind('(');
    if (open != std::string::npos && open + 1 < t.size() && IsNonZeroDigit(t[open + 1]))
        t = TrimBlanks(t.substr(0, open)) + ", " + TrimBlanks(t.substr(open + 1));

    std::string s = StripDateQualifiers(record, t);
    const std::string s0 = s;
    bool keyed = false;  // S is now to be keyed (step 7)
    if (!Contains(s, " ")) {
        if (StartsWith(s, "-")) {
            if (!bc) ad = true;
            bc = true;
            s = "0000" + s;
        } else if (!StartsWithDigit(s)) {
            return norm(t);
        }
        keyed = true;
    } else {
        const int result = CenturyDateSortForm(record, s, InStrRev(s, " "), bc, ad);
        if (result == 1) return s;
        if (result == 2) keyed = true;
    }
    if (!keyed) {
        s = s0;
        if (StartsWithDigit(s)) keyed = true;
    }
    if (!keyed) {
        // A date inside a phrase: after a comma, after OF or DE, a month, or TO.
        for (size_t i = s.size(); i-- > 0 && !keyed;) {
            if (s[i] != ',') continue;
            const std::string after = TrimBlanks(s.substr(i + 1));
            if (StartsWithDigit(after)) {
                s = TrimBlanks(s.substr(std::min(s.size(), i + 2)));
                keyed = true;
            } else if (MonthNameToNumber(record, after, md)) {
                std::string p = after;
                keyed = true;
                if (!Contains(p, " ")) break;
                p = TrimBlanks(p.substr(p.find(' ') + 1));
                if (!Contains(p, " ")) {
                    s = p;
                } else {
                    const size_t blank = p.find(' ');
                    md += Digits(NumericValue(TrimBlanks(p.substr(0, blank))), 2);
                    const std::string rest = p.substr(blank + 1);
                    s = !rest.empty() && IsNonZeroDigit(rest[0]) ? rest : p;
                }
            }
        }
    }
    if (!keyed) {
        for (const char* word : {" OF ", " DE "}) {
            const long at = InStrRev(s, word);
            if (at == 0) continue;
            const std::string after = TrimBlanks(Mid(s, at + 4));
            if (StartsWithDigit(after)) {
                s = after;
                keyed = true;
                break;
            }
        }
    }
    if (!keyed) {
        if (MonthNameToNumber(record, s, md) && Contains(s, " ")) {
            s = TrimBlanks(s.substr(s.find(' ') + 1));
            if (s.size() > 3 && IsNonZeroDigit(s[0]) && IsDigit(s[1]) && IsDigit(s[2]) && IsDigit(s[3]))
                keyed = true;
        }
        if (!keyed) md.clear();
    }
    if (!keyed) {
        const long to = InStr(s, " TO ");
        if (to > 0 && NonZeroDigitAfter(s, to)) {
            s = TrimBlanks(Mid(s, to + 4));
        } else {
            return norm(s0);
        }
    }

    std::string a, b;
    const size_t hyphen = s.find('-');
    if (hyphen != std::string::npos) {
        a = norm(s.substr(0, hyphen));
        b = norm(s.substr(hyphen + 1));
        if (b.empty()) b = "9999";
    } else {
        a = b = norm(s);
    }
    if (Contains(a, " ")) {
        const size_t blank = a.find(' ');
        const std::string after = a.substr(blank + 1);
        if (MonthNameToNumber(record, after, md)) {
            const std::string p = TrimBlanks(after);
            a = a.substr(0, blank);
            if (Contains(p, " ")) md += Digits(NumericValue(TrimBlanks(p.substr(p.find(' ') + 1))), 2);
        }
    }
    a = ZeroPadded(OnlyDigits(a), 4);
    b = OnlyDigits(b);
    b = b.size() > 4 ? b.substr(0, 4) : ZeroPadded(b, 4);
    std::string marker = "D";
    if (bc) {
        a = "0000" + Digits(9999 - NumericValue(a), 4);
        if (ad) {
            b = Digits(9999 - NumericValue(b), 4);
            marker = "C";
        } else {
            b = "0000" + b;
        }
    } else {
        b = Digits(9999 - NumericValue(b), 4);
    }
    return a + (md.empty() ? std::string() : "E" + md) + marker + b;
}

std::string SfdSortingForm(Utf8MarcRecordClass& record, bool subfieldComesFromPersonalNameHeading) {
    if (!record.HasCurrentSubfield() || record.SfdAtTop()) return std::string();
    const std::string code = record.SfdCode();
    if (code == "a") {
        std::string naco = record.SfdNormNaco();
        const size_t comma = naco.find(", ");
        if (subfieldComesFromPersonalNameHeading && comma != std::string::npos)
            return RemoveSpaces(naco.substr(0, comma)) + naco.substr(comma);
        const std::string text = record.SfdText();
        const size_t open = text.find('(');
        if (open != std::string::npos)
            return record.NormString(text.substr(0, open), true, "V") + " (" +
                   record.NormString(text.substr(open + 1), true, "V");
        return naco;
    }
    if (code == "d") return SfdSortingFormD(record, record.SfdText());
    if (code == "y") return SfdSortingFormY(record, record.SfdText());
    return record.SfdNormNaco();
}

std::string FldSortingForm(Utf8MarcRecordClass& record, bool includeRedundantSubfieldC) {
    if (!record.HasCurrentField()) return std::string();
    const int savedSubfield = record.SfdPointer();
    const std::string codes = record.ListSubfieldsForNormalization(record.MarcRecordFormat(), record.FldTag());
    const std::string tag = record.FldTag();
    const bool personal = tag.size() == 3 && tag.compare(1, 2, "00") == 0;
    auto fieldHas = [&record](const char* code) {
        const int at = record.SfdPointer();
        const bool found = record.SfdFindFirst(code, "");
        record.SetSfdPointer(at);
        return found;
    };
    std::string key, heldQ, heldC;
    bool more = record.SfdMoveFirst(true);
    do {
        const std::string code = record.HasCurrentSubfield() ? record.SfdCode() : std::string();
        if (codes.find(code) == std::string::npos) continue;
        const char c = code.empty() ? '\0' : code[0];
        if (c == 'a') {
            key += " $a" + SfdSortingForm(record, personal);
        } else if (c == 'd') {
            key += " $d" + SfdSortingForm(record, personal);
            if (!heldQ.empty()) key += " $q" + heldQ;
            heldQ.clear();
            if (includeRedundantSubfieldC && !heldC.empty()) key += " $c" + heldC;
            heldC.clear();
        } else if (c == 'q' && !personal) {
            key += " $q" + SfdSortingForm(record, false);
        } else if (c == 'q') {
            if (fieldHas("d"))
                heldQ = SfdSortingForm(record, personal);
            else
                key += "  $q" + SfdSortingForm(record, personal);
        } else if (c == 'k') {
            key += (Contains(key, "$t") || Contains(key, "  ") ? " $k" : "  $k") + SfdSortingForm(record, personal);
        } else if (c == 'c' && personal && fieldHas("d")) {
            heldC = record.SfdNorm();
        } else if (c == 'c') {
            key += "  $c" + SfdSortingForm(record, personal);
        } else if (c == 't') {
            key += "  $t" + SfdSortingForm(record, personal);
        } else {
            key += " $" + code + SfdSortingForm(record, personal);
        }
    } while (more && (more = record.SfdMoveNext(true)));
    record.SetSfdPointer(savedSubfield);
    return TrimBlanks(key);
}

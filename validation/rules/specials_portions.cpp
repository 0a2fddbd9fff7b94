// Specials that compare field portions (38, 39), change or replace in a subfield (40, 43),
// look for a text in a range of tags (41) and compare the 26X date with the 008 (42); and
// the 1XX agreement routines.

#include "chars/utf8_char.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/rules/rule_engine.h"
#include "validation/rules/rule_text.h"
#include "validation/table_text.h"

namespace {

// Operators of 38 and 39 with their codes 1 to 6; 0 for none.
int OperatorCode(const std::string& op) {
    // The place in the list gives the code, from 1 up. Code 0 must stay free because
    // SpecialCompareB keeps the code in MatchSpecDigestion, where 0 means not yet parsed.
    static const char* const kOps[] = {"=", "<", "<=", ">", ">=", "<>"};
    for (int i = 0; i < 6; ++i)
        if (op == kOps[i]) return i + 1;
    return 0;
}

bool Holds(const std::string& left, const std::string& right, int code) {
    // Texts are compared octet by octet, not as numbers, so "9" is greater than "10". Portions of
    // equal width, such as two years, compare as expected.
    const int c = left.compare(right);
    switch (code) {
        case 1: return c == 0;
        case 2: return c < 0;
        case 3: return c <= 0;
        case 4: return c > 0;
        case 5: return c >= 0;
        default: return c != 0;
    }
}

// tag "/" n or n-m (0-based) into tag, 1-based start and length; false when malformed.
bool ParsePortion(const std::string& portion, bool boundDash, std::string& tag, long& start, long& length) {
    if (portion.size() < 5 || portion[3] != '/') return false;
    tag = portion.substr(0, 3);
    const std::string p = portion.substr(4);
    const long dash = InStr(p, "-");
    if (dash > 0) {
        // With boundDash set, at most two characters may stand before the hyphen.
        if (boundDash && dash > 3) return false;
        const long n = LeadingSignedNumber(Left(p, dash - 1)), m = LeadingSignedNumber(Mid(p, dash + 1));
        // "008/07-10" gives start 8 and length 4, since positions in the parameter count from 0
        // and Mid counts from 1. A range that runs backwards, such as 10-07, gives a length below
        // 1 and is refused at the end.
        start = n + 1;
        length = m - n + 1;
    } else {
        start = LeadingSignedNumber(p) + 1;
        length = 1;
    }
    return length >= 1 && start >= 1;
}

}  // namespace

// The text of the first involved entry of the tag, else of the record's first field that
// fits the tag; a data field loses its first delimiter and code and is trimmed.
static std::string PortionOf(RuleEngine& e, Utf8MarcRecordClass& record, const std::string& tag, long start,
                             long length) {
    std::string text;
    bool found = false;
    for (int i = 1; i <= e.FieldsInvolvedCount && !found; ++i)
        if (e.aFieldsInvolved[static_cast<size_t>(i)].Tag == tag) {
            text = e.aFieldsInvolved[static_cast<size_t>(i)].FieldText;
            found = true;
        }
    // The record is searched only when no involved entry has the tag; an involved entry with empty
    // text gives an empty portion. Involved tags must be equal, while tags of the record are
    // matched as a pattern.
    if (!found)
        for (const FieldView field : record.Fields())
            if (TagFitsPattern(field.Tag(), tag)) {
                text = FieldTextOf(field);
                break;
            }
    if (text.empty()) return "";
    // In a data field, positions count from the first character after the first subfield code and
    // any leading blanks. Later delimiters and codes in the field still count as characters.
    if (text[0] == kDelimiter) text = TrimBlanks(Mid(text, 3));
    return Mid(text, start, length);
}

// A parameter such as "008/07-10,008/11-14,<=" compares two portions of the record. TestResult
// becomes 3 when the comparison holds and 4 when it does not; if either portion is empty it keeps
// the value it had.
void RuleEngine::SpecialCompareA(Utf8MarcRecordClass& record) {
    if (MatchSpecDigestion < 0) return;
    const std::string& p = MatchSpecCode;
    const long c1 = InStr(p, ",");
    if (c1 == 0) return BadParameter("expected two field portions and a comparison, joined by \",\"");
    const std::string rest = Mid(p, c1 + 1);
    const long c2 = InStr(rest, ",");
    if (c2 == 0) return BadParameter("expected two field portions and a comparison, joined by \",\"");
    std::string tag1, tag2;
    long s1 = 0, l1 = 0, s2 = 0, l2 = 0;
    if (!ParsePortion(Left(p, c1 - 1), true, tag1, s1, l1) || !ParsePortion(Left(rest, c2 - 1), true, tag2, s2, l2))
        return BadParameter("a field portion is a tag, \"/\" and a position or a range of positions");
    const int op = OperatorCode(Mid(rest, c2 + 1));
    if (op == 0) return BadParameter("the comparison must be =, <, <=, >, >= or <>");
    const std::string v1 = PortionOf(*this, record, tag1, s1, l1);
    if (v1.empty()) return;
    const std::string v2 = PortionOf(*this, record, tag2, s2, l2);
    if (v2.empty()) return;
    TestResult = Holds(v1, v2, op) ? 3 : 4;
}

// Here a portion is compared with a fixed value, as in "008/06,=,s". The operator is parsed once
// and kept in MatchSpecDigestion; the portion and the value are read from the parameter on every
// call.
void RuleEngine::SpecialCompareB(Utf8MarcRecordClass& record) {
    if (MatchSpecDigestion < 0) return;
    const std::string& p = MatchSpecCode;
    const long c1 = InStr(p, ",");
    if (c1 == 0) return BadParameter("expected a field portion, a comparison and a value, joined by \",\"");
    std::string tag;
    long start = 0, length = 0;
    if (!ParsePortion(Left(p, c1 - 1), false, tag, start, length))
        return BadParameter("a field portion is a tag, \"/\" and a position or a range of positions");
    const std::string rest = Mid(p, c1 + 1);
    const long c2 = InStr(rest, ",");
    if (c2 == 0) return BadParameter("expected a field portion, a comparison and a value, joined by \",\"");
    if (MatchSpecDigestion == 0) {
        const int op = OperatorCode(Left(rest, c2 - 1));
        if (op == 0) return BadParameter("the comparison must be =, <, <=, >, >= or <>");
        MatchSpecDigestion = static_cast<int16_t>(op);
    }
    // The value is everything after the second comma, so it may itself contain commas.
    const std::string value = Mid(rest, c2 + 1);
    const std::string portion = PortionOf(*this, record, tag, start, length);
    if (portion.empty()) return;
    TestResult = Holds(portion, value, MatchSpecDigestion) ? 3 : 4;
}

void RuleEngine::SpecialChangeField(bool force) {
    if (MatchSpecDigestion < 0) return;
    const std::string& p = MatchSpecCode;
    if (MatchSpecDigestion == 0) {
        // The length test protects the fixed positions and asks for at least one character of new
        // text after the second code.
        if (p.size() < 10 || p[3] != ',' || p[6] != ',' || p[4] != '|' || p[7] != '|')
            return BadParameter("expected TTT,|c,|d followed by the new text");
        MatchSpecDigestion = 1;
    } else if (MatchSpecDigestion != 1) {
        return;
    }
    const std::string tag = p.substr(0, 3);
    // The bars of the parameter stand for the real delimiter, so both markers are rebuilt with it
    // before the field is searched.
    const std::string oldMarker{kDelimiter, p[5]};
    const std::string newSubfield = std::string(1, kDelimiter) + p.substr(8);
    if (tag.starts_with("00")) return;
    int entry = 0;
    for (int i = 1; i <= FieldsInvolvedCount && entry == 0; ++i)
        if (aFieldsInvolved[static_cast<size_t>(i)].Tag == tag) entry = i;
    if (entry == 0) return;
    FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(entry)];
    // The first subfield with the old code is the one changed; later ones with the same code stay.
    // In a test, finding one is enough for TestResult 4.
    const size_t at = f.FieldText.find(oldMarker);
    if (at == std::string::npos) return;
    if (!force) {
        TestResult = 4;
        return;
    }
    const std::string before = f.FieldText.substr(0, at);
    const size_t next = f.FieldText.find(kDelimiter, at + 2);
    const std::string after = next == std::string::npos ? std::string() : f.FieldText.substr(next);
    // With equal codes the subfield is replaced where it stands. With different codes the old one
    // is taken out and the new one goes to the end: "650,|x,|vMaps" turns |aParis|xMaps|zFrance
    // into |aParis|zFrance|vMaps.
    const std::string text = newSubfield.substr(0, 2) == oldMarker ? before + newSubfield + after
                                                                   : before + after + newSubfield;
    // If the field already reads this way, it is not marked as changed and no message is left.
    if (text == f.FieldText) return;
    f.FieldText = text;
    f.ChangeState = 1;
    ChangeLine(tag, tag + " field changed");
}

void RuleEngine::SpecialTextInTagRange(Utf8MarcRecordClass& record) {
    // Result 4 stands unless a field below contains the text; the first such field sets 3 and ends
    // the search.
    TestResult = 4;
    if (MatchSpecDigestion < 0) return;
    const std::string& p = MatchSpecCode;
    const long comma = InStr(p, ",");
    if (comma == 0) return BadParameter("expected a range of tags, \",\" and the text");
    const std::string range = Left(p, comma - 1);
    std::string search = Mid(p, comma + 1);
    std::string low, high;
    if (range.size() == 3) {
        low = high = range;
        // An X in the second or third place opens that digit: 6XX runs from 600 to 699, 65X from
        // 650 to 659. Both ends of a range are included.
        for (size_t i = 1; i < 3; ++i)
            if (range[i] == 'X') {
                low[i] = '0';
                high[i] = '9';
            }
    } else if (range.size() == 7 && range[3] == '-') {
        low = range.substr(0, 3);
        high = range.substr(4, 3);
    } else {
        return BadParameter("a range of tags is a mask such as 6XX or two tags joined by \"-\"");
    }
    Utf8MarcRecordClass& norm = v_.WorkingRecord1();
    const bool normalized = search.starts_with("{");
    // A leading brace asks for a normalized search. The search text and each field must go through
    // NormString with the same arguments, or they could not be compared.
    if (normalized) search = TrimBlanks(norm.NormString(search, true, "V"));
    // An underscore stands for a blank. It is replaced after the trimming, so a blank at either
    // end of the search text survives.
    for (char& c : search)
        if (c == '_') c = ' ';
    if (search.starts_with("U+")) {
        std::string chars;
        Utf8CharClass& ch = v_.CharObject();
        size_t at = 2;
        // "U+00E9U+0301" is cut at each "U+" into "00E9" and "0301", and the two characters are
        // joined. The start position 2 passes over the first "U+"; empty pieces are skipped.
        while (at <= search.size()) {
            const size_t next = search.find("U+", at);
            const std::string hex = search.substr(at, next == std::string::npos ? std::string::npos : next - at);
            if (!hex.empty()) {
                ch.SetUcsHex(hex);
                chars += ch.Utf8Char();
            }
            if (next == std::string::npos) break;
            at = next + 2;
        }
        search = chars;
    }
    for (const FieldView field : record.Fields()) {
        const std::string tag(field.Tag());
        if (tag < low || tag > high) continue;
        std::string text = FieldTextOf(field);
        if (normalized) {
            std::string blanked;
            for (size_t i = 0; i < text.size(); ++i) {
                // Each delimiter and the code after it become one blank, so codes do not run into
                // the words and words of neighbouring subfields stay apart.
                if (text[i] == kDelimiter) {
                    blanked += ' ';
                    ++i;
                } else {
                    blanked += text[i];
                }
            }
            text = TrimBlanks(norm.NormString(blanked, true, "V"));
        }
        // An empty search text is met by any field in the range that has text.
        if (search.empty() ? !text.empty() : text.find(search) != std::string::npos) {
            TestResult = 3;
            return;
        }
    }
}

void RuleEngine::Special26xDateVs008(Utf8MarcRecordClass& record) {
    TestResult = 3;
    for (const FieldView field : record.FindFields("260 264")) {
        for (const SubfieldView sub : field.Subfields()) {
            if (sub.Code != "c") continue;
            std::string text(sub.Text);
            const size_t first = text.find_first_of("12");
            // A $c without 1 or 2 has no year to compare; the break leaves this field and goes on
            // to the next one.
            if (first == std::string::npos) break;
            // The year starts at the first 1 or 2, and characters in it that are not digits count
            // as 0: "c1998" gives 1998, and "[197-]" gives 1970, which must equal the text of the
            // 008.
            std::string date = text.substr(first, 4);
            for (char& c : date)
                if (c < '0' || c > '9') c = '0';
            const std::string fixed = record.Get008Value(7, 4);
            if (date != fixed) {
                ErrorLine("260", "First date in 26X $c (" + date + ") does not match date in 008/07-10 (" + fixed + ")");
                TestResult = 5;
            }
            // The first date found settles the result, so later subfields and fields are not
            // compared.
            return;
        }
    }
}

void RuleEngine::SpecialReplaceInSubfield(Utf8MarcRecordClass&, bool force) {
    if (MatchSpecDigestion < 0) return;
    const std::string& p = MatchSpecCode;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const std::string tail = p.size() > 6 ? p.substr(6) : std::string();
    if (MatchSpecDigestion == 0) {
        const bool codeOk = p.size() > 4 && ((p[4] >= 'a' && p[4] <= 'z') || digit(p[4]));
        const size_t comma = tail.find(',');
        if (p.size() < 8 || p[3] != '/' || p[5] != ',' || !digit(p[0]) || !digit(p[1]) || !digit(p[2]) || !codeOk ||
            comma == std::string::npos || comma == 0 || tail.substr(0, comma) == tail.substr(comma + 1))
            return BadParameter("expected TTT/s,search,replacement with two different texts");
        // The place of the comma plus one is stored, so that 0 still means not yet parsed:
        // "245/a,colour,color" has it at 6 in the tail and stores 7. The search text cannot
        // contain a comma, but the replacement can, and it may be empty.
        MatchSpecDigestion = static_cast<int16_t>(comma + 1);
    }
    const size_t comma = static_cast<size_t>(MatchSpecDigestion - 1);
    if (comma >= tail.size()) return;
    const std::string tag = p.substr(0, 3), marker{kDelimiter, p[4]};
    const std::string search = tail.substr(0, comma), replacement = tail.substr(comma + 1);
    int entry = 0;
    // The list is searched from its end, so the last involved entry with the tag is used.
    for (int i = FieldsInvolvedCount; i >= 1 && entry == 0; --i)
        if (aFieldsInvolved[static_cast<size_t>(i)].Tag == tag) entry = i;
    if (entry == 0) {
        // In a test, 3 means that the text was not found, here because the field is missing, and 4
        // that there is something to replace.
        if (!force) TestResult = 3;
        return;
    }
    FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(entry)];
    std::string text = f.FieldText;
    // Subfields are taken from last to first, so a replacement that changes the length does not
    // shift the ones still to be searched. The test for 0 keeps at - 1 from wrapping around.
    for (size_t at = text.rfind(marker); at != std::string::npos; at = at == 0 ? std::string::npos : text.rfind(marker, at - 1)) {
        // Each replacement is searched for after the text it put in, so a replacement
        // holding the search text ends after one pass over the subfield.
        size_t from = at;
        while (true) {
            // The end of the subfield is looked up again in each round because a replacement may
            // have moved it. It keeps a hit from reaching into the next subfield.
            const size_t next = text.find(kDelimiter, at + 1);
            const size_t end = next == std::string::npos ? text.size() : next;
            if (from >= end) break;
            const size_t hit = text.substr(from, end - from).find(search);
            if (hit == std::string::npos) break;
            if (!force) {
                TestResult = 4;
                return;
            }
            text.replace(from + hit, search.size(), replacement);
            from = from + hit + replacement.size();
        }
        if (at == 0) break;
    }
    if (!force) {
        TestResult = 3;
        return;
    }
    if (text != f.FieldText) {
        f.FieldText = text;
        f.ChangeState = 1;
        // A change made leaves its message, as every force change does.
        ChangeLine(tag, tag + " $" + marker.substr(1) + " \"" + search + "\" replaced by \"" + replacement + "\"");
    }
}

// --- 1XX agreement ---------------------------------------------------------------------------------

void RuleEngine::Find1xx(Utf8MarcRecordClass& record, std::string& tag, std::string& indicators, std::string& text) {
    // The three results are emptied first, so a record without a 1XX field gives empty strings;
    // CheckTagAgainst1xx takes an empty text as a missing 1XX.
    tag.clear();
    indicators.clear();
    text.clear();
    if (record.FldFindFirst("1", "")) record.FldLoadInfo(tag, indicators, text);
}

void RuleEngine::CheckTagAgainst1xx(const std::string& text1xx, const std::string& tag, const std::string& tag1xx) {
    if (text1xx.empty()) DllErrorMessageText = "Need 1XX for " + tag + "; no 1XX present";
    else if (Right(tag, 2) != Right(tag1xx, 2)) DllErrorMessageText = "Tag " + tag + " does not match tag " + tag1xx;
    else return;
    DllErrorMessageTag = tag;
    DllErrorMessageSeverityCode1 = 5;
    DllErrorMessageSeverityCode2 = 9;
}

// Special tests of positions and counts (1, 6, 14, 15) and of conference dates (54).

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/rules/rule_engine.h"
#include "validation/table_text.h"

namespace {

// Entries of aFieldsInvolved are numbered from 1, so 0 is free to mean that no entry has the tag.
// Of several entries with the same tag the lowest is taken.
int EntryWithTag(const RuleEngine& e, const std::string& tag) {
    for (int i = 1; i <= e.FieldsInvolvedCount; ++i)
        if (e.aFieldsInvolved[static_cast<size_t>(i)].Tag == tag) return i;
    return 0;
}

// TTT/NN[-MM],chars: the tag, the first and last position (0-based) and the set.
bool ReadPositionParameter(const std::string& code, std::string& tag, long& from, long& to, bool& range,
                           std::string& chars) {
    // The string helpers count from 1 and give 0 for "not found". For "008/18-21,abc" the comma is
    // at 10, head is "008/18-21" and chars is "abc". The split is at the first comma, so the set
    // itself may hold commas.
    const long comma = InStr(code, ",");
    if (comma == 0) return false;
    const std::string head = Left(code, comma - 1);
    chars = Mid(code, comma + 1);
    // Five characters are the least that hold a tag, the slash and one position; the size test
    // also guards the read of head[3].
    if (head.size() < 5 || head[3] != '/') return false;
    tag = Left(head, 3);
    const std::string positions = Mid(head, 5);
    const long dash = InStr(positions, "-");
    // Whether the range rises is left to the callers, because they treat its upper end
    // differently.
    range = dash > 0;
    from = LeadingSignedNumber(range ? Left(positions, dash - 1) : positions);
    // A single position becomes a range of one, from equal to to, so the callers need just one
    // loop.
    to = range ? LeadingSignedNumber(Mid(positions, dash + 1)) : from;
    return true;
}

// The numbers of op follow the order of kOps in SpecialFieldCountCompare; a change to one must be
// made in the other. The default branch serves index 5, "<>".
bool CompareCount(long count, int op, long n) {
    switch (op) {
        case 0: return count == n;
        case 1: return count < n;
        case 2: return count <= n;
        case 3: return count > n;
        case 4: return count >= n;
        default: return count != n;
    }
}

}  // namespace

// Gives 3 when the tested positions hold characters of the set and 4 at the first one that does
// not. If the field is not among those involved, TestResult keeps the value it had before the
// call.
void RuleEngine::SpecialFixedPositionInSet(Utf8MarcRecordClass&) {
    if (MatchSpecDigestion == -1) return;
    std::string tag, chars;
    long from = 0, to = 0;
    bool range = false;
    // Both ends count here, so "18-18" is refused: one position has to be written without a dash.
    if (!ReadPositionParameter(MatchSpecCode, tag, from, to, range, chars) || (range && (to <= from || to < 1)))
        return BadParameter("expected a tag, \"/\", a position or a rising range, \",\" and the characters allowed");
    MatchSpecDigestion = range ? 2 : 1;
    const int entry = EntryWithTag(*this, tag);
    if (entry == 0) return;
    const std::string& text = aFieldsInvolved[static_cast<size_t>(entry)].FieldText;
    for (long p = from; p <= to; ++p) {
        // A position beyond the end of the field is passed over, so a field too short to reach the
        // range ends with 3.
        if (p >= static_cast<long>(text.size())) continue;
        if (chars.find(text[static_cast<size_t>(p)]) == std::string::npos) {
            TestResult = 4;
            return;
        }
    }
    TestResult = 3;
}

// One hit is enough here, whereas SpecialFixedPositionInSet needs the set to cover the whole
// range. Tags that begin with "00" are tested by position, other tags by the content of one
// subfield.
void RuleEngine::SpecialSubfieldPositionTest(Utf8MarcRecordClass&) {
    if (MatchSpecDigestion == -1) return;
    std::string tag, chars;
    long from = 0, to = 0;
    bool range = false;
    if (!ReadPositionParameter(MatchSpecCode, tag, from, to, range, chars))
        return BadParameter("expected a tag, \"/\", a position, a range or a subfield code, \",\" and the characters");
    const bool control = tag.starts_with("00");
    if (!control) {
        MatchSpecDigestion = 11;
        // The tag, the slash, a one-character code and the comma fill six places, so in
        // "245/a,xyz" the set starts at the seventh.
        chars = Mid(MatchSpecCode, 7);
    } else if (range) {
        // The upper end of a range is exclusive in this test: "008/18-21" looks at 18, 19 and 20.
        // That is why to must exceed from by two at least, and why it is lowered by one before the
        // loop.
        if (to < from + 2 || to < 1) return BadParameter("the range must span at least two positions");
        MatchSpecDigestion = 2;
        to -= 1;
    } else {
        MatchSpecDigestion = 1;
    }
    const int entry = EntryWithTag(*this, tag);
    if (entry == 0) return;
    const std::string& text = aFieldsInvolved[static_cast<size_t>(entry)].FieldText;
    if (MatchSpecDigestion == 11) {
        const std::string code = std::string(1, kDelimiter) + Mid(MatchSpecCode, 5, 1);
        const size_t at = text.find(code);
        // Without the subfield there is nothing to judge, and TestResult stays as it was.
        if (at == std::string::npos) return;
        const size_t next = text.find(kDelimiter, at + 2);
        // The value runs from behind the delimiter and code to the next delimiter, or to the end
        // of the text when this is the last subfield.
        const std::string own = TrimBlanks(text.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2));
        TestResult = own.find_first_of(chars) != std::string::npos && !chars.empty() ? 3 : 4;
        return;
    }
    // A position past the end of the text holds no character of the set.
    for (long p = from; p <= to; ++p) {
        if (p < static_cast<long>(text.size()) && chars.find(text[static_cast<size_t>(p)]) != std::string::npos) {
            TestResult = 3;
            return;
        }
    }
    TestResult = 4;
}

// Counts whole fields, fields with a given indicator, or subfields, and compares the count with a
// number. "650,>=,2" asks for two or more 650 fields, "650/a*,=,3" for three $a over the 650
// fields of the record.
void RuleEngine::SpecialFieldCountCompare(Utf8MarcRecordClass& record) {
    if (MatchSpecDigestion == -1) return;
    const std::string& code = MatchSpecCode;
    const long comma1 = InStr(code, ",");
    const long comma2 = comma1 > 0 ? InStr(code, ",", comma1 + 1) : 0;
    if (comma2 == 0) return BadParameter("expected a field, \",\", a comparison and \",\" a number");
    const std::string first = Left(code, comma1 - 1);
    const std::string op = Mid(code, comma1 + 1, comma2 - comma1 - 1);
    // The number is read behind the last comma, while the comparison lies between the first two.
    const long n = LeadingSignedNumber(Mid(code, InStrRev(code, ",") + 1));
    static const char* const kOps[] = {"=", "<", "<=", ">", ">=", "<>"};
    int opIndex = -1;
    for (int i = 0; i < 6; ++i)
        if (op == kOps[i]) opIndex = i;
    if (opIndex < 0) return BadParameter("the comparison must be =, <, <=, >, >= or <>");
    int base = 0;
    bool allFields = false;
    std::string tag = UpperAscii(Left(first, 3)), codes;
    char indicatorNumber = 0, indicatorValue = 0;
    // The length of the field part selects its form: 3 a tag, 5 a tag and one code, 6 a code with
    // "*", 7 either an indicator test such as "650:1=0" or three codes such as "650/abc", and more
    // than 7 a longer code list.
    const size_t len = first.size();
    if (len == 3) {
        base = 1;
    } else if (len == 5 && first[3] == '/') {
        base = 11;
        codes = first.substr(4, 1);
    } else if (len == 6) {
        if (first[3] != '/' || first[5] != '*') return BadParameter("a six-character field part is a tag, \"/\", a code and \"*\"");
        base = 11;
        allFields = true;
        // This test has to precede the indicator branch, since both forms are seven characters
        // long and differ in the character after the tag.
        codes = first.substr(4, 1);
    } else if (len == 7 && first[3] == '/' && AllDigits(first.substr(0, 3))) {
        base = 11;
        codes = first.substr(4);
    } else if (len == 7) {
        if (first[3] != ':' || (first[4] != '1' && first[4] != '2') || first[5] != '=')
            return BadParameter("an indicator part is a tag, \":\", 1 or 2, \"=\" and a value");
        base = 21;
        indicatorNumber = first[4];
        indicatorValue = first[6];
    } else if (len > 4 && first[3] == '/' && AllDigits(first.substr(0, 3))) {
        base = 11;
        codes = first.substr(4);
    } else {
        return BadParameter("the field part is not a tag, a subfield list or an indicator test");
    }
    // The tens keep the kind of count and the units the comparison: "650/a,>=,2" gives 11 + 4 =
    // 15.
    MatchSpecDigestion = static_cast<int16_t>(base + opIndex);
    // Masks: "1XX" matches by its first character, "10X" by its first two.
    std::string pattern = tag;
    // "XX" is looked for first because "1XX" also ends in "X" and would otherwise be cut to "1X".
    if (pattern.ends_with("XX")) pattern = pattern.substr(0, 1);
    else if (pattern.ends_with("X")) pattern = pattern.substr(0, 2);
    long count = 0;
    if (base == 1 || base == 21) {
        for (const FieldView field : record.Fields()) {
            if (!TagFitsMask(field.Tag(), pattern)) continue;
            if (base == 21) {
                const std::string_view ind = indicatorNumber == '1' ? field.Ind1() : field.Ind2();
                // A field without that indicator is not counted; the test for empty must come
                // before ind[0] is read.
                if (ind.empty() || ind[0] != indicatorValue) continue;
            }
            ++count;
        }
    } else if (allFields) {
        for (const FieldView field : record.Fields()) {
            if (!TagFitsMask(field.Tag(), pattern)) continue;
            for (const SubfieldView sub : field.Subfields())
                if (codes.find(sub.Code) != std::string::npos) ++count;
        }
    } else {
        int entry = 0;
        // There is no break, so the last fitting entry is the one whose subfields are counted,
        // unlike EntryWithTag, which takes the first.
        for (int i = 1; i <= FieldsInvolvedCount; ++i)
            if (TagFitsMask(aFieldsInvolved[static_cast<size_t>(i)].Tag, pattern)) entry = i;
        // No such field among those involved: the comparison does not hold.
        if (entry == 0) {
            TestResult = 4;
            return;
        }
        const std::string& text = aFieldsInvolved[static_cast<size_t>(entry)].FieldText;
        // The occurrences of the listed codes are added up: "650/ab" on a field with two $a and
        // one $b gives 3.
        for (char c : codes) {
            const std::string marker{kDelimiter, c};
            for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 2)) ++count;
        }
    }
    TestResult = CompareCount(count, opIndex, n) ? 3 : 4;
}

// Compares how often two exact tags occur in the record, without masks. When neither occurs the
// counts are equal at zero and TestResult is left untouched.
void RuleEngine::SpecialEqualFieldCounts(Utf8MarcRecordClass& record) {
    if (MatchSpecDigestion == -1) return;
    if (MatchSpecCode.size() != 7 || MatchSpecCode[3] != ',')
        return BadParameter("expected two tags joined by \",\"");
    MatchSpecDigestion = 1;
    const std::string first = MatchSpecCode.substr(0, 3), second = MatchSpecCode.substr(4, 3);
    long a = 0, b = 0;
    for (const FieldView field : record.Fields()) {
        if (field.Tag() == first) ++a;
        else if (field.Tag() == second) ++b;
    }
    // With the same tag twice the else branch above is not reached and b would stay 0, so it is
    // set by hand.
    if (first == second) b = a;
    if (a != b) TestResult = 4;
    else if (a > 0) TestResult = 3;
}

void RuleEngine::SpecialTest_00054_InconsistentConferenceDates(Utf8MarcRecordClass& record) {
    // 5 remains the result when the test does not apply: a record of another kind, no 11X heading,
    // or a heading without $d.
    TestResult = 5;
    if (RecordKind(record) != "A") return;
    Utf8MarcRecordClass& norm = v_.WorkingRecord1();
    for (const FieldView heading : record.Fields()) {
        if (!heading.Tag().starts_with("11")) continue;
        std::string d;
        bool found = false;
        // With several $d the last one is kept.
        for (const SubfieldView sub : heading.Subfields())
            if (sub.Code == "d") {
                d = std::string(sub.Text);
                found = true;
            }
        if (!found) return;
        const std::string dates = norm.NormString(d, true, "V");
        for (const FieldView f046 : record.FindFields("046"))
            for (const SubfieldView sub : f046.Subfields()) {
                if (sub.Code.empty() || std::string("klqrst").find(sub.Code[0]) == std::string::npos) continue;
                const std::string year = Left(norm.NormString(std::string(sub.Text), true, "V"), 4);
                // The four leading characters of the normalized 046 value must occur somewhere in
                // the normalized $d. A value that normalizes to nothing is found in any string and
                // so raises no mismatch.
                if (dates.find(year) == std::string::npos) {
                    TestResult = 4;
                    return;
                }
            }
        // The first 11X heading decides and later ones are not looked at. A record without 046
        // also arrives here and gets 3.
        TestResult = 3;
        return;
    }
}

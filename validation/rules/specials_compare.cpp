// Special tests of values and tags (4, 11, 12) and the re-tagging force (18).

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/rules/rule_engine.h"
#include "validation/rules/rule_text.h"
#include "validation/table_text.h"

namespace {

// Applies an operator by its text. The last line takes whatever no earlier test matched, so "<>"
// lands there, and so would an unknown operator. Callers therefore pass op through IsOperator
// first. Strings compare in text order and longs by number.
template <class T>
bool Relation(const T& left, const T& right, const std::string& op) {
    if (op == "=") return left == right;
    if (op == "<") return left < right;
    if (op == "<=") return left <= right;
    if (op == ">") return left > right;
    if (op == ">=") return left >= right;
    return left != right;
}

bool IsOperator(const std::string& op) {
    return op == "=" || op == "<" || op == "<=" || op == ">" || op == ">=" || op == "<>";
}

}  // namespace

// Takes "YYYY,op", with ",005" at the end when the year is to come from field 005 instead of 008.
// The record's year is the left operand: "1990,>" gives 3 for a record of 1995 and 4 for one of
// 1990. A MatchSpecDigestion of -1 returns at once and leaves TestResult as it was, as it does in
// the other specials here.
void RuleEngine::SpecialRecordYearCompare(Utf8MarcRecordClass& record) {
    if (MatchSpecDigestion == -1) return;
    const std::string& code = MatchSpecCode;
    if (code.size() < 6 || code[4] != ',') return BadParameter("expected a year, \",\" and a comparison");
    std::string op = Mid(code, 6, 2);
    // Two characters are read because the operator may have one or two. For "1990,<,005" they are
    // "<,", which is cut to "<", while "<=" stays whole.
    if (op.size() == 2 && (op[1] == ',' || !IsOperator(op))) op = op.substr(0, 1);
    // A one-character operator must end the parameter or be followed by a comma. "1990,=5" is cut
    // to "=" above and then rejected here because the next character is "5".
    if (!IsOperator(op) || (op.size() == 1 && code.size() > 6 && code[6] != ','))
        return BadParameter("the comparison must be =, >, >=, <, <= or <>");
    const bool from005 = code.ends_with(",005");
    static const char* const kOrder[] = {"=", ">", ">=", "<", "<=", "<>"};
    int16_t form = 0;
    for (int i = 0; i < 6; ++i)
        if (op == kOrder[i]) form = static_cast<int16_t>(i + 1);
    // Stores the operator's place in kOrder, counted from 1, plus 32 for the 005 form:
    // "1990,>=,005" gives 3 + 32 = 35.
    MatchSpecDigestion = static_cast<int16_t>(from005 ? form + 32 : form);
    std::string year;
    if (from005) {
        // Without a 005 there is no year to compare, so the test gives 4 whatever the operator.
        const FieldRange found = record.FindFields("005");
        if (found.empty()) {
            TestResult = 4;
            return;
        }
        year = Left(std::string((*found.begin()).ControlData()), 4);
    } else {
        // The year the validator took from 008/00-01 when the record came in, by the
        // validator's one century rule.
        year = v_.CreationYear();
        if (year.empty()) year = CenturyYearFromTwoDigits(record.Get008Value(0, 2));
    }
    // The years are compared as text, which agrees with number order as long as both have four
    // digits.
    TestResult = Relation(year, code.substr(0, 4), op) ? 3 : 4;
}

// Turns the mask, range or list into a set of patterns, then looks for a field whose tag fits one
// of them. The parameter is upper-cased first, so "6xx" works like "6XX". The form is worked out
// again on each call, and MatchSpecDigestion records which one was found.
void RuleEngine::SpecialTagMaskTest(Utf8MarcRecordClass& record) {
    if (MatchSpecDigestion == -1) return;
    const std::string code = UpperAscii(MatchSpecCode);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::vector<std::string> patterns;
    if (code.size() == 3) {
        if (digit(code[0]) && code[1] == 'X' && code[2] == 'X') {
            MatchSpecDigestion = 2;
            // "6XX" leaves the prefix "6" and "65X" leaves "65"; TagFitsPattern gets these shorter
            // patterns as they are.
            patterns.push_back(code.substr(0, 1));
        } else if (digit(code[0]) && digit(code[1]) && code[2] == 'X') {
            MatchSpecDigestion = 3;
            patterns.push_back(code.substr(0, 2));
        } else if (code[0] == 'X' && digit(code[1]) && digit(code[2])) {
            MatchSpecDigestion = 4;
            // The open digit comes first here, so a prefix cannot express it. "X10" is spelled out
            // as ten patterns, "010", "110" and so on up to "910".
            for (char d = '0'; d <= '9'; ++d) patterns.push_back(std::string(1, d) + code.substr(1));
        } else {
            return BadParameter("a three-character mask is dXX, ddX or Xdd");
        }
    } else if (code.size() == 7) {
        const long from = LeadingSignedNumber(code.substr(0, 3)), to = LeadingSignedNumber(code.substr(4, 3));
        // Equal ends are refused as well, so a range covers at least two tags.
        if (code[3] != '-' || !digit(code[0]) || !digit(code[4]) || from >= to)
            return BadParameter("a range is NNN-MMM with NNN below MMM");
        MatchSpecDigestion = 5;
        // Both ends are included, and the padding restores zeros lost in the number: "008-010"
        // gives "008", "009" and "010".
        for (long t = from; t <= to; ++t) patterns.push_back(LeftPadNumber(t, 3, "0"));
    } else if (code.size() > 7 && (code.size() - 3) % 4 == 0) {
        for (size_t at = 0; at < code.size(); at += 4) {
            if (at > 0 && code[at - 1] != ',') return BadParameter("a list is tags joined by \",\"");
            const std::string item = code.substr(at, 3);
            if (LeadingSignedNumber(item) == 0) return BadParameter("a list is tags joined by \",\"");
            patterns.push_back(item);
        }
        MatchSpecDigestion = 1;
    } else {
        return BadParameter("expected a mask, a range or a list of tags");
    }
    // One fitting field is enough for 3; 4 means that no pattern fitted a field.
    for (const std::string& pattern : patterns)
        for (const FieldView field : record.Fields())
            if (TagFitsPattern(field.Tag(), pattern)) {
                TestResult = 3;
                return;
            }
    TestResult = 4;
}

// Compares the length of a field or subfield, not its content, with a number: "245,>,100" or
// "245/a,<=,50". The text comes from aFieldsInvolved, so changes already made to that table are
// what is measured.
void RuleEngine::SpecialCompareValue(Utf8MarcRecordClass& record) {
    if (MatchSpecDigestion == -1) return;
    const std::string& code = MatchSpecCode;
    const long comma = InStr(code, ",");
    std::string subfield;
    // InStr counts from 1, so the comma is at 4 after a bare tag and at 6 after "TTT/s".
    if (comma == 6 && code.size() > 4 && code[3] == '/') subfield = code.substr(4, 1);
    else if (comma != 4) return BadParameter("expected a field or a field and subfield, \",\", a comparison, \",\" and a number");
    const long comma2 = InStr(code, ",", comma + 1);
    if (comma2 == 0) return BadParameter("expected a comparison, \",\" and a number");
    const std::string op = Mid(code, comma + 1, comma2 - comma - 1);
    if (!IsOperator(op)) return BadParameter("the comparison must be =, <, >, <=, >= or <>");
    static const char* const kOrder[] = {"=", "<", ">", "<=", ">=", "<>"};
    // The order differs from the one in SpecialRecordYearCompare: "<" is form 2 here and 4 there,
    // so the stored numbers cannot be shared.
    for (int i = 0; i < 6; ++i)
        if (op == kOrder[i]) MatchSpecDigestion = static_cast<int16_t>(i + 1);
    const long n = LeadingSignedNumber(Mid(code, InStrRev(code, ",") + 1));
    const std::string tag = code.substr(0, 3);
    int entry = 0;
    // Entries start at 1, which leaves 0 free to mean none. The loop runs to the end, so with a
    // repeated tag the last entry is measured.
    for (int i = 1; i <= FieldsInvolvedCount; ++i)
        if (aFieldsInvolved[static_cast<size_t>(i)].Tag == tag) entry = i;
    // No such field leaves TestResult untouched, neither 3 nor 4.
    if (entry == 0) return;
    const std::string& text = aFieldsInvolved[static_cast<size_t>(entry)].FieldText;
    std::string measured;
    if (!subfield.empty()) {
        // A subfield that is not there leaves measured empty and counts as length 0, so
        // "245/b,=,0" gives 3 when the field has no $b.
        const size_t at = text.find(std::string{kDelimiter, subfield[0]});
        if (at != std::string::npos) {
            const size_t next = text.find(kDelimiter, at + 2);
            measured = text.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        }
    } else {
        // The first delimiter and code are not counted, but later ones are: with $ as the
        // delimiter, "$aCats$bdogs" measures 10.
        measured = !text.empty() && text[0] == kDelimiter ? Mid(text, 3) : text;
    }
    (void)record;
    // size() counts bytes, so a letter that takes two bytes in UTF-8 adds 2.
    TestResult = Relation(static_cast<long>(measured.size()), n, op) ? 3 : 4;
}

// Changes the first entry that has the old tag. Form 1 changes the tag, form 2 also sets both
// indicators, form 3 also sets one of them, and form 4 renames a subfield code and, if the tags
// differ, the tag. With no such entry nothing happens.
void RuleEngine::SpecialRetagField(Utf8MarcRecordClass&) {
    if (MatchSpecDigestion == -1) return;
    const std::string& code = MatchSpecCode;
    const long comma = InStr(code, ",");
    if (comma == 0) return BadParameter("expected the old tag, \",\" and the new tag");
    const std::string left = Left(code, comma - 1), right = Mid(code, comma + 1);
    int form = 0;
    if (left.size() == 3) {
        if (right.size() == 3 && right != left) form = 1;
        else if (right.size() == 6 && right[3] == ':') form = 2;
        else if (right.size() == 7 && right[3] == ':' && right[5] == '=' && (right[4] == '1' || right[4] == '2')) form = 3;
    } else if (left.size() == 5 && right.size() == 5 && left[3] == '/' && right[3] == '/' && left[4] != right[4]) {
        form = 4;
    }
    if (form == 0) return BadParameter("expected TTT,UUU or TTT,UUU:ii or TTT,UUU:k=v or TTT/a,UUU/b");
    MatchSpecDigestion = static_cast<int16_t>(form);
    const std::string oldTag = left.substr(0, 3), newTag = right.substr(0, 3);
    int entry = 0;
    for (int i = 1; i <= FieldsInvolvedCount && entry == 0; ++i)
        if (aFieldsInvolved[static_cast<size_t>(i)].Tag == oldTag) entry = i;
    if (entry == 0) return;
    FieldInvolved& e = aFieldsInvolved[static_cast<size_t>(entry)];
    // Copied before the switch overwrites the indicators, because the message shows the old ones.
    const std::string oldIndicators = e.Indicators;
    std::string message;
    switch (form) {
        case 1:
            e.Tag = newTag;
            message = oldTag + " changed to " + newTag;
            break;
        case 2:
            e.Tag = newTag;
            e.Indicators = right.substr(4, 2);
            message = oldTag + ":" + oldIndicators + " changed to " + newTag + ":" + e.Indicators;
            break;
        case 3: {
            e.Tag = newTag;
            // Padding to two characters makes both positions writable even if the indicators are
            // short or empty. "100,700:2=4" turns "10" into "14".
            std::string ind = (e.Indicators + "  ").substr(0, 2);
            ind[right[4] == '1' ? 0 : 1] = right[6];
            e.Indicators = ind;
            message = oldTag + ":" + oldIndicators + " changed to " + newTag + ":" + ind;
            break;
        }
        default: {
            bool changed = false;
            if (newTag != oldTag) {
                e.Tag = newTag;
                message = oldTag + " changed to " + newTag;
                changed = true;
            }
            const std::string from{kDelimiter, left[4]}, to{kDelimiter, right[4]};
            bool replaced = false;
            // Both markers are two characters long, so a replacement shifts nothing and the search
            // can go on at at + 2.
            for (size_t at = e.FieldText.find(from); at != std::string::npos; at = e.FieldText.find(from, at + 2)) {
                e.FieldText.replace(at, 2, to);
                replaced = true;
            }
            // Replaces the message set for the tag change, since this one names both tags too.
            if (replaced) message = oldTag + "/" + from + " changed to " + newTag + "/" + to;
            // With the same tag and no such subfield the entry is left unmarked and no change is
            // reported.
            if (!changed && !replaced) return;
            break;
        }
    }
    e.ChangeState = 1;
    // Reported under the old tag, although the entry already carries the new one.
    ChangeLine(oldTag, message);
}

/*
 * Makes 4XX references in an authority record. One path joins two 1XX headings:
 * Preview_HeadingCategory sorts the pair into a kind, Preview_Build4xxFrom1xx turns that kind into
 * the parts of a field, Preview_Add4xxFrom1xx adds it, and Preview_Create410Field runs these steps
 * after checking both records. The base of the new field comes from the other record, its tail
 * from the receiving one. Preview_AddFieldUnlessDuplicate stands apart: it adds a given field,
 * then settles which of two equal headings stays.
 */
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/editing/editing_commands.h"
#include "session/editing/field_subfields.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "session/session_view.h"

namespace {




bool HasCode(const std::string& fieldText, char code) {
    for (const EditSubfield& s : SubfieldsOf(fieldText))
        if (s.code == code) return true;
    return false;
}

// The first 1XX: tag, indicators and text; false when the record has none.
bool First1xx(Utf8MarcRecordClass& record, std::string& tag, std::string& ind, std::string& text) {
    RecordCursorGuard guard(record);
    if (!record.FldFindFirst("1", "")) return false;
    record.FldLoadInfo(tag, ind, text);
    return true;
}

bool IsSubdivision(char code) { return code == 'v' || code == 'x' || code == 'y' || code == 'z'; }

std::string ReplaceFirstCode(const std::string& text, char code) {
    EditSubfields subs = SubfieldsOf(text);
    if (!subs.empty()) subs[0].code = code;
    return JoinSubfields(subs);
}

// Cuts the tail before its last "(" when that lies in the last subfield.
std::string StripClosingParenthetical(const std::string& tail) {
    // "$tAnnals (Paris)" gives "$tAnnals". In "$aAnnals (Paris)$pLaw" the "(" stands before the
    // last delimiter, so the text comes back whole.
    const size_t paren = tail.rfind('(');
    const size_t delim = tail.rfind(kDelimiter);
    if (paren == std::string::npos || (delim != std::string::npos && paren < delim)) return tail;
    return TrimBlanks(tail.substr(0, paren));
}

}  // namespace

// A true result does not promise a reference: kinds 4 and 5 are recognized here, but
// Preview_Build4xxFrom1xx makes no field for them. Whenever the result is false, kind is 0.
bool Preview_HeadingCategory(Utf8MarcRecordClass& receiving, Utf8MarcRecordClass& other, int& kind) {
    kind = 0;
    if (receiving.MarcRecordFormat() != "A" || other.MarcRecordFormat() != "A") return false;
    std::string aTag, aInd, aText, bTag, bInd, bText;
    if (!First1xx(receiving, aTag, aInd, aText) || !First1xx(other, bTag, bInd, bText)) return false;
    const EditSubfields a = SubfieldsOf(aText), b = SubfieldsOf(bText);
    if (!a.empty() && IsSubdivision(a.back().code)) return false;
    if (!b.empty() && IsSubdivision(b.front().code)) return false;
    const std::string series = receiving.Get008Value(12, 1);
    const bool aHasT = HasCode(aText, 't'), bHasT = HasCode(bText, 't');
    // The first match wins, so the order matters: two 110 headings give kind 1 when 008/12 is "a",
    // but kind 2 when it is "n".
    if ((series == "a" || series == "b" || series == "c" || series == "z") &&
        (bTag == "100" || bTag == "110" || bTag == "111"))
        kind = 1;
    else if (aTag == "110" && bTag == "110")
        kind = 2;
    else if (aTag == "130" && bTag == "130")
        kind = 3;
    else if (aTag == "130" && !aHasT && bTag != "130")
        kind = 4;
    else if (aTag != "130" && aHasT && bTag != "130" && !bHasT)
        kind = 5;
    else if (aTag == "110" && !aHasT && bTag == "151")
        kind = 6;
    return kind >= 1 && kind <= 6;
}

// Returns -1 when either record has no 1XX, 0 when the kind or the heading yields nothing, and 1
// when a field can be made. The four output strings are set just before the 1 is returned and are
// untouched otherwise.
int Preview_Build4xxFrom1xx(int kind, Utf8MarcRecordClass& receiving, Utf8MarcRecordClass& other, std::string& tag,
                            std::string& indicators, std::string& tail, std::string& base) {
    std::string xTag, xInd, xText, yTag, yInd, yText;
    if (!First1xx(receiving, xTag, xInd, xText)) return -1;
    if (!First1xx(other, yTag, yInd, yText)) return -1;
    std::string newTail;
    switch (kind) {
    case 1: {
        // Under a base that already has a title the tail becomes a part, $p; under a bare name it
        // is the title itself, $t.
        const char code = (yTag == "130" || HasCode(yText, 't')) ? 'p' : 't';
        if (xTag != "130") {
            const size_t t = xText.find(Sf('t'));
            if (t == std::string::npos) return 0;
            newTail = xText.substr(t);
            // Position 0 holds the delimiter and position 1 the code, so this recodes the subfield
            // in place.
            newTail[1] = code;
        } else {
            newTail = ReplaceFirstCode(xText, code);
        }
        newTail = StripClosingParenthetical(newTail);
        break;
    }
    case 2: {
        const EditSubfields subs = SubfieldsOf(xText);
        if (subs.empty()) return 0;
        // The last subfield alone is carried over: "$aCollege.$bLibrary" joined to "$aInstitute"
        // ends as "$aInstitute.$bLibrary".
        newTail = Sf('b') + TrimBlanks(subs.back().text);
        break;
    }
    case 3:
        newTail = StripClosingParenthetical(ReplaceFirstCode(xText, 'p'));
        break;
    case 6:
        newTail = ReplaceFirstCode(xText, 'b');
        break;
    default:
        // A name with a uniform title, or another name with a name-title heading, has
        // no rule of combination: no field is made.
        return 0;
    }
    tag = "4" + yTag.substr(1);
    indicators = yInd;
    // A corporate body entered under a place is a 410 whose first indicator 1 marks a
    // jurisdiction: "$aOffice" with a 151 "$aFrance" becomes 410 "$aFrance.$bOffice".
    if (tag == "451") {
        tag = "410";
        indicators = "1 ";
    }
    base = yText;
    // A closing "-" is left as it is, so an open date such as "1950-" does not turn into "1950-."
    // before the tail.
    if (base.empty() || (base.back() != '.' && base.back() != '-')) base += ".";
    tail = newTail;
    return 1;
}

int Preview_Add4xxFrom1xx(int kind, Utf8MarcRecordClass& receiving, Utf8MarcRecordClass& other) {
    std::string tag, ind, tail, base;
    const int result = Preview_Build4xxFrom1xx(kind, receiving, other, tag, ind, tail, base);
    if (result == 1) receiving.FldAdd(tag, ind, base + tail, false);
    return result;
}

void Preview_Create410Field(Utf8MarcRecordClass& other, Utf8MarcRecordClass& receiving) {
    const char* const title = "Create 410 field";
    if (other.MarcRecordFormat() != "A") {
        if (Session().SessionSlots[2].RecordText().empty())
            View().ShowMessage("There is no 'third record'; it's unclear how you were able to select the 'Create 410' "
                               "menu item",
                               title);
        else
            View().ShowMessage("The 'third record' isn't an authority record; it's unclear how you were able to "
                               "select the 'Create 410' menu item",
                               title);
        return;
    }
    if (receiving.MarcRecordFormat() != "A") {
        View().ShowMessage("Record on the left isn't an authority record", title);
        return;
    }
    int kind = 0;
    // When the pair has no category or no field could be built, the command ends without a message
    // and the finishing step is not run.
    if (Preview_HeadingCategory(receiving, other, kind) && Preview_Add4xxFrom1xx(kind, receiving, other) == 1)
        Preview_GenericFinishForChanges(receiving, 1, "400", true);
}

void Preview_AddFieldUnlessDuplicate(Utf8MarcRecordClass& record, const std::string& tag,
                                     const std::string& indicators, const std::string& text) {
    const int remembered = record.FldPointer();
    // The field is added before any comparison because FldNormNaco works on the current field of
    // the record; the new text gets its normalized form by being there.
    record.FldAdd(tag, indicators, text, false);
    const int added = record.FldPointer();
    const std::string naco = record.FldNormNaco();
    bool dropNew = false;
    if (record.FldFindFirst("1", "") && record.FldNormNaco() == naco) {
        dropNew = true;
    } else {
        for (const FieldView field : record.FindFields("4XX")) {
            // Without this test the new field would be found equal to itself.
            if (field.Index() == added) continue;
            record.SetFldPointer(field.Index());
            if (record.FldNormNaco() != naco) continue;
            std::string w;
            bool localData = false;
            for (const SubfieldView sub : field.Subfields()) {
                if (sub.Code == "5") localData = true;
                if (sub.Code == "w" && w.empty()) w = std::string(sub.Text);
            }
            // The padding makes position 3 readable however short $w is: "nnnc" gives "c", so the
            // old reference is deleted and the new one stays; "nn" gives "n", so the new one goes.
            const std::string code = TrimBlanks(w) + "nnnn";
            if (localData)
                dropNew = true;  // local data is never given up for an equal heading
            else if (!w.empty() && code[3] != 'n')
                record.FldDelete();
            else
                dropNew = true;
            // The first equal reference settles the matter. Stopping here also keeps the loop from
            // going on over a record that may just have lost a field.
            break;
        }
    }
    // An old field is deleted only when the new one stays, so no deletion has shifted the index in
    // added when it is used here.
    if (dropNew) {
        record.SetFldPointer(added);
        record.FldDelete();
    }
    record.SetFldPointer(remembered);
}

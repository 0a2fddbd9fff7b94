#include <array>
#include <string>

#include "engine/operation_frame.h"
#include "fields/geographic/build_034.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/editing/brace_notation.h"
#include "session/editing/change_field_panel.h"
#include "session/editing/editing_commands.h"
#include "session/session_state.h"
#include "session/texts/texts_tab.h"
#include "session/texts/texts_internal.h"
#include "settings/pellworth_state.h"

namespace {

// The record's first subfield with this code in the current field: its text, and true.
bool FirstSubfield(Utf8MarcRecordClass& record, const std::string& code, std::string& text) {
    if (!record.SfdFindFirst(code, "")) return false;
    text = record.SfdText();
    return true;
}

// Adds a field of subfields from a text whose delimiters separate them; the text before
// the first delimiter goes into `code`.
void AddSplitField(Utf8MarcRecordClass& record, const std::string& tag, const std::string& indicators,
                   const std::string& code, const std::string& text) {
    std::string field;
    if (!text.empty() && text[0] == kDelimiter) field = text;
    else field = Sf(code.empty() ? 'a' : code[0]) + text;
    record.FldAdd(tag, indicators, field, false);
}

// Step 12: the selection cited in the first 670 $b.
void CiteInFirst670(Utf8MarcRecordClass& record, const TextsBuild& build, const std::string& citation) {
    if (Operations().BaseRecordTypeForBehavior != 1 || PellworthState().TextsTabDoNotAddTo670 ||
        Session().m_iTextSourceIndex != 1)
        return;
    if (!record.FldFindFirst("670", "")) return;
    const std::string note = build.Label.empty() ? citation : build.Label + ": " + citation;
    std::string b;
    if (!FirstSubfield(record, "b", b)) {
        record.SfdAdd("b", "(" + note + ")");
        return;
    }
    if (!build.CWords.empty()) {
        const size_t open = b.find('(');
        if (open != std::string::npos &&
            record.NormString(note, true, "V").find(record.NormString(b.substr(open), true, "V")) != std::string::npos) {
            record.SetSfdText("(" + note + ")");
            return;
        }
    }
    if (!b.empty() && b.back() == ')') record.SetSfdText(b.substr(0, b.size() - 1) + "; " + note + ")");
}

void Finish(Utf8MarcRecordClass& record, const std::string& tag) {
    Preview_GenericFinishForChanges(record, 1, tag, true);
    TextsDialogs().FocusSourcePane();
}

// The 670 $b target.
void Add670b(Utf8MarcRecordClass& record, const std::string& text, int caretPointer) {
    bool found = false;
    if (Session().SessionSlots[0].CaretTag == "670" && caretPointer > 0) {
        record.SetFldPointer(caretPointer);
        found = record.FldTag() == "670";
    }
    if (!found) found = record.FldFindFirst("670", "");
    if (found) {
        std::string b;
        if (!FirstSubfield(record, "b", b)) record.SfdAdd("b", "(" + text + ")");
        else if (!b.empty() && b.back() == ')') record.SetSfdText(b.substr(0, b.size() - 1) + "; " + text + ")");
        else record.SetSfdText(b + "; " + text);
    }
    Finish(record, "");
}

void Add678(Utf8MarcRecordClass& record, const std::string& text) {
    if (!record.FldFindFirst("678", "")) {
        record.FldAdd("678", "0 ", Sf('a') + text, false);
    } else {
        std::string a;
        if (!FirstSubfield(record, "a", a)) record.SfdAdd("a", text);
        else record.SetSfdText(a + " " + text);
    }
    Finish(record, "");
}

void Add672(Utf8MarcRecordClass& record, std::string text) {
    const size_t n = text.size();
    if (n > 7 && text[n - 1] == ')' && text[n - 6] == '(' && AllDigits(text.substr(n - 5, 4)))
        text = TrimBlanks(text.substr(0, n - 6)) + Sf('f') + text.substr(n - 5, 4);
    ChangeFieldState().m_sChangeFieldHelpAnchor = "createnewfield";
    std::string tag = "672";
    if (PrepareChangeFieldPanel("Add 672 field", "", "672", "  ", RecordFormToPanelText(Sf('a') + text, true), true,
                                true)) {
        const std::string& result = ChangeFieldState().m_sDialogResultText;
        if (result.size() >= 5) {
            tag = result.substr(0, 3);
            record.FldAdd(tag, result.substr(3, 2), result.size() > 5 ? result.substr(5) : "", false);
        }
    }
    Finish(record, tag);
}

}  // namespace

bool TextsTabBuild(TextsBuild build, Utf8MarcRecordClass& record, const TextsTabPanes& panes) {
    const int caretPointer = Session().SessionSlots[0].CaretFieldPointer;
    // The targets that write the text into the record's sources and notes.
    if (build.Tag == "670") {
        Add670b(record, TrimBlanks(build.Text), caretPointer);
        return true;
    }
    if (build.Tag == "678") {
        Add678(record, TrimBlanks(build.Text));
        return true;
    }
    if (build.Tag == "DEVI") {
        const bool usage = build.Code == "usage";
        if (!Preview_Add670DeviUsage(record, usage ? build.Text : "", usage ? "" : build.Text, caretPointer)) {
            TextsDialogs().FocusSourcePane();
            return false;
        }
        Finish(record, "");
        return true;
    }
    if (build.Tag == "5XX") return TextsTabAdd5xx(record, build.Text);

    // 1. The selection is record text already; trim it.
    build.Text = TrimBlanks(build.Text);
    // 4XX set-up, before the text is cleaned.
    const bool reference = build.Rotation;
    if (reference && !TextsTabSetUp4xx(build, record)) return false;
    // 2. The source code from the source pane's display line.
    if (build.ConsiderSourceCode && panes.Source.SelLength > 0) {
        const std::string code = TextsTabSourceCode(panes.Source, build.Text);
        if (!code.empty()) build.SourceCode = code;
    }
    // 9 (first, as the delimiters are about to go). A selection that begins with a
    // subfield's delimiter puts the rest into that subfield.
    if (build.Text.size() >= 2 && build.Text[0] == kDelimiter) {
        build.Code = build.Text.substr(1, 1);
        build.Text = TrimBlanks(build.Text.substr(2));
    }
    // 3. Delimiters inside the text.
    build.Text = TextsTabReplaceDelimiters(build.Text, build.SubdivisionDashes);

    // 4. The branches of the 4XX and 672 targets.
    if (reference) {
        const int outcome = TextsTabRun4xx(build, record);
        if (outcome <= 0) return outcome == 0;
    }
    if (build.Is672) {
        Add672(record, build.Text);
        return true;
    }

    // 5. The citation text.
    std::string citation = build.Text;
    if (!build.CWords.empty()) citation = build.CWordsFirst ? build.CWords + citation : citation + build.CWords;

    // 6. The field at the caret.
    int caret = -1;
    if (!build.NoExtend && caretPointer > 0) {
        record.SetFldPointer(caretPointer);
        caret = record.FldIsControl() ? -1 : caretPointer;
    }

    // 7. 034.
    if (build.Tag == "034") {
        const std::string coordinates = Authority37X::Build034FromCoordinates(build.Text, record, caret);
        if (coordinates.empty()) {
            TextsDialogs().FocusSourcePane();
            return false;
        }
        if (caret > 0) record.SetFldPointer(caret);
        if (caret > 0 && record.FldTag() == "034") record.SetFldText(record.FldText() + coordinates);
        else record.FldAdd("034", "  ", coordinates, false);
        Finish(record, "034");
        return true;
    }

    // 8. Target-specific changes.
    if (build.Tag == "370" && (build.Code == "a" || build.Code == "b")) {
        for (const auto& f : record.FindFields("11")) {
            (void)f;
            build.Code = "e";
            break;
        }
    }
    if (build.Tag == "372" || build.Tag == "374") build.Text = UCaseFirstWord(record.Utf8Mode(), build.Text);

    // 10. Add or extend.
    if (!build.ChosenRows.empty()) {
        TextsTabAddChosenRows(build, record);
    } else {
        bool extend = false;
        if (caret > 0) {
            record.SetFldPointer(caret);
            extend = record.FldTag() == build.Tag;
        }
        const std::string value = build.PlaceText.empty() ? build.Text : build.PlaceText;
        if (extend) {
            record.SetFldText(record.FldText() + Sf(build.Code[0]) + value);
        } else {
            AddSplitField(record, build.Tag, build.Indicators, build.Code, value);
            if (build.Tag == "410") record.SetFldInd("2 ");
            if (build.Tag[0] == '4') Preview_AddMissing400Fields(record, record.FldPointer());
        }
    }

    // 11. Codes from the target.
    if (!build.ThematicCode.empty() && !record.SfdFindFirst("d", "")) record.SfdAdd("d", build.ThematicCode);
    if (!build.SourceCode.empty() && !record.SfdFindFirst("2", "")) record.SfdAdd("2", build.SourceCode);

    // 12. The citation in the first 670.
    CiteInFirst670(record, build, citation);

    // 13.
    Finish(record, build.Tag);
    return true;
}

std::string DeviCitationDate(const std::tm& date) {
    static const std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",
                                                        "May",     "June",     "July",      "August",
                                                        "September", "October", "November", "December"};
    const int month = std::clamp(date.tm_mon, 0, 11);
    const int day = std::clamp(date.tm_mday, 1, 31);
    return std::string(kMonths[static_cast<size_t>(month)]) + " " + (day < 10 ? "0" : "") + std::to_string(day) +
           ", " + std::to_string(date.tm_year + 1900);
}

namespace {

bool IsDeviCitation(Utf8MarcRecordClass& record) {
    std::string a;
    if (!FirstSubfield(record, "a", a)) return false;
    if (UpperAscii(Left(a, 4)) != "DEVI") return false;
    return record.SfdFindFirst("b", "");
}

// Inserts `text` + ", " after the first blank at or after 1-based `from` of the $b;
// false when no blank follows.
bool InsertAfterBlank(Utf8MarcRecordClass& record, const std::string& b, long from, const std::string& text) {
    const long blank = InStr(b, " ", from);
    if (blank == 0) return false;
    record.SetSfdText(Left(b, blank) + text + ", " + Mid(b, blank + 1));
    return true;
}

// Appends a labelled part before the closing parenthesis; a $b that does not end in ")"
// loses no character: the part is appended to it.
void AppendPart(Utf8MarcRecordClass& record, const std::string& b, const std::string& part) {
    if (!b.empty() && b.back() == ')') record.SetSfdText(b.substr(0, b.size() - 1) + "; " + part + ")");
    else record.SetSfdText(b + "; " + part);
}

}  // namespace

bool Preview_Add670DeviUsage(Utf8MarcRecordClass& record, std::string usage, std::string accessPoint,
                             int caretFieldPointer) {
    usage = TrimBlanks(usage);
    accessPoint = TrimBlanks(accessPoint);
    int caret670 = 0;
    if (caretFieldPointer > 0) {
        record.SetFldPointer(caretFieldPointer);
        if (record.FldTag() == "670") caret670 = caretFieldPointer;
    }
    bool found = false, usageFlag = false, headingFlag = false;
    std::string b;
    auto flagsOf = [&] {
        record.SfdFindFirst("b", "");
        b = record.SfdText();
        const std::string upper = UpperAscii(b);
        usageFlag = upper.find("USAGE") != std::string::npos;
        headingFlag = upper.find("HDG.") != std::string::npos || upper.find("HEADING") != std::string::npos ||
                      upper.find("ACCESS POINT") != std::string::npos;
    };
    if (caret670 > 0) {
        // A caret 670 that is no DEVI citation: the search goes on among the others.
        record.SetFldPointer(caret670);
        if (IsDeviCitation(record)) {
            found = true;
            flagsOf();
        }
    }
    if (!found) {
        for (bool more = record.FldFindFirst("670", ""); more; more = record.FldFindNext("670", "")) {
            YieldToEvents();
            if (!IsDeviCitation(record)) continue;
            flagsOf();
            if (usageFlag || headingFlag) {
                found = true;
                break;
            }
        }
    }
    if (!found) {
        std::string field = Sf('a') + "DEVI database, " + DeviCitationDate(TodaysDate());
        if (!usage.empty()) field += Sf('b') + "(usage: " + usage + ")";
        else if (!accessPoint.empty()) field += Sf('b') + "(access point: " + accessPoint + ")";
        record.FldAdd("670", "  ", field, false);
        return true;
    }
    if (!usage.empty()) {
        const long at = InStrNoCase(b, "usage");
        if (!(usageFlag && at > 0 && InsertAfterBlank(record, b, at, usage))) AppendPart(record, b, "usage: " + usage);
        return true;
    }
    if (!accessPoint.empty()) {
        bool done = false;
        if (headingFlag) {
            for (const auto& [label, skip] : {std::pair<const char*, long>{"hdg.", 0}, {"heading", 0}, {"access point", 9}}) {
                const long at = InStrNoCase(b, label);
                if (at == 0) continue;
                done = InsertAfterBlank(record, b, at + skip, accessPoint);
                break;
            }
        }
        if (!done) AppendPart(record, b, "access point: " + accessPoint);
        return true;
    }
    return false;
}

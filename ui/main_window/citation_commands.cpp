#include "ui/main_window/citation_commands.h"

#include "engine/operation_frame.h"
#include "platform/events.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/editing/brace_notation.h"
#include "session/editing/change_field_panel.h"
#include "session/editing/editing_commands.h"
#include "session/note678/generate_678.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "session/session_view.h"

namespace {

// The panel's result (tag, indicators, text) added to the record of slot 0; false when
// the result is too short to hold a tag and indicators or the record refused the tag.
bool AddPanelResult(Utf8MarcRecordClass& record, std::string& tag) {
    const std::string& result = ChangeFieldState().m_sDialogResultText;
    if (result.size() < 5) return false;
    tag = result.substr(0, 3);
    const int before = record.FldPointer();
    record.FldAdd(tag, result.substr(3, 2), result.size() > 5 ? result.substr(5) : "", false);
    // An 008 replaces the record's own; any other field is the current one once added.
    return tag == "008" || record.FldPointer() != before;
}

// Runs the panel for a 670 and, on OK, adds its field to the record of slot 0.
// notes: what the message list must tell of the citation once it is in the record.
void Offer670(const std::string& caption, const std::string& panelText, const std::string& anchor,
              const std::vector<RecordNote>& notes = {}) {
    ChangeFieldState().m_sChangeFieldHelpAnchor = anchor;
    if (!PrepareChangeFieldPanel(caption, "", "670", "  ", panelText, true, true)) return;
    // The open record as slot 0 holds it, not read again from its text.
    Utf8MarcRecordClass& record = MyMarcRecord1();
    Session().SessionSlots[0].Record.CopyInto(record);
    std::string tag;
    if (!AddPanelResult(record, tag)) return;
    for (const RecordNote& note : notes) Session().RecordNotes.push_back(note);
    Preview_GenericFinishForChanges(record, 1, "670", true);
}

// Change, Combine and Delete act on the field at the caret, which a new field has moved.
void DisableCaretFieldCommands() {
    for (const char* item : {"mnuEditChange", "mnuEditCombine", "mnuEditDelete"}) SessionEnable(item, false);
}

}  // namespace

std::string DeviUsageFromSubfieldB(const std::string& b) {
    int depth = 0;
    size_t open = std::string::npos;
    for (size_t i = 0; i < b.size(); ++i) {
        YieldToEvents();
        if (b[i] == '(') {
            if (depth++ == 0 && open == std::string::npos) open = i;
        } else if (b[i] == ')' && depth > 0) {
            if (--depth == 0) return Preview_HexEscapesToDiacriticNames(b.substr(open + 1, i - open - 1));
        }
    }
    return {};
}

std::string DeviAccessPoint(Utf8MarcRecordClass& record) {
    int heading = -1;
    for (const FieldView field : record.Fields())
        if (field.Tag().substr(0, 1) == "1") {
            heading = field.Index();
            break;
        }
    if (heading < 0) return {};
    // The display form is a reader of the field at the cursor.
    record.SetFldPointer(heading);
    const std::string formatted = FldTextFormatted(record, 0, false, 0, "", "");
    std::string line;
    for (size_t i = 0; i < formatted.size(); ++i) {
        if (formatted[i] == '|' && i + 1 < formatted.size()) {
            ++i;  // the delimiter and its code
            if (!line.empty() && line.back() != ' ') line += ' ';
            continue;
        }
        if (formatted[i] == ' ' && !line.empty() && line.back() == ' ') continue;
        line += formatted[i];
    }
    return Preview_HexEscapesToDiacriticNames(TrimBlanks(line));
}

std::string DeviCitationPanelText(Utf8MarcRecordClass& record, const std::tm& date) {
    const std::string accessPoint = DeviAccessPoint(record);
    std::string usage;
    if (record.FldFindFirst("670", "") && record.SfdFindFirst("b", ""))
        usage = DeviUsageFromSubfieldB(SfdTextFormatted(record, 0));
    return "$a DEVI database, " + Preview_FormatCitationDate(date) + "  $b (access point: " + accessPoint +
           "; usage: " + usage + ")";
}

void Preview_Create678() {
    Generate678FromAuthority1::Generate678();
    DisableCaretFieldCommands();
}

void Preview_AddNewField() {
    ChangeFieldState().m_sChangeFieldHelpAnchor = "createnewfield";
    if (!PrepareChangeFieldPanel("Add a field", "", "", "  ", "$a", true, true)) return;
    // The open record as slot 0 holds it, not read again from its text.
    Utf8MarcRecordClass& record = MyMarcRecord1();
    Session().SessionSlots[0].Record.CopyInto(record);
    std::string tag;
    if (!AddPanelResult(record, tag)) return;
    Preview_AddMissing400Fields(record, record.FldPointer());
    Preview_GenericFinishForChanges(record, 1, tag, true);
    DisableCaretFieldCommands();
}

void Preview_Create670FromPendingCitation() {
    const std::string citation = Operations().Exposed670;
    if (citation.empty()) {
        View().ShowMessage("Sorry; there appears, after all, to be nothing to work with", "Create 670");
        SessionEnable("mnuEditCreate670", false);
        return;
    }
    // The panel shows the field as the record display writes it: "$" + code, blanks
    // around each code, special characters by name.
    Offer670("Add 670 field", RecordFormToPanelText(Mid(citation, 6), true), "resumecreate670",
             Operations().Exposed670Notes);
}

void Preview_Create670Devi() {
    // A citation of the record needs a record: without one the command is disabled, and
    // does nothing when it is reached all the same.
    if (Session().SessionSlots[0].RecordText().empty()) return;
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    const std::string text = DeviCitationPanelText(record, TodaysDate());
    Offer670("Add 670 field for DEVI usage", text, "create670devi");
}

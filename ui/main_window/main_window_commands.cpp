#include "ui/main_window/main_window_commands.h"

#include "platform/service_slots.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/blank_list.h"
#include "session/texts/texts_tab.h"
#include "record/text/text_helpers.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"

MainWindowCommandState& WindowCommands() {
    static MainWindowCommandState state;
    return state;
}

namespace {

const char* const kControlAnd040 = "001 002 003 004 005 006 007 008 009 040";

bool FieldHasSubfield(Utf8MarcRecordClass& record, char code) {
    const std::string text = record.FldText();
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == kDelimiter && text[i + 1] == code) return true;
    return false;
}

// The field before (or after) the field of entry `index` in filing order, as its entry
// index; -1 when there is none. Read through the views: the cursor stays on the field.
int NeighbourField(const Utf8MarcRecordClass& record, int index, bool before) {
    int previous = -1;
    bool passed = false;
    for (const FieldView field : record.Fields()) {
        if (passed) return field.Index();
        if (field.Index() == index) {
            if (before) return previous;
            passed = true;
        }
        previous = field.Index();
    }
    return -1;
}

// The code after the last delimiter before the caret; the pane shows the delimiter as
// the double dagger.
char CaretSubfieldCode(const PaneCaret& pane) {
    const std::string before = pane.Text.substr(0, std::min<size_t>(static_cast<size_t>(std::max(0L, pane.SelStart)), pane.Text.size()));
    const size_t at = before.rfind("\xE2\x80\xA1");
    if (at == std::string::npos || at + 3 >= pane.Text.size()) return 0;
    return pane.Text[at + 3];
}

void SetCaptionedItem(const std::string& name, bool enabled, const std::string& on, const std::string& off) {
    SessionEnable(name, enabled);
    View().SetCaptionOf(name, enabled ? on : off);
}

// No field at the caret: every item that acts on one is disabled under its plain caption.
void DisableFieldAtCaretItems() {
    SetCaptionedItem("mnuEditChange", false, "", "C&hange");
    SetCaptionedItem("mnuEditCombine", false, "", "Com&bine");
    SetCaptionedItem("mnuEditDelete", false, "", "&Delete");
    SetCaptionedItem("mnuMove", false, "", "&Move");
    SessionEnable("mnuEditExtract675As670", false);
    SetCaptionedItem("cmdMyTexts(8)", false, "", "Pick up field");
    SessionEnable("cmdChoices(6)", false);
    SessionEnable("cmdChoicesExtra(2)", false);
}

}  // namespace

void Preview_UpdateEditMenu(const PaneCaret& pane, bool relationshipListFilled) {
    MainWindowCommandState& w = WindowCommands();
    if (w.UpdateEditMenuRunning) return;
    w.UpdateEditMenuRunning = true;
    struct Clear {
        ~Clear() { WindowCommands().UpdateEditMenuRunning = false; }
    } clear;
    auto& slot = Session().SessionSlots[0];
    // The record as the slot holds it, neither written nor read again at each caret move.
    Utf8MarcRecordClass& record = MyMarcRecord2();
    slot.Record.CopyInto(record);
    const long pointer = slot.Record.HoldsNoRecord() ? -1 : Preview_FieldPointerAtCaret(pane, record);
    slot.CaretFieldPointer = static_cast<int32_t>(pointer);
    if (pointer < 1) {
        w.LastCaretTag.clear();
        slot.CaretTag.clear();
        DisableFieldAtCaretItems();
        return;
    }
    const std::string tag = record.FldTag();
    w.LastCaretTag = tag;
    slot.CaretTag = tag;
    const bool editable = !InBlankList(tag, kControlAnd040);
    SetCaptionedItem("mnuEditChange", editable, "C&hange " + tag, "C&hange");
    SetCaptionedItem("mnuEditChangeWithChange", editable && Session().m_bChangeWithChangeOffered,
                     "Chan&ge " + tag + " with change", "Chan&ge with change");
    const bool nameOrReference = tag[0] == '1' || tag[0] == '4';
    SessionEnable("mnuEditDuplicateT", nameOrReference && FieldHasSubfield(record, 't'));
    SessionEnable("mnuRomanize", nameOrReference);
    SessionEnable("mnuMove", true);
    View().SetCaptionOf("mnuMove", "&Move " + tag);
    const auto& rda = PellworthState().RdaAssistant;
    bool combine = InBlankList(tag, "034 043 046 368 370 372 373 374 376 377 380 381 383 385 386");
    if (combine) combine = tag == "046" ? rda.Combine046Fields : rda.CombineCombinableFields && !FieldHasSubfield(record, '0');
    SetCaptionedItem("mnuEditCombine", combine, "Com&bine " + tag, "Com&bine");
    SessionEnable("mnuEditExtract675As670", tag == "675");
    SetCaptionedItem("mnuEditDelete",
                     !InBlankList(tag, "001 002 003 004 005 006 007 008 009 040 100 110 111 130 150 151"),
                     "&Delete " + tag, "&Delete");
    const bool pickUp = tag == "034" || tag == "046" || tag > "099" || tag < "001";
    SetCaptionedItem("cmdMyTexts(8)", pickUp, "Pick up " + tag + " field", "Pick up field");
    const char code = tag == "370" ? CaretSubfieldCode(pane) : 0;
    const bool add370 = code == 'a' || code == 'b' || code == 'e' || code == 'f';
    SessionEnable("cmdChoicesExtra(2)", add370);
    if (add370) View().SetCaptionOf("cmdChoicesExtra(2)", std::string("Add to 370 $") + code);
    if (InBlankList(tag, "500 510 511 530 550 551")) {
        if (relationshipListFilled) {
            SessionEnable("cmdChoices(6)", true);
            View().SetCaptionOf("cmdChoices(6)", "Add " + tag + " $i");
            View().SetCaptionOf("lblChoices(6)", tag + " subfield $i");
        }
    } else {
        SessionEnable("cmdChoices(6)", false);
        View().SetCaptionOf("lblChoices(6)", "Add subfield $i");
    }
    const std::string forSubfield2 = " " + PellworthState().FieldsForSubfield2 + " ";
    const bool add2 = forSubfield2.find(tag) != std::string::npos;
    SetCaptionedItem("cmdChoices(7)", add2, "Add $2 to " + tag, "Add $2");
}

bool Preview_MoveFieldAtCaret(const PaneCaret& pane, bool up) {
    auto& slot = Session().SessionSlots[0];
    if (slot.RecordText().empty()) return false;
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(slot.RecordText());
    if (Preview_FieldPointerAtCaret(pane, record) < 1) return false;
    std::string tag, indicators, text;
    record.FldLoadInfo(tag, indicators, text);
    const int moved = record.FldPointer();
    // Look for the neighbour before marking anything: with none the record is untouched.
    const int neighbour = NeighbourField(record, moved, up);
    if (neighbour < 0) return false;
    record.FldDelete();
    record.SetFldPointer(neighbour);
    if (up) record.FldInsertBefore(tag, indicators, text);
    else record.FldInsertAfter(tag, indicators, text);
    Preview_GenericFinishForChanges(record, 0, "", true);
    SessionEnable("mnuMove", false);
    return true;
}

void Preview_UndoCommand() {
    Preview_Undo();
    const int count = Session().gbllUndoLast;
    if (count < 1) {
        View().SetCaptionOf("mnuEditUndo", "U&ndo");
        SessionEnable("mnuEditUndo", false);
    } else {
        View().SetCaptionOf("mnuEditUndo", "&Undo (" + std::to_string(count) + ")");
        SessionEnable("mnuEditUndo", true);
    }
    if (count >= 0 && Session().m_iTextSourceIndex == 0 && !Session().SessionSlots[0].RecordText().empty()) {
        View().SetSourcePaneRtf(Session().SessionSlots[0].ShortDisplay);
    }
    // The field at the caret is no longer known: every item that acts on it (Change,
    // Combine, Delete, and with them Move and the rest) is disabled alike.
    DisableFieldAtCaretItems();
}

void Preview_DeleteFieldAtCaret(const PaneCaret& pane) {
    View().SetBusyCursor(true);
    struct Restore {
        ~Restore() { View().SetBusyCursor(false); }
    } restore;
    const std::string title = "Delete field";
    auto& slot = Session().SessionSlots[0];
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(slot.RecordText());
    if (slot.RecordText().empty() || Preview_FieldPointerAtCaret(pane, record) < 1) {
        View().ShowMessage("Can't find your field in the record. Sorry.", title);
        return;
    }
    const std::string tag = record.FldTag();
    if (tag == "005" || tag == "040") {
        View().ShowMessage("You cannot delete the " + tag + " field.", title);
        return;
    }
    if (tag == "410") {
        const std::string text = record.FldText();
        const size_t a = text.find(std::string(1, kDelimiter) + "a");
        if (a != std::string::npos) {
            const size_t next = text.find(kDelimiter, a + 2);
            const std::string value = text.substr(a + 2, next == std::string::npos ? std::string::npos : next - a - 2);
            const bool lastOrFollowedByControl =
                next == std::string::npos ||
                (next + 1 < text.size() && std::string("0123456789wi").find(text[next + 1]) != std::string::npos);
            if (lastOrFollowedByControl && value.size() > 1 && value[1] == '.') {
                const size_t paren = value.find('(');
                const std::string before = paren == std::string::npos ? value : value.substr(0, paren);
                WindowCommands().RefusedInitialisms += TrimBlanks(record.NormString(before, true, "V")) + "\n";
            }
        }
    }
    if (tag == "670") {
        const int before = NeighbourField(record, record.FldPointer(), true);
        if (before >= 0 && record.FieldAt(before).Tag != "670") {
            View().ShowMessage("You cannot delete the first 670 field.", title);
            return;
        }
    }
    record.FldDelete();
    record.SetMarcRecordIn(record.MarcRecordOut());
    Preview_GenericFinishForChanges(record, 3, tag, true);
    SessionEnable("mnuEditChange", false);
    SessionEnable("mnuEditCombine", false);
    SessionEnable("mnuEditDelete", false);
}

void Preview_DuplicateTitleAs430(const PaneCaret& pane) {
    SessionEnable("mnuEditDuplicateT", false);
    auto& slot = Session().SessionSlots[0];
    if (slot.RecordText().empty()) return;
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(slot.RecordText());
    if (Preview_FieldPointerAtCaret(pane, record) < 1) return;
    const std::string tag = record.FldTag();
    if (tag.empty() || (tag[0] != '1' && tag[0] != '4')) return;
    const std::string text = record.FldText();
    const size_t t = text.find(std::string(1, kDelimiter) + "t");
    if (t == std::string::npos) return;
    std::string built;
    size_t at = t;
    bool first = true;
    while (at != std::string::npos && at + 1 < text.size()) {
        const size_t next = text.find(kDelimiter, at + 2);
        const char code = text[at + 1];
        const std::string value = text.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        if (first) built += std::string(1, kDelimiter) + "a" + value;
        else if (std::string("wi0123456789").find(code) == std::string::npos)
            built += std::string(1, kDelimiter) + code + value;
        first = false;
        at = next;
    }
    SessionFields().Preview_AddFieldUnlessDuplicate(record, "430", " 0", built);
    Preview_GenericFinishForChanges(record, 1, "430", true);
}

std::string AboutText(const std::string& version, const std::string& buildTime) {
    std::string text = "Tool for creating and modifying MARC 21 authority records.\n\nVersion: " + version;
    if (!buildTime.empty()) text += "\n\nCompiled: " + buildTime;
    return text;
}

std::string HelpAnchorForTab(int tab, int assistOption, bool birthCalculationVisible,
                             const std::string& webSourceAnchor) {
    switch (tab) {
        case 0: return "#textstab";
        case 1: return "#choicestab";
        case 2:
            if (assistOption == 0) return birthCalculationVisible ? "#tab046calculatebirth" : "#tab046";
            if (assistOption == 1) return "#tab371";
            return "";
        case 3: return webSourceAnchor.empty() ? "#webtab" : webSourceAnchor;
        case 4: return "#myfieldstab";
        default: return "";
    }
}

namespace {

std::function<void()>& TextsTabRefresher() {
    static std::function<void()> refresher;
    return refresher;
}

// Tags a source record that is not an authority record may hand over whole.
const char* const kMovableFromBibliographic =
    "034 043 046 050 052 055 060 070 072 080 082 083 086 336 380 382 383 384 385 386 388";

}  // namespace

void SetTextsTabTargetsRefresher(std::function<void()> refresher) {
    NoteServiceSlot("SetTextsTabTargetsRefresher", static_cast<bool>(refresher));
    TextsTabRefresher() = std::move(refresher);
}

void Preview_RefreshTextsTabTargets() {
    if (TextsTabRefresher()) TextsTabRefresher()();
}

void Preview_SourcePaneClick(const PaneCaret& pane, int textSource) {
    MainWindowCommandState& w = WindowCommands();
    if (textSource < 0 || textSource > 2) return;
    auto& slot = Session().SessionSlots[static_cast<size_t>(textSource)];
    // The record as the slot holds it, neither written nor read again at each caret move.
    Utf8MarcRecordClass& record = MyMarcRecord2();
    slot.Record.CopyInto(record);
    const long pointer = slot.Record.HoldsNoRecord() ? -1 : Preview_FieldPointerAtCaret(pane, record);
    slot.CaretFieldPointer = static_cast<int32_t>(pointer);
    if (pointer < 1) {
        SetCaptionedItem("cmdBibRecord(1)", false, "Move", "Move");
        SessionEnable("cmdBibRecord(3)", false);
        w.TextsTabPicked1xxSet = false;
        Preview_RefreshTextsTabTargets();
        return;
    }
    const std::string tag = record.FldTag();
    slot.CaretTag = tag;
    if (record.MarcRecordFormat() != "A") {
        SetCaptionedItem("cmdBibRecord(1)", InBlankList(tag, kMovableFromBibliographic), "Move " + tag, "Move");
        if (InBlankList(tag, "100 110 111 130 700 710 711 730")) {
            SessionEnable("cmdBibRecord(3)", TextsTab().Target == 21 || TextsTab().Target == 28);
        } else if (tag == "041") {
            SessionEnable("cmdBibRecord(3)", true);
            View().SetValueOf("optTexts(31)", true);
            TextsTab().Target = 31;
        } else {
            SessionEnable("cmdBibRecord(3)", false);
        }
    } else {
        const std::string caption = tag[0] == '1' ? "Move " + tag + " as 5" + tag.substr(1) : "Move " + tag;
        SetCaptionedItem("cmdBibRecord(1)", true, caption, "Move");
    }
    w.TextsTabPicked1xxSet = tag[0] == '1';
    if (w.TextsTabPicked1xxSet) w.TextsTabPicked1xx = tag;
    Preview_RefreshTextsTabTargets();
}

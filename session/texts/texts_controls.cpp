/*
 * Keeps the buttons, captions and target options of the Texts tab in step with the chosen source,
 * the field at the caret and the chosen target, and carries out the tab's New command. A single
 * static module holds the tab's state, the dialogs and the function that reads the panes, and the
 * window registers the last two. Switching the source first updates the session and then runs the
 * refresh, whose numbered steps build on each other, later ones overriding earlier ones. New
 * starts from the authority record in slot 0, lets the user edit the proposed field in the
 * change-field panel and passes the changed record to Preview_GenericFinishForChanges.
 */
#include <array>
#include <string>

#include "platform/service_slots.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/blank_list.h"
#include "record/text/text_helpers.h"
#include "session/editing/change_field_panel.h"
#include "session/editing/editing_commands.h"
#include "session/session_state.h"
#include "session/texts/texts_tab.h"

namespace {

// Dialogs is a borrowed pointer that is not deleted here, so the object must outlive its
// registration or be unregistered with null first.
struct TextsTabModule {
    TextsTabState State;
    TextsTabDialogs* Dialogs = nullptr;
    std::function<TextsTabPanes()> Panes;
};
// The function-local static is built on first use, so the setters below work however early they
// are called.
TextsTabModule& Module() {
    static TextsTabModule module;
    return module;
}

// These are the same 21 tags that BibliographicMove in texts_move.cpp accepts, and the two must
// stay in step. A tag listed just here would enable Move, but the click would then merely disable
// the button again.
const char* const kMovable =
    "034 043 046 050 052 055 060 070 072 080 082 083 086 336 380 382 383 384 385 386 388";

void Enable(const std::string& name, bool enabled) { SessionEnable(name, enabled); }
// The "Move as" caption is also remembered in MoveAsCaption, because step 6 of the refresh reads
// it back. Setting that caption directly through the view would leave the remembered one stale.
void Caption(const std::string& name, const std::string& caption) {
    if (name == "cmdBibRecord(3)") TextsTab().MoveAsCaption = caption;
    View().SetCaptionOf(name, caption);
}

// The last two digits of the additional record's heading; "XX" when there is none, so
// that the captions read "Add 5XX" and "Move as 4XX".
std::string AdditionalHeadingDigits() {
    const std::string& tag = Session().AdditionalHeadingTag;
    return tag.size() == 3 && tag != "???" ? tag.substr(1) : "XX";
}

}  // namespace

TextsTabState& TextsTab() { return Module().State; }

void SetTextsTabDialogs(TextsTabDialogs* dialogs) {
    NoteServiceSlot("SetTextsTabDialogs", dialogs != nullptr);
    Module().Dialogs = dialogs;
}
TextsTabDialogs& TextsDialogs() {
    // No window: every question cancelled, nothing chosen.
    class NoTextsTabDialogs : public TextsTabDialogs {
    public:
        int AskYesNoCancel(const std::string&, const std::string&) override { return -1; }
        bool AskYesNo(const std::string&, const std::string&) override { return false; }
        New5xxReply AskNew5xx(const New5xxRequest&) override { return {}; }
        std::string AskRelationship(const std::vector<std::string>&) override { return ""; }
        void FocusSourcePane() override {}
    };
    static NoTextsTabDialogs none;
    return Module().Dialogs != nullptr ? *Module().Dialogs : none;
}
void SetTextsTabPanesReader(std::function<TextsTabPanes()> reader) {
    NoteServiceSlot("SetTextsTabPanesReader", static_cast<bool>(reader));
    Module().Panes = std::move(reader);
}

// Switching blocks re-entry: a call that arrives while the view is changing tabs returns at once,
// as does an index outside 0 to 2. The flag is cleared at the very end, so a new early return in
// between would leave source switching locked.
void Preview_SwitchTextSource(int index) {
    TextsTabState& t = TextsTab();
    if (t.Switching || index < 0 || index > 2) return;
    t.Switching = true;
    auto& s = Session();
    View().ShowTab(0);
    View().SwitchTextSource(index);
    s.m_iTextSourceIndex = index;
    // Forgets the caret field of the additional record, so that a field visited earlier cannot
    // influence the refresh below. The other slots keep theirs.
    s.SessionSlots[2].CaretTag.clear();
    s.SessionSlots[2].CaretFieldPointer = 0;
    const std::string& additional = s.SessionSlots[2].RecordText();
    switch (index) {
        case 1:
            // Case 0 leaves this flag as it was, which does no harm because the refresh tests it
            // together with source 2.
            t.AdditionalIsAuthority = false;
            Enable("optTexts(28)", false);
            break;
        case 2:
            // Position 6 of a MARC leader is the record type, and 'z' means authority data. The
            // length test comes first so that an empty or truncated record counts as not an
            // authority.
            t.AdditionalIsAuthority = additional.size() > 6 && additional[6] == 'z';
            Enable("optTexts(28)", t.AdditionalIsAuthority);
            break;
        default:
            Enable("optTexts(28)", true);
            break;
    }
    // Must follow the updates of the source index and AdditionalIsAuthority, which the refresh
    // reads. Without a registered reader it works on empty panes, and then finds no field at the
    // caret and no selection.
    Preview_EnableTextsTabTargets(Module().Panes ? Module().Panes() : TextsTabPanes{});
    t.Switching = false;
}

void Preview_EnableTextsTabTargets(const TextsTabPanes& panes) {
    TextsTabState& t = TextsTab();
    auto& s = Session();
    // Reading the records lets the window repaint, and a repaint forgets the tags the
    // slots remember; what the panes' events set just before this refresh stays.
    std::array<std::string, kSessionSlotCount> tags;
    for (size_t i = 0; i < tags.size(); ++i) tags[i] = s.SessionSlots[i].CaretTag;
    const int source = std::clamp(s.m_iTextSourceIndex, 0, 2);
    const int target = t.Target;
    std::string movable;
    bool moveAsEnabled = SessionEnabled("cmdBibRecord(3)");
    // The local copy of the enabled state lets step 6 know what the earlier steps decided, so
    // changes to this button should go through here.
    auto moveAs = [&](bool enabled) {
        moveAsEnabled = enabled;
        Enable("cmdBibRecord(3)", enabled);
    };
    // A heading field can become a 5XX (target 28) or a 4XX (target 21); with another target
    // selected the button is off.
    auto headingRule = [&]() {
        if (target == 28) {
            moveAs(true);
            Caption("cmdBibRecord(3)", "Move as 5XX");
        } else if (target == 21) {
            moveAs(true);
            Caption("cmdBibRecord(3)", "Move as 4XX");
        } else {
            moveAs(false);
        }
    };
    // 1. By the source.
    if (source == 0) {
        // With source 0 there is no separate record to take a field from, so both buttons start
        // disabled; step 2 may still enable them from the field at the caret.
        Enable("cmdBibRecord(1)", false);
        moveAs(false);
    } else if (source == 2 && t.AdditionalIsAuthority) {
        moveAs(true);
    } else {
        movable = kMovable;
        const std::string& tag = s.SessionSlots[static_cast<size_t>(source)].CaretTag;
        if (tag.empty()) {
            Enable("optTexts(28)", false);
            moveAs(false);
        } else {
            Enable("optTexts(28)", true);
            if (InBlankList(tag, kTextsHeadingTags)) {
                headingRule();
            } else if (tag == "041") {
                if (source == 1) Enable("optTexts(28)", false);
                moveAs(true);
            } else {
                if (source == 2) Enable("optTexts(28)", false);
                moveAs(false);
            }
        }
    }
    // 2. The field at the caret of the source pane.
    Utf8MarcRecordClass& scratch = MyScratchRecord2();
    // The caret's field is looked up in a scratch copy, which FldTag below then reads at the
    // position found, so the slot's own record is left out of it.
    s.SessionSlots[static_cast<size_t>(source)].Record.CopyInto(scratch);
    const long pointer = s.SessionSlots[static_cast<size_t>(source)].Record.HoldsNoRecord() || panes.Source.Text.empty()
                             ? -1
                             : Preview_FieldPointerAtCaret(panes.Source.Caret(), scratch);
    // Restored before the branch so that it happens on both paths and before step 7 reads the tag
    // of slot 0.
    for (size_t i = 0; i < tags.size(); ++i) s.SessionSlots[i].CaretTag = tags[i];
    // No field at the caret overrides step 1, even where an additional authority record had just
    // enabled "Move as".
    if (pointer < 1) {
        Enable("cmdBibRecord(1)", false);
        Caption("cmdBibRecord(1)", "Move");
        moveAs(false);
    } else {
        const std::string tag = scratch.FldTag();
        if (scratch.MarcRecordFormat() != "A") {
            const bool canMove = InBlankList(tag, movable);
            Enable("cmdBibRecord(1)", canMove);
            Caption("cmdBibRecord(1)", canMove ? "Move " + tag : "Move");
            if (!InBlankList(tag, kTextsHeadingTags)) moveAs(tag == "041");
            else headingRule();
        } else {
            Enable("cmdBibRecord(1)", true);
            // A heading is announced with its new tag, 100 giving "Move 100 as 500" while 400
            // gives "Move 400". This mirrors the retagging in Preview_TextsTabMove.
            Caption("cmdBibRecord(1)", tag[0] == '1' ? "Move " + tag + " as 5" + tag.substr(1) : "Move " + tag);
        }
    }
    // 3. Add.
    Enable("cmdBibRecord(0)", panes.Authority.SelLength > 0 || panes.Source.SelLength > 0);
    // 4. The target's caption and move tag.
    static const char* const kCaptions[] = {"034",    "368 $a/$b", "368 $c", "368 $d", "370 $a", "370 $b", "370 $c",
                                            "370 $e", "371",       "372",    "373",    "374",    "376 $a", "376 $b",
                                            "376 $c", "378",       "380",    "381",    "383",    "385",    "386",
                                            "4XX",    "670 $b",    "678",    "'usage'", "'hdg.'", "336",   "370 $f",
                                            "",       "370 $g",    "672"};
    std::string moveTag;
    // The range matches the 31 entries of kCaptions; entry 28 is blank because its caption is
    // built from the additional heading. Outside the range TargetCaption keeps its previous value
    // and moveTag stays empty, which turns step 6 off.
    if (target >= 0 && target <= 30) {
        if (target == 28) {
            t.TargetCaption = "5" + AdditionalHeadingDigits();
            moveTag = t.TargetCaption;
        } else {
            t.TargetCaption = kCaptions[target];
            // The first three characters of a caption are normally the tag, so "370 $a" gives
            // "370". Targets 22 to 25 are corrected next, since 'usage' and 'hdg.' do not begin
            // with one.
            moveTag = target == 21 ? "4" + AdditionalHeadingDigits() : std::string(kCaptions[target]).substr(0, 3);
            if (target >= 22 && target <= 25) moveTag = target == 23 ? "678" : "670";
        }
    }
    // 5.
    const std::string addCaption = "Add " + t.TargetCaption;
    Caption("cmdBibRecord(0)", addCaption);
    // 6.
    if (source == 1 && moveAsEnabled && !moveTag.empty()) {
        // Comparing just the first digit keeps a caption set by headingRule: with "Move as 5XX"
        // showing and moveTag "510" nothing changes, whereas moveTag "370" replaces it.
        if (t.MoveAsCaption.find("Move as " + moveTag.substr(0, 1)) == std::string::npos)
            Caption("cmdBibRecord(3)", "Move as " + moveTag);
    } else if (source == 2 && t.AdditionalIsAuthority && !moveTag.empty()) {
        Caption("cmdBibRecord(3)", "Move 1" + AdditionalHeadingDigits() + " as " + moveTag);
    }
    // 7. New.
    std::string newCaption = "New " + addCaption.substr(4);
    // New for 670 $b extends an existing 670 instead of adding a field, so it needs the authority
    // caret in a 670. Preview_TextsTabNew applies the same condition.
    if (newCaption == "New 670 $b") {
        if (s.SessionSlots[0].CaretTag == "670") {
            Caption("cmdBibRecord(2)", "New 670 $b()");
            Enable("cmdBibRecord(2)", true);
        } else {
            Caption("cmdBibRecord(2)", newCaption);
            Enable("cmdBibRecord(2)", false);
        }
    } else {
        Caption("cmdBibRecord(2)", newCaption);
        Enable("cmdBibRecord(2)", true);
    }
}

// --- New ---

namespace {

struct NewRow {
    int Index;
    const char* Tag;
    char Code;
};
// Targets 21, 22, 23 and 28 have no row because Preview_TextsTabNew works them out itself. Targets
// 24 and 25 have neither, so New answers them with the message about the radio buttons.
const NewRow kNewRows[] = {{0, "034", 'a'},  {1, "368", 'a'},  {2, "368", 'c'},  {3, "368", 'd'},  {4, "370", 'a'},
                           {5, "370", 'b'},  {6, "370", 'c'},  {7, "370", 'e'},  {8, "371", 'a'},  {9, "372", 'a'},
                           {10, "373", 'a'}, {11, "374", 'a'}, {12, "376", 'a'}, {13, "376", 'b'}, {14, "376", 'c'},
                           {15, "378", 'q'}, {16, "380", 'a'}, {17, "381", 'a'}, {18, "383", 'a'}, {19, "385", 'a'},
                           {20, "386", 'a'}, {26, "336", 'a'}, {27, "370", 'f'}, {29, "370", 'g'}, {30, "672", 'a'}};

}  // namespace

void Preview_TextsTabNew(const TextsTabPanes& panes) {
    auto& s = Session();
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(s.SessionSlots[0].RecordText());
    const int target = TextsTab().Target;
    std::string tag, indicators, panelText;
    char code = 'a';
    bool modify670 = false;
    for (const NewRow& row : kNewRows)
        if (row.Index == target) {
            tag = row.Tag;
            code = row.Code;
        }
    // In 368, $b is the type of jurisdiction, which suits a record headed by a place name (151).
    // MoveAdditionalHeading follows the same rule.
    if (target == 1 && !record.FindFields("151").empty()) code = 'b';
    // The new field is modelled on the record's own first 1XX: a 110 with indicators "2 " offers
    // 410 or 510 with "2 ". Without a 1XX the panel opens with 4XX or 5XX for the user to
    // complete.
    if (target == 21 || target == 28) {
        for (const FieldView field : record.Fields())
            if (StartsWith(field.Tag(), "1")) {
                tag = (target == 21 ? "4" : "5") + std::string(field.Tag().substr(1));
                indicators = std::string(field.Indicators());
                break;
            }
        if (tag.empty()) tag = target == 21 ? "4XX" : "5XX";
    }
    if (target == 22) {
        const int caret = s.SessionSlots[0].CaretFieldPointer;
        if (caret < 1) return;
        record.SetFldPointer(caret);
        if (record.FldTag() != "670") return;
        modify670 = true;
        tag = "670";
        indicators = record.FldInd();
        // A selection in the source pane wins over one in the authority pane, the reverse of the
        // preference in Preview_TextsTabMove. The pane and the record loaded below must come from
        // the same side.
        const bool fromSource = panes.Source.SelLength > 0;
        const TextsTabPane& pane = fromSource ? panes.Source : panes.Authority;
        Utf8MarcRecordClass& source = MyMarcRecord2();
        source.SetMarcRecordIn(s.SessionSlots[static_cast<size_t>(fromSource ? std::clamp(s.m_iTextSourceIndex, 0, 2) : 0)].RecordText());
        std::string text = TrimBlanks(TextsTabSelectedText(pane, source));
        text = TextsTabReplaceDelimiters(text, false);
        if (text.empty()) return;
        record.SetFldPointer(caret);
        // With "$aTitle$bp. 5" and "born 1950" selected, the field becomes "$aTitle$bp. 5 (born
        // 1950)"; without a $b the bracketed text becomes a new one.
        if (record.SfdFindFirst("b", "")) record.SetFldText(record.FldText() + " (" + text + ")");
        else record.SfdAdd("b", "(" + text + ")");
        panelText = RecordFormToPanelText(record.FldText(), true);
    }
    if (target == 23) {
        // A record keeps no field whose only subfield is empty, so a missing 678 is
        // offered in the panel to be filled in; with one present the record is only
        // revalidated and redisplayed.
        if (!record.FindFields("678").empty()) {
            Preview_GenericFinishForChanges(record, 1, "", true);
            TextsDialogs().FocusSourcePane();
            return;
        }
        tag = "678";
        indicators = "0 ";
    }
    if (tag.empty()) {
        View().ShowMessage("Click one of the radio buttons to identify the type of text before you click the 'New' button.",
                           "");
        TextsDialogs().FocusSourcePane();
        return;
    }
    if (panelText.empty()) panelText = std::string("$") + code;
    ChangeFieldState().m_sChangeFieldHelpAnchor = "createnewfield";
    if (!PrepareChangeFieldPanel(modify670 ? "Modify 670 field" : "Add a field", "", tag,
                                 indicators.empty() ? "  " : indicators, panelText, true, true))
        return;
    const std::string& result = ChangeFieldState().m_sDialogResultText;
    // The panel's result is three characters of tag, two of indicators, then the text: "370
    // $aParis" splits into "370", two blanks and "$aParis". Fewer than five characters cannot hold
    // the fixed part, and the command ends without a change.
    if (result.size() < 5) return;
    const std::string newTag = result.substr(0, 3);
    if (modify670) {
        // FldChange takes no pointer and works on the current field, so the 670 is selected again
        // after the panel.
        record.SetFldPointer(s.SessionSlots[0].CaretFieldPointer);
        record.FldChange(newTag, result.substr(3, 2), result.size() > 5 ? result.substr(5) : "");
    } else {
        record.FldAdd(newTag, result.substr(3, 2), result.size() > 5 ? result.substr(5) : "", false);
        Preview_AddMissing400Fields(record, record.FldPointer());
    }
    Preview_GenericFinishForChanges(record, 1, newTag, true);
    for (const char* item : {"mnuEditChange", "mnuEditCombine", "mnuEditDelete"}) SessionEnable(item, false);
}

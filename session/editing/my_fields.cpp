/*
 * Keeps the cataloguer's list of stock fields and carries out the commands on it, from adding
 * entries to the authority record to exporting and importing them. An entry is one string: three
 * characters of tag, two of indicators with "#" for a blank, then the text with "$" for
 * delimiters. The stored entries and the tab's Lines and Highlighted run parallel by index, so a
 * change to one must be matched in the others. Commands that add fields parse the text of session
 * slot 0 into MyMarcRecord2, change it there and pass it to Preview_GenericFinishForChanges.
 * Editing runs through the shared change-field panel, whose answer comes back in ChangeFieldState.
 */
#include "session/editing/my_fields.h"

#include <algorithm>
#include <sstream>

#include "platform/events.h"
#include "platform/files.h"
#include "platform/service_slots.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "session/editing/brace_notation.h"
#include "session/editing/change_field_panel.h"
#include "session/preview.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/my_texts.h"
#include "settings/window_placement.h"

namespace {

const char* const kTitle = "Add my own field";

MyFieldsFileChooser& Chooser() {
    static MyFieldsFileChooser chooser;
    return chooser;
}

void Save() { Preview_SaveMyTexts(""); }

std::vector<MyTextEntry>& Entries() { return MyTexts().Entries; }


// A result of the panel in the list's form: "$" for delimiters, "#" for blank indicators.
std::string ListForm(const std::string& resultText) {
    // Only positions 3 and 4, the indicators, get "#"; blanks in the text stay. "650 0" followed
    // by a delimiter and "aCats" becomes "650#0$aCats". The size test lets a result shorter than
    // five characters pass.
    std::string text = ReplaceAll(resultText, kDelim, "$");
    for (size_t i : {size_t{3}, size_t{4}})
        if (i < text.size() && text[i] == ' ') text[i] = '#';
    return text;
}

// False when the entry holds no field text (a tag alone): it gives no field, as an empty
// field would not stay in the record once written.
bool AddEntryToRecord(Utf8MarcRecordClass& record, const std::string& text) {
    // Mid counts from 1, so the indicators are characters 4 and 5 and the text starts at 6. The
    // stored "#" goes back to a blank here, the reverse of ListForm.
    std::string indicators = Mid(text, 4, 2);
    for (char& c : indicators)
        if (c == '#') c = ' ';
    const std::string fieldText = Preview_ExpandMyTextsPlaceholders(ReplaceAll(Mid(text, 6), "$", kDelim), true, true);
    // An entry of subfield codes without text (or whose text the store could not keep)
    // would add a field that holds nothing and is never written; text before the first
    // subfield code belongs to no subfield and is not written either.
    bool holdsText = false;
    bool inSubfield = false;
    // Steps over each delimiter together with its code. "$a" alone runs off the end with nothing
    // found, "$aX" stops at the X, and "X$a" finds nothing because the X stands before any
    // subfield.
    for (size_t at = 0; at < fieldText.size() && !holdsText; ++at) {
        if (fieldText[at] == kDelimiter) {
            ++at;  // the code
            inSubfield = true;
            continue;
        }
        holdsText = inSubfield;
    }
    if (!holdsText) return false;
    if (IsWellFormedUtf8(fieldText)) {
        record.FldAdd(Left(text, 3), indicators, fieldText, false);
        return true;
    }
    // A list file or settings file edited by hand may hold octets that are no UTF-8:
    // they are read as Windows Latin-1, as a record's are, so that the record written as
    // UTF-8 holds only UTF-8 and reads back with the field.
    bool changed = false;
    record.FldAdd(Left(text, 3), indicators, record.DecomposeUnicodeCharactersInString(fieldText, changed), false);
    return true;
}

// Both bounds are inclusive, and an empty range such as 0 to -1 for an empty list gives -1. The
// size of Highlighted is tested on every turn because events run inside the loop.
int FirstHighlighted(int from, int to) {
    MyFieldsTab& tab = MyFieldsList();
    for (int i = from; i <= to && i < static_cast<int>(tab.Highlighted.size()); ++i) {
        YieldToEvents();
        if (tab.Highlighted[static_cast<size_t>(i)]) return i;
    }
    return -1;
}

// Shows the panel for the list (the edit path and Create new field).
void PanelExchange(bool addMode) {
    ChangeFieldExchange& x = ChangeFieldState();
    frmChangeField& panel = ChangeFieldPanel();
    // Set before the panel opens, so that closing it without an answer reads as a cancel and not
    // as the result of an earlier use.
    x.m_sDialogResult = "CANCEL";
    x.m_bChangeFieldExpandBraceNames = false;
    const WindowPlacement placement = Preview_RestoreWindowState(kWindowStateChangeField);
    if (placement.State == WindowPlacementState::Placed) {
        panel.Height = static_cast<int>(placement.Height);
        panel.Width = static_cast<int>(placement.Width);
    }
    panel.chkEditFirst.Visible = !addMode;
    // The callers raise this flag while they fill the panel. It must be down before the panel is
    // shown, or TagChanged would ignore the tags the cataloguer types.
    x.m_bChangeFieldPreparing = false;
    panel.lblRepaint.clear();
    ShowChangeFieldPanelModal();
}

// Opens the panel on the current entry. In add mode the answer becomes a field of `record` and the
// entry stays as it is; otherwise the answer replaces the entry and `record` is not used, so it
// may be null.
void EditPath(bool addMode, Utf8MarcRecordClass* record) {
    MyFieldsTab& tab = MyFieldsList();
    if (FirstHighlighted(0, static_cast<int>(tab.Lines.size()) - 1) < 0) {
        Save();
        return;
    }
    ChangeFieldExchange& x = ChangeFieldState();
    frmChangeField& panel = ChangeFieldPanel();
    x.m_bChangeFieldPreparing = true;
    const int current = tab.Current;
    // A highlighted line does not guarantee a current one: Current is -1 when no line is selected.
    // The preparing flag has to be lowered on this way out too, since PanelExchange is not
    // reached.
    if (current < 0 || current >= static_cast<int>(Entries().size())) {
        x.m_bChangeFieldPreparing = false;
        return;
    }
    const MyTextEntry entry = Entries()[static_cast<size_t>(current)];
    std::string text = entry.Text;
    // Date placeholders are filled only for a field about to be added. When the entry itself is
    // edited the braces stay, so that it can still give a fresh date at each later use.
    if (addMode && text.find('{') != std::string::npos) text = FillDatePlaceholders(text, TodaysDate());
    panel.txtTag = Left(text, 3);
    panel.chkEditFirst.Checked = entry.EditBeforeAdd;
    panel.Preview_ConfigureChangeFieldPanel(panel.txtTag);
    for (int i = 0; i < 2; ++i) {
        // The first choice is the starting point, and it stands when the entry is too short to
        // hold this indicator.
        panel.cmbInd[i].Choose(0);
        const std::string c = Mid(text, 4 + i, 1);
        if (!c.empty()) panel.cmbInd[i].ChooseByFirstCharacter(c[0]);
    }
    panel.txtField = ReplaceAll(Mid(text, 6), kDelim, "$");
    PanelExchange(addMode);
    // Any other answer leaves before the entry is replaced or the record is finished.
    if (x.m_sDialogResult != "OK") return;
    if (addMode) {
        const std::string result = x.m_sDialogResultText;
        std::string indicators = Mid(result, 4, 2);
        for (char& c : indicators)
            if (c == '#') c = ' ';
        record->FldAdd(Left(result, 3), indicators, Preview_ExpandMyTextsPlaceholders(Mid(result, 6), true, true),
                       false);
        Preview_GenericFinishForChanges(*record, 5, "", true);
        return;
    }
    // The answer is brought into list form before it is stored, so that the comparison in InList
    // and a later edit meet the same notation as in other entries.
    Entries()[static_cast<size_t>(current)] = {ListForm(x.m_sDialogResultText), x.m_bChangeFieldEditBeforeAdd};
    tab.Lines[static_cast<size_t>(current)] = Preview_ShortenListText(Entries()[static_cast<size_t>(current)].Text);
    Save();
}

// Grows the three parallel vectors by one, which keeps their indexes in step. With `wholeLine` the
// display line is the full text, otherwise the shortened one. Saving is left to the caller.
void AppendEntry(const MyTextEntry& entry, bool wholeLine) {
    MyFieldsTab& tab = MyFieldsList();
    Entries().push_back(entry);
    tab.Lines.push_back(wholeLine ? entry.Text : Preview_ShortenListText(entry.Text));
    tab.Highlighted.push_back(false);
}

// Compares the whole text exactly, so entries that differ in a single blank or in case count as
// different. The "Edit before add" mark plays no part.
bool InList(const std::string& text) {
    for (const MyTextEntry& e : Entries())
        if (e.Text == text) return true;
    return false;
}

// Highlighting is not exchanged: the callers select the moved line afterwards, which sets all
// flags anew.
void Swap(int a, int b) {
    MyFieldsTab& tab = MyFieldsList();
    std::swap(Entries()[static_cast<size_t>(a)], Entries()[static_cast<size_t>(b)]);
    std::swap(tab.Lines[static_cast<size_t>(a)], tab.Lines[static_cast<size_t>(b)]);
}

}  // namespace

// The one tab state of the program, created at the first call; the returned reference stays valid
// for the rest of the run.
MyFieldsTab& MyFieldsList() {
    static MyFieldsTab tab;
    return tab;
}

void RefreshMyFieldsLines() {
    MyFieldsTab& tab = MyFieldsList();
    tab.Lines.clear();
    for (const MyTextEntry& e : Entries()) tab.Lines.push_back(Preview_ShortenListText(e.Text));
    // Flags are kept by position, not by entry: if the entries were reordered, the highlight stays
    // on the same line number. Lines added at the end start without it.
    tab.Highlighted.resize(tab.Lines.size(), false);
    if (tab.Current >= static_cast<int>(tab.Lines.size())) tab.Current = -1;
}

void Preview_UpdateMyTextsButtons() {
    MyFieldsTab& tab = MyFieldsList();
    int n = 0;
    for (bool h : tab.Highlighted) n += h ? 1 : 0;
    // With nothing highlighted both buttons are disabled and their captions are left unchanged.
    tab.AddEnabled = tab.DeleteEnabled = n > 0;
    if (n == 1) {
        tab.AddCaption = "Add 1 field";
        tab.DeleteCaption = "Delete 1 field from list";
    } else if (n > 1) {
        tab.AddCaption = "Add " + std::to_string(n) + " fields";
        tab.DeleteCaption = "Delete " + std::to_string(n) + " fields from list";
    }
}

void Preview_SelectOnlyListLine(int line) {
    MyFieldsTab& tab = MyFieldsList();
    if (line < 0 || line >= static_cast<int>(tab.Lines.size())) return;
    tab.Highlighted.assign(tab.Lines.size(), false);
    tab.Highlighted[static_cast<size_t>(line)] = true;
    tab.Current = line;
}

void SetMyFieldsFileChooser(MyFieldsFileChooser chooser) {
    // Noted before the move below, because a moved-from function no longer tells whether one was
    // given.
    NoteServiceSlot("SetMyFieldsFileChooser", static_cast<bool>(chooser));
    Chooser() = std::move(chooser);
}

// The mark stands before the tab and the entry after it, the same layout ImportMyFields splits
// again, so an exported list can be read back.
std::string MyFieldsExportText() {
    std::string out = "[MyTexts]\r\n";
    for (const MyTextEntry& e : Entries()) out += std::string(e.EditBeforeAdd ? "True" : "False") + "\t" + e.Text + "\r\n";
    return out;
}

// Takes the good lines and reports the others, so one bad line does not stop the import. It
// changes the list in memory only; the caller saves when the returned number is above zero.
int ImportMyFields(const std::string& fileText, std::vector<std::string>* notTaken) {
    std::istringstream in(fileText);
    std::string line;
    const auto tell = [&](const std::string& what) {
        if (notTaken) notTaken->push_back(what);
    };
    if (!std::getline(in, line)) {
        tell("The file is empty.");
        return 0;
    }
    // Lines are split at LF, so a file with CR LF endings leaves a CR at the end of each; without
    // this step the heading would not match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != "[MyTexts]") {
        tell("The file does not begin with the line \"[MyTexts]\": it is not a file of fields.");
        return 0;
    }
    int added = 0;
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        YieldToEvents();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const size_t tab = line.find('\t');
        const std::string at = "Line " + std::to_string(number) + ": ";
        // A line without a tab or without a text gives no field: it is passed over.
        if (tab == std::string::npos) {
            tell(at + "no tab between the \"True\" or \"False\" and the field; it was not taken.");
            continue;
        }
        if (tab + 1 >= line.size()) {
            tell(at + "no field after the tab; it was not taken.");
            continue;
        }
        // Only the first tab separates; later tabs belong to the field text.
        const std::string text = line.substr(tab + 1);
        // The settings keep a text on one line and end it at a NUL character: such a
        // text would not come back as it was read.
        if (text.find_first_of(std::string("\r\0", 2)) != std::string::npos) {
            tell(at + "the field holds a carriage return or a NUL character, which your list cannot keep; it was "
                      "not taken.");
            continue;
        }
        if (text.find_first_of("\x1D\x1E") != std::string::npos) {
            tell(at + "the field holds a field or record terminator (hexadecimal 1E or 1D), which no field can hold; it "
                      "was not taken.");
            continue;
        }
        // Each taken line is appended at once, so this also catches a line repeated within the
        // file. It is passed over without a message.
        if (InList(text)) continue;
        AppendEntry({text, IsTrue(line.substr(0, tab))}, true);
        ++added;
    }
    return added;
}

// Each field is added first and then compared with the fields of its tag, because its NACO form is
// read from the record. A field that proves to be a twin is deleted again and does not count
// towards the result.
bool AddSelectedMyTexts(Utf8MarcRecordClass& record) {
    MyFieldsTab& tab = MyFieldsList();
    bool verify = false;
    // Blanks around the list and around the tag make the search below match whole tags, the first
    // and the last included.
    const std::string tags = " " + SessionVerifier().VerificationTags() + " ";
    for (size_t i = 0; i < tab.Highlighted.size() && i < Entries().size(); ++i) {
        if (!tab.Highlighted[i] || Entries()[i].EditBeforeAdd) continue;
        if (!AddEntryToRecord(record, Entries()[i].Text)) continue;
        const int added = record.FldPointer();
        if (added < 0) continue;
        const std::string tag = record.FldTag();
        const std::string naco = record.FldNormNaco();
        bool twin = false;
        for (const FieldView field : record.FindFields(tag)) {
            if (field.Index() == added) continue;
            record.SetFldPointer(field.Index());
            if (record.FldNormNaco() == naco) {
                twin = true;
                break;
            }
        }
        // The comparison moved the record's pointer to other fields. It must return to the added
        // one before the deletion, or the field that was there first would go.
        record.SetFldPointer(added);
        if (twin)
            record.FldDelete();
        else if (tags.find(" " + tag + " ") != std::string::npos)
            verify = true;
    }
    return verify;
}

void Preview_MyFieldsCommand(int index, int caretFieldPointer) {
    MyFieldsTab& tab = MyFieldsList();
    // The loops below index Highlighted by line number, so it must have as many flags as there are
    // lines.
    if (tab.Highlighted.size() != tab.Lines.size()) tab.Highlighted.resize(tab.Lines.size(), false);
    const int last = static_cast<int>(tab.Lines.size()) - 1;
    switch (index) {
    case 1:
        // Runs from the end, so that an erasure does not shift the lines still to be looked at:
        // with 1 and 3 highlighted, 3 goes first and 1 keeps its place.
        for (int i = last; i >= 0; --i) {
            YieldToEvents();
            if (!tab.Highlighted[static_cast<size_t>(i)]) continue;
            tab.Lines.erase(tab.Lines.begin() + i);
            tab.Highlighted.erase(tab.Highlighted.begin() + i);
            Entries().erase(Entries().begin() + i);
        }
        tab.Highlighted.assign(tab.Lines.size(), false);
        tab.Current = -1;
        Preview_SelectOnlyListLine(0);
        Save();
        break;
    case 2: {
        Utf8MarcRecordClass& record = MyMarcRecord2();
        // The record is read anew from the session's text, so nothing remains of a command that
        // was cancelled after changing MyMarcRecord2.
        record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        bool any = false;
        for (int i = 0; i <= last; ++i) {
            if (!tab.Highlighted[static_cast<size_t>(i)]) continue;
            any = true;
            // An entry marked for editing goes to the panel with the record as filled so far.
            // EditPath finishes the record itself, so the common finish below is not reached.
            if (Entries()[static_cast<size_t>(i)].EditBeforeAdd) {
                EditPath(true, &record);
                return;
            }
            AddEntryToRecord(record, Entries()[static_cast<size_t>(i)].Text);
        }
        if (!any) {
            View().ShowMessage("Highlight one or more fields, and try again.", kTitle);
            return;
        }
        Preview_GenericFinishForChanges(record, 5, "", true);
        break;
    }
    case 4: {
        // The search starts at 1 because the top line has nowhere to go; the move down likewise
        // stops one before the last. In a list of one line both ranges are empty.
        const int i = FirstHighlighted(1, last);
        if (i >= 1) {
            Swap(i, i - 1);
            Preview_SelectOnlyListLine(i - 1);
        }
        Save();
        break;
    }
    case 5: {
        const int i = FirstHighlighted(0, last - 1);
        if (i >= 0) {
            Swap(i, i + 1);
            Preview_SelectOnlyListLine(i + 1);
        }
        Save();
        break;
    }
    case 6: {
        ChangeFieldExchange& x = ChangeFieldState();
        frmChangeField& panel = ChangeFieldPanel();
        // Raised before the tag and text are set, so that TagChanged does not act on a half-filled
        // panel; PanelExchange lowers it.
        x.m_bChangeFieldPreparing = true;
        panel.modeMarker.clear();
        panel.txtTag.clear();
        panel.chkEditFirst.Checked = false;
        panel.txtField = "$a";
        panel.Caption = "Create new field";
        panel.Preview_ConfigureChangeFieldPanel("");
        PanelExchange(false);
        if (x.m_sDialogResult != "OK") return;
        const std::string text = ListForm(x.m_sDialogResultText);
        if (!text.empty() && text[0] == '1') {
            View().ShowMessage("You can't use this tool to create a 1XX field.", kTitle);
            return;
        }
        // Tested in list form, the form the entries are stored in; the raw answer with its
        // delimiters would not match.
        if (InList(text)) {
            View().ShowMessage("Your field is already defined in your list.", kTitle);
            return;
        }
        AppendEntry({text, x.m_bChangeFieldEditBeforeAdd}, false);
        Preview_SelectOnlyListLine(static_cast<int>(tab.Lines.size()) - 1);
        Save();
        break;
    }
    case 7:
        EditPath(false, nullptr);
        break;
    case 8: {
        Utf8MarcRecordClass& record = MyMarcRecord2();
        record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        // Zero, the default of the parameter, means that no field is at the caret.
        if (caretFieldPointer <= 0) return;
        record.SetFldPointer(caretFieldPointer);
        if (record.FldPointer() < 0) return;
        std::string ind = record.FldInd();
        for (char& c : ind)
            if (c == ' ') c = '#';
        AppendEntry({record.FldTag() + ind + RecordFormToPanelText(record.FldText(), true), false}, false);
        Preview_SelectOnlyListLine(static_cast<int>(tab.Lines.size()) - 1);
        Save();
        break;
    }
    case 9: {
        // Without an installed chooser the path is empty, which is treated like Cancel.
        const std::string file = Chooser() ? Chooser()(true, "Name the output file", "Text files|*.txt") : "";
        if (file.empty()) return;
        // The earlier file is replaced only by a complete one.
        std::string reason;
        if (!WriteFileAtomically(file, MyFieldsExportText(), false, &reason))
            View().ShowMessage("Error opening your file:\n\nThe file could not be written: " + file + ": " + reason +
                                   ". The file is unchanged.",
                               "Write fields to file");
        break;
    }
    case 10: {
        const std::string file = Chooser() ? Chooser()(false, "Find the file of fields", "Text files|*.txt") : "";
        if (file.empty()) return;
        std::string content, reason;
        if (!ReadWholeRegularFile(file, content, &reason)) {
            View().ShowMessage("Error opening your file:\n\nThe file could not be read: " + file + ": " + reason,
                               "Read fields from file");
            return;
        }
        std::vector<std::string> notTaken;
        if (ImportMyFields(content, &notTaken) > 0) Save();
        if (!notTaken.empty()) {
            std::string message = "Not all of your file could be read:\n";
            // At most ten reasons are listed to keep the box readable: with 13 lines not taken,
            // ten are shown and the last line says "and 3 more".
            const size_t shown = std::min<size_t>(notTaken.size(), 10);
            for (size_t i = 0; i < shown; ++i) message += "\n" + notTaken[i];
            if (notTaken.size() > shown)
                message += "\n(and " + std::to_string(notTaken.size() - shown) + " more lines not taken)";
            View().ShowMessage(message, "Read fields from file");
        }
        break;
    }
    default:
        break;
    }
}

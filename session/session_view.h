#pragma once

// The one face of the main window that the record session talks to: the record panes,
// the message list, the window caption, and the enabled state and captions of menu
// items and controls (named as the window names them: "mnuEditUndo", "cmdChoices(0)",
// "optTextSource(1)"). The main window implements it; until one is installed the
// session talks to a view that does nothing. Every member is pure: a window that forgets
// one does not compile.

#include <functional>
#include <string>
#include <vector>

// What the multiple-choice dialog is given, and what it hands back.
// One proposed field of the multiple-choice dialog.
struct ChoiceDialogRow {
    std::string Tag;          // 3 characters
    std::string Indicators;   // 2 characters
    std::string Text;         // subfields with the record's delimiter
};

// The display a caller rebuilds from rows it keeps itself, after Change.
struct ChoiceDialogDisplay {
    std::string Rtf;                   // "" when nothing was changed
    std::string Selection;             // chosen line numbers, ascending, blank-separated
    long ChosenCount = 0;
    bool AnyVerifiable = false;        // some row has a tag that Verify checks
    bool AnyChosenVerifiable = false;  // some chosen row has one
};

struct ChoiceDialogRequest {
    std::string Caption;
    std::string Instruction;
    std::string Rtf;
    std::string CancelCaption;
    std::string OkCaption;        // empty: the dialog's own caption
    bool OkEnabled = false;
    std::string PreChosen;        // line numbers already chosen, blank-separated
    std::string HelpAnchor;       // "batchcorrection" is the dialog's batch mode
    // The rows behind the display lines: edited in batch mode (Delete, Add, Change) and
    // by Change with the anchor "spin4xxfromtext"; handed back in the result.
    std::vector<ChoiceDialogRow> Rows;
    bool ShowChange = false;
    std::string ClearAllCaption;  // empty: "C&lear all"
    // The button beside Clear all: "&670 fields only", "&Add" in batch mode; empty hides it.
    std::string ExtraCaption;
    // Blank-separated tags whose chosen rows can be verified; empty hides Verify.
    std::string VerifiableTags;
    // Verify: the chosen rows checked on the web; the display's new RTF, "" when no row
    // changed. Unset, Verify changes nothing.
    std::function<std::string(const std::string& selection)> VerifyChosen;
    // Change on rows the caller keeps (the VIAF element list), where `Rows` is empty: the
    // row behind display line `number` (false for none), and that row changed through the
    // field-change panel, with the choices in force; the caller answers with its rebuilt
    // display and reads its rows back after the dialog.
    std::function<bool(int number, ChoiceDialogRow& row)> CallerRow;
    std::function<ChoiceDialogDisplay(int number, const ChoiceDialogRow& changed, const std::string& selection)>
        ChangeCallerRow;
};

struct ChoiceDialogResult {
    std::string DialogResult = "CANCEL";  // "OK" or "CANCEL"
    std::string Selection;                // chosen line numbers, ascending, blank-separated,
                                          // or "&670 fields only"
    std::vector<ChoiceDialogRow> Rows;    // the request's rows as the dialog left them
};

// Geometry of the message list and the panes, in twips.
struct MessageListLayout {
    bool Visible = false;
    int Left = 120;
    int Top = 8880;
    int Height = 1035;
    std::string ToolTip;
};

class SessionView {
public:
    virtual ~SessionView() = default;

    // --- authority pane (rtfAuthority) ---
    virtual void SetAuthorityRtf(const std::string& rtf) = 0;
    virtual std::string AuthorityRtf() const = 0;
    // The pane's plain text (UTF-8, paragraphs separated by CR LF). Caret and selection
    // positions count octets of this text.
    virtual std::string AuthorityPlainText() const = 0;
    virtual void SetAuthoritySelection(long start, long length) = 0;
    virtual void SetAuthorityPaneHeight(int twips) = 0;

    // --- source pane of the Texts tab (rtfBibliographic) ---
    virtual void SetSourcePaneRtf(const std::string& rtf) = 0;
    // The Texts tab's source choice: 0 authority, 1 bibliographic, 2 additional.
    virtual void SwitchTextSource(int source) = 0;

    // --- message list (lstErrors) ---
    virtual void SetMessageLines(const std::vector<std::string>& lines) = 0;
    virtual void SetMessageListLayout(const MessageListLayout& layout) = 0;
    virtual void SelectMessageLine(int index) = 0;

    // --- window ---
    virtual int WindowHeight() const = 0;
    virtual int TabTop() const = 0;
    virtual int TabHeight() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string Caption() const = 0;
    virtual void EnableWindow(bool enabled) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    virtual void ShowTab(int index) = 0;
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    // Label and text font sizes of every loaded window (re-lays out the Choices tab).
    virtual void ApplyFontSizes(int captionSize, int textSize) = 0;

    // --- menu items and controls, by name ---
    virtual void SetEnabled(const std::string& name, bool enabled) = 0;
    virtual void SetCaptionOf(const std::string& name, const std::string& caption) = 0;
    virtual void SetValueOf(const std::string& name, bool value) = 0;
    // Asks the window to update the Edit menu for the field at the caret.
    virtual void UpdateEditMenu() = 0;

    // --- the search-result grid of the Web tab ---
    virtual void ResetSearchResults() = 0;
    virtual void AddSearchResultRow(int row, const std::string& heading, const std::string& title) = 0;
    virtual void ShowSearchResultStepper(int count) = 0;
    // Chooses the resource of the Web tab's source list by its identifier (14 is
    // Z39.50) and shows the page of its results.
    virtual void SelectWebResource(int identifier) = 0;

    // --- the multiple-choice dialog, shown modal ---
    virtual ChoiceDialogResult ShowChoiceDialog(const ChoiceDialogRequest& request) = 0;
};

// The installed view (never null: a view that does nothing when none is installed).
SessionView& View();
// Installs a view; nullptr restores the do-nothing view. The caller keeps ownership.
void SetSessionView(SessionView* view);

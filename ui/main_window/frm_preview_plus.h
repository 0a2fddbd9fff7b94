#pragma once

// The main window: the authority record pane, the message list under it, the five
// working tabs beside it and the menu bar. It is the session's view, the option set's
// window side, the File commands' host and the start-up's window. Every menu item and
// button runs through the command table; the work is in the commands' own modules.

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "session/preview.h"
#include "session/session_view.h"
#include "settings/ui_sink.h"
#include "sources/files/file_commands.h"
#include "ui/dialogs/frm_wikipedia_choice.h"
#include "ui/main_window/command_table.h"
#include "ui/startup/startup_sequence.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class ListBox;
class RichTextBox;
class TabControl;
class Grid;
class UpDown;
class FrmRecordSelect;
class FrmIncomingRecord;
class Z3950SearchView;
struct TextsTabPanes;
class WebTabView;
class ProgramServices;

class FrmPreviewPlus : public QMainWindow,
                       public SessionView,
                       public OptionUiSink,
                       public FileCommandsHost,
                       public StartupHost {
    Q_OBJECT
public:
    // Options, O&ptions: the options dialog, modal, filled afresh.
    void OpenOptionsDialog();
    explicit FrmPreviewPlus(QWidget* parent = nullptr);
    ~FrmPreviewPlus() override;

    // --- SessionView ---
    void SetAuthorityRtf(const std::string& rtf) override;
    std::string AuthorityRtf() const override;
    std::string AuthorityPlainText() const override;
    void SetAuthoritySelection(long start, long length) override;
    void SetAuthorityPaneHeight(int twips) override;
    void SetSourcePaneRtf(const std::string& rtf) override;
    void SwitchTextSource(int source) override;
    void SetMessageLines(const std::vector<std::string>& lines) override;
    void SetMessageListLayout(const MessageListLayout& layout) override;
    void SelectMessageLine(int index) override;
    int WindowHeight() const override;
    int TabTop() const override;
    int TabHeight() const override;
    void SetCaption(const std::string& caption) override;
    std::string Caption() const override;
    void EnableWindow(bool enabled) override;
    void SetBusyCursor(bool busy) override;
    void ShowTab(int index) override;
    void ShowMessage(const std::string& text, const std::string& title) override;
    void ApplyFontSizes(int captionSize, int textSize) override;
    void SetEnabled(const std::string& name, bool enabled) override;
    void SetCaptionOf(const std::string& name, const std::string& caption) override;
    void SetValueOf(const std::string& name, bool value) override;
    void UpdateEditMenu() override;
    void ResetSearchResults() override;
    void AddSearchResultRow(int row, const std::string& heading, const std::string& title) override;
    void ShowSearchResultStepper(int count) override;
    void SelectWebResource(int identifier) override;
    ChoiceDialogResult ShowChoiceDialog(const ChoiceDialogRequest& request) override;

    // --- OptionUiSink ---
    void SetAssistTabLocked(bool value) override;
    void SelectAssistRadioButton(int index) override;
    void ApplyCaptionFontSize(int size) override;
    void EnableBatchMenu(bool enabled) override;
    void FillSubfield2List(const std::vector<std::string>& terms, int selected) override;
    void RebuildRomanizeMenu(const std::string& languages) override;
    void ShowIso639LanguageList(bool iso639) override;
    void ClearRecordPanes() override;
    void ShowMainWindowLists(const MainWindowLists& lists) override;

    // --- FileCommandsHost ---
    FileOptions CurrentFileOptions() override;
    std::string AskOpenFileName(const std::string& title, const std::string& folder,
                                const std::string& fileName) override;
    std::string AskSaveFileName(const std::string& title, const std::string& folder,
                                const std::string& fileName) override;
    std::string AskOutputFolder(const std::string& why) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    void EnableResume(bool enabled) override;
    void EnableBatch() override;
    std::string ShowRecordList(const std::vector<RecordListRowData>& rows, const std::string& caption,
                               bool addEnabled) override;
    std::string ShowIncomingRecord(int mode, const std::string& caption, const std::string& instruction) override;
    std::string SessionRecord(int slot) override;
    SlotRecord& SessionAuthorityRecord() override;
    SlotRecord& SessionBibliographicRecord() override;
    bool RecordIsSaved() override;
    bool RecordIsAsItsFile() override;
    int CreateAuthority(const OperationInputs& inputs, int& returnStatusOfTerminalFullStop) override;
    void ModifyAuthority(ParsedMarcRecord& record) override;
    void ModifyAuthority(const std::string& marcIn1);
    void UndifferentiateAuthority(const OperationInputs& inputs) override;
    void ResumeAuthority(const SlotRecord& record, const SlotRecord& resumeAuthorityRecord,
                         const SlotRecord& resumeBibliographicRecord) override;
    // The same for record texts (tests).
    void ResumeAuthority(const std::string& record, const std::string& resumeAuthorityRecord,
                         const std::string& resumeBibliographicRecord);
    bool MainWindowVisible() override;
    void SaveMainWindowState() override;
    void EndProgram() override;
    std::string ProgramTitle() override;

    // --- StartupHost ---
    void LoadMainWindow() override;
    void PlaceMainWindow(const WindowPlacement& placement) override;
    bool AskText(const std::string& prompt, const std::string& title, std::string& answer) override;
    void ApplyStartupFontSizes() override;
    void SetStartupMenus() override;
    void ShowMainWindow() override;

    // Runs a command by its control name, as its menu item or button does.
    CommandOutcome RunCommand(const std::string& name);
    CommandTable& Commands() { return commands_; }
    QuillaneFileCommands& FileCommands() { return *fileCommands_; }
    // The status line under the panes: what the last command said it did.
    std::string StatusLine() const;
    // What ends the program (tests replace it); quitting the application by default.
    void SetProgramEnder(std::function<void()> ender) { ender_ = std::move(ender); }
    bool ProgramEnded() const { return ended_; }

    // Controls and menu items by name, for the session and the tests.
    QAction* Action(const std::string& name) const;
    // A Romanize item runs the command with its caption's language on the field at the caret.
    void RegisterRomanizeItem(const std::string& name);
    QWidget* Control(const std::string& name) const;
    bool ItemEnabled(const std::string& name) const;
    bool ItemVisible(const std::string& name) const;
    std::string ItemCaption(const std::string& name) const;
    RichTextBox* AuthorityPane() const { return rtfAuthority_; }
    RichTextBox* SourcePane() const { return rtfBibliographic_; }
    ListBox* MessageList() const { return lstErrors_; }
    TabControl* Tabs() const { return tabPreview_; }
    Z3950SearchView& Z3950Search() { return *z3950_; }
    FrmRecordSelect* RecordListDialog();
    FrmIncomingRecord* IncomingRecordDialog();
    WebTabView& WebTab() { return *webTab_; }
    // The two panes and the Texts tab's check box as the tab's commands read them.
    TextsTabPanes TextsPanes() const;
    // The program's services, installed when the window is loaded; null before.
    const ProgramServices* Services() const { return services_.get(); }
    // The caret of the authority pane as the session reads it.
    PaneCaret AuthorityCaret() const;
    // The pointer of the authority record's field at the caret, 0 for none.
    int CaretFieldPointer() const;

    // The add button of the list with the focus becomes the window's default button
    // (list 8 stands for button 2); `makeDefault` false: none is.
    void SetChoicesDefaultButton(int list, bool makeDefault);
    // The Click of a shared check box (chkGeneric): the two that react here are
    // "Uppercase first letter" (0) and the Assist tab's "Locked" (13).
    void GenericCheckBoxClick(int box);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildMenus();
    void BuildPanes();
    QWidget* BuildTextsTab();
    QWidget* BuildChoicesTab();
    QWidget* BuildAssistTab();
    // The Assist tab's date controls, reached by name.
    struct AssistDatePanelHooks AssistHooks();
    QWidget* BuildWebTab();
    QWidget* BuildMyFieldsTab();
    // The "My fields" list between its model (session/editing/my_fields.h) and the widget.
    void TakeMyFieldsSelection();
    void ShowMyFieldsList();
    void ShowMyFieldsButtons();
    void RegisterCommands();
    void RegisterChoicesCommands();
    // A Choices list's entry as its button takes it: the chosen line, or the typed text
    // (trimmed, then in `typedForm`) chosen when it equals a line; `Typed` when it
    // matched none.
    struct ListEntry {
        std::string Text;
        bool Typed = false;
    };
    ListEntry TakeEntry(const std::string& list, const std::function<std::string(const std::string&)>& typedForm = {});
    // The text of a list's chosen entry, trimmed.
    std::string ChosenText(const std::string& list) const;
    void Name(const std::string& name, QWidget* widget);
    void OpenOnlineHelp(const std::string& anchor);
    void AfterTabSwitch(int previous);
    // A selection in the authority pane makes the authority record the Texts tab's
    // source and drops the source pane's selection.
    void AuthoritySelectionChanged();
    // A click in the source pane sets the Texts tab's move buttons for the field there.
    void SourcePaneClicked();
    void FillCombo(const std::string& name, const ChoiceList& list);
    // The Choices tab's 5XX $i list and the field-change panel's copy of it.
    void ShowRelationshipChoices(const ChoiceList& relationships);
    // The Web tab's controls for the source of this row: the search form for a source
    // searched through it, the paste box for the others.
    void ShowWebSource(int row);

    CommandTable commands_;
    std::unique_ptr<QuillaneFileCommands> fileCommands_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    std::map<std::string, QWidget*> controls_;
    RichTextBox* rtfAuthority_ = nullptr;
    RichTextBox* rtfBibliographic_ = nullptr;
    ListBox* lstErrors_ = nullptr;
    ListBox* lstMyTexts_ = nullptr;
    TabControl* tabPreview_ = nullptr;
    Z3950SearchView* z3950_ = nullptr;
    WebTabView* webTab_ = nullptr;
    FrmRecordSelect* recordSelect_ = nullptr;
    FrmIncomingRecord* incomingRecord_ = nullptr;
    std::function<void()> ender_;
    bool ended_ = false;
    bool paintRunning_ = false;
    bool clickRunning_ = false;
    bool dblClickRunning_ = false;
    bool selectionGuard_ = false;
    bool myFieldsShowing_ = false;
    std::unique_ptr<ProgramServices> services_;
};

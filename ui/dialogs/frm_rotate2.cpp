/*
 * Shows lines of text in which a click highlights or releases a line, and returns the chosen lines
 * and their rows. The model holds lines, rows and highlights; after a change Render redraws the
 * pane from it and SetButtons brings the buttons into line. Prepare configures one dialog for
 * several uses: a plain choice, a batch mode where rows are added, changed and deleted, and rows
 * that belong to the caller and are reached through callbacks. result_ is what the caller
 * receives, completed by PressOk or PressCancel.
 */
#include "ui/dialogs/frm_rotate2.h"

#include "ui/widgets/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "session/choice_rows.h"
#include "session/editing/change_field_panel.h"
#include "settings/window_placement.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/help_address.h"
#include "ui/widgets/rich_text_box.h"
#include "ui/widgets/rtf_runs.h"
#include "ui/widgets/window_state.h"

namespace {

// Makes one line per paragraph by joining its runs, which drops the formatting. Empty paragraphs
// stay as empty lines, so line numbers still match the paragraphs.
std::vector<std::string> LinesOf(const std::string& rtf) {
    const RtfDocument doc = ReadRtf(rtf);
    std::vector<std::string> lines;
    for (const RtfParagraph& p : doc.Paragraphs) {
        std::string line;
        for (const RtfRun& r : p.Runs) line += r.Text;
        lines.push_back(line);
    }
    return lines;
}

// The panel's result as a row: tag, indicators, text.
DialogRow RowFromPanelResult() {
    const std::string& result = ChangeFieldState().m_sDialogResultText;
    DialogRow row;
    // "4001 $aSmith" splits into tag "400", indicators "1 " and text "$aSmith". A short result
    // gives blank indicators or an empty text; the size checks are needed because substr throws
    // when it starts beyond the end.
    row.Tag = result.substr(0, std::min<size_t>(3, result.size()));
    row.Indicators = result.size() > 3 ? result.substr(3, 2) : "  ";
    row.Text = result.size() > 5 ? result.substr(5) : "";
    return row;
}

}  // namespace

FrmRotate2::FrmRotate2(QWidget* parent) : QDialog(parent) {
    setObjectName("frmRotate2");
    resize(TwipsToPixels(9045), TwipsToPixels(4485));
    setMinimumWidth(TwipsToPixels(9165));
    auto* layout = new QVBoxLayout(this);
    lblInstruction_ = new QLabel(this);
    lblInstruction_->setWordWrap(true);
    rtbRotate_ = new RichTextBox(this);
    rtbRotate_->setReadOnly(true);
    rtbRotate_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rtbRotate_->setLineWrapMode(QTextEdit::NoWrap);
    layout->addWidget(lblInstruction_);
    layout->addWidget(rtbRotate_, 1);
    auto* buttons = new QHBoxLayout;
    cmdHelp_ = new QPushButton("?", this);
    cmdHelp_->setFixedWidth(TwipsToPixels(495) + 8);
    cmdVerify_ = new QPushButton("&Verify", this);
    cmdClearAll_ = new QPushButton("C&lear all", this);
    cmd670Only_ = new QPushButton("&670 fields only", this);
    cmdChange_ = new QPushButton("&Change", this);
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdOK_ = new QPushButton("&OK (Add highlighted lines)", this);
    cmdOK_->setEnabled(false);
    const std::pair<QPushButton*, const char*> names[] = {
        {cmdHelp_, "cmdHelp"},         {cmdVerify_, "cmdVerify"}, {cmdClearAll_, "cmdClearAll"},
        {cmd670Only_, "cmd670Only"},   {cmdChange_, "cmdChange"}, {cmdCancel_, "cmdCancel"},
        {cmdOK_, "cmdOK"}};
    // Button() finds the buttons by these names, so renaming one here breaks its lookup.
    for (const auto& [button, name] : names) button->setObjectName(name);
    // These depend on the request; Prepare decides which of them appear.
    for (QPushButton* hidden : {cmdVerify_, cmd670Only_, cmdChange_}) hidden->setVisible(false);
    buttons->addWidget(cmdHelp_);
    buttons->addWidget(cmdVerify_);
    buttons->addStretch(1);
    buttons->addWidget(cmdClearAll_);
    buttons->addWidget(cmd670Only_);
    buttons->addWidget(cmdChange_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdOK_);
    layout->addLayout(buttons);
    connect(rtbRotate_, &RichTextBox::Clicked, this, [this] {
        // Render writes one block per line, so the block number is the line's index in the model.
        ClickLine(rtbRotate_->textCursor().blockNumber());
    });
    connect(cmdOK_, &QPushButton::clicked, this, &FrmRotate2::PressOk);
    connect(cmdCancel_, &QPushButton::clicked, this, &FrmRotate2::PressCancel);
    connect(cmdClearAll_, &QPushButton::clicked, this, &FrmRotate2::PressClearAll);
    connect(cmd670Only_, &QPushButton::clicked, this, &FrmRotate2::PressExtra);
    connect(cmdChange_, &QPushButton::clicked, this, &FrmRotate2::PressChange);
    connect(cmdVerify_, &QPushButton::clicked, this, &FrmRotate2::PressVerify);
    connect(rtbRotate_, &RichTextBox::DoubleClicked, this, [this] {
        // A double-click is a shortcut for Change and works only where that button is offered.
        if (!cmdChange_->isHidden()) PressChange();
    });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] {
        // Empty falls back to the general page, and a missing "#" is added: "batchcorrection"
        // becomes "#batchcorrection". The fallback comes first, so the first character exists when
        // it is tested.
        std::string anchor = helpAnchor_.empty() ? "#multiplechoicebox" : helpAnchor_;
        if (anchor[0] != '#') anchor = "#" + anchor;
        OpenOnlineDocumentation(anchor);
    });
}

// Loads the request into the model, then sets up the buttons, and the order matters. SetButtons
// rewrites the OK caption and state outside batch mode, so the request's own OK settings are
// applied after it.
void FrmRotate2::Prepare(const ChoiceDialogRequest& request) {
    setWindowTitle(Q(request.Caption));
    lblInstruction_->setText(Q(request.Instruction));
    if (!request.CancelCaption.empty()) cmdCancel_->setText(Q(request.CancelCaption));
    helpAnchor_ = request.HelpAnchor;
    // The help anchor doubles as the mode switch: it decides batch handling and whether the rows
    // can be edited in the dialog itself.
    batch_ = helpAnchor_ == "batchcorrection";
    rowsEditable_ = batch_ || helpAnchor_ == "spin4xxfromtext";
    model_.SetBatchMode(batch_);
    // Rows rebuilt after an edit are shown as the callers build their displays.
    if (!request.Rows.empty() || batch_)
        model_.SetLineBuilder([](const std::vector<DialogRow>& rows) { return LinesOf(BuildChoiceRowDisplay(rows)); });
    model_.SetLines(LinesOf(request.Rtf));
    model_.Rows() = request.Rows;
    model_.SetChosen(request.PreChosen);
    result_ = {};
    // Rows keeps the request's rows until OK copies the edited ones, so Cancel hands back the
    // originals.
    result_.Rows = request.Rows;
    cmdChange_->setVisible(request.ShowChange);
    if (!request.ClearAllCaption.empty()) cmdClearAll_->setText(Q(request.ClearAllCaption));
    cmd670Only_->setVisible(!request.ExtraCaption.empty());
    if (!request.ExtraCaption.empty()) cmd670Only_->setText(Q(request.ExtraCaption));
    verifiableTags_ = request.VerifiableTags;
    verifyChosen_ = request.VerifyChosen;
    callerRow_ = request.CallerRow;
    changeCallerRow_ = request.ChangeCallerRow;
    cmdVerify_->setVisible(!verifiableTags_.empty());
    Render();
    // The caller's own rows (the VIAF element list) offer Verify only while one can be verified.
    if (callerRow_ && !model_.AnyRowHasTag(verifiableTags_)) cmdVerify_->setVisible(false);
    // A batch starts with nothing to confirm. SetButtons then sets Change and Clear all by the
    // highlights but leaves OK off, until a row is added or deleted or the request enables it.
    if (batch_) {
        cmdOK_->setEnabled(false);
        cmdChange_->setEnabled(false);
        cmdClearAll_->setEnabled(false);
    }
    SetButtons();
    if (!request.OkCaption.empty()) cmdOK_->setText(Q(request.OkCaption));
    if (request.OkEnabled) cmdOK_->setEnabled(true);
    // The saved size, centred on the screen by the window system.
    RestoreWindowPlace(this, kWindowStateRotate2, true);
}

// Rebuilds the whole pane from the model, with chosen lines in bold. Blocks are inserted only
// between lines, so no extra empty line shifts the numbering used by clicks.
void FrmRotate2::Render() {
    // Saved first because clearing moves the caret to the start.
    const int caret = rtbRotate_->textCursor().position();
    rtbRotate_->clear();
    QTextCursor c(rtbRotate_->document());
    const auto& lines = model_.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) c.insertBlock();
        QTextCharFormat f;
        f.setFontWeight(model_.IsChosen(static_cast<int>(i)) ? QFont::Bold : QFont::Normal);
        c.insertText(Q(lines[i]), f);
    }
    QTextCursor back = rtbRotate_->textCursor();
    // The new text may be shorter than the old. characterCount includes the closing paragraph
    // mark, so "ab" counts 3 and the last valid position is 2.
    back.setPosition(std::min(caret, rtbRotate_->document()->characterCount() - 1));
    rtbRotate_->setTextCursor(back);
}

// Verify is enabled only while a highlighted row has a verifiable tag. In batch mode OK is not
// touched here, since it depends on edits and not on highlights; otherwise the model supplies both
// its caption and its state.
void FrmRotate2::SetButtons() {
    if (!cmdVerify_->isHidden()) cmdVerify_->setEnabled(model_.ChosenRowHasTag(verifiableTags_));
    if (batch_) {
        const bool chosen = model_.ChosenCount() > 0;
        cmdChange_->setEnabled(chosen);
        cmdClearAll_->setEnabled(chosen);
        return;
    }
    cmdOK_->setText(Q(model_.OkCaption()));
    cmdOK_->setEnabled(model_.OkEnabled());
}

void FrmRotate2::ClickLine(int line) {
    // A line the model does not accept leaves highlights, result and display as they were.
    if (!model_.Click(line)) return;
    result_.Selection = model_.Selection();
    Render();
    SetButtons();
}

// In batch mode this deletes the highlighted rows, and OK stays available only while rows remain.
// Otherwise it just removes the highlights, which leaves nothing to confirm.
void FrmRotate2::PressClearAll() {
    if (batch_) {
        model_.DeleteChosen();
        result_.Selection.clear();
        Render();
        SetButtons();
        cmdOK_->setEnabled(!model_.Rows().empty());
        return;
    }
    model_.ClearAll();
    result_.Selection.clear();
    Render();
    cmdOK_->setEnabled(false);
}

// The button has two jobs. Outside batch mode it closes the dialog with a marker text as the
// selection; in batch mode it asks for a new field and appends it as a row.
void FrmRotate2::PressExtra() {
    if (!batch_) {
        // The caller's result stays; the place is not saved.
        result_.Selection = "&670 fields only";
        done(QDialog::Rejected);
        return;
    }
    ChangeFieldExchange& x = ChangeFieldState();
    x.m_sChangeFieldHelpAnchor = "createnewfield";
    const bool ok = PrepareChangeFieldPanel("Add a field", "", "", "  ", "$a", true, true);
    // The exchange is shared state, so the anchor is put back before the outcome is tested and a
    // cancelled panel leaves it right as well.
    x.m_sChangeFieldHelpAnchor = "batchcorrection";
    if (!ok) return;
    model_.AddRow(RowFromPanelResult());
    Render();
    SetButtons();
    cmdOK_->setEnabled(true);
}

int FrmRotate2::CaretLine() const { return rtbRotate_->textCursor().blockNumber(); }

// Edits the row under the caret, not the highlighted ones. The row comes from the model or from
// the caller's callback, goes through the shared field panel, and returns the same way.
void FrmRotate2::PressChange() {
    // The spun references and the batch rows are the request's; the VIAF element rows are
    // the caller's, reached through its callbacks.
    const int number = CaretLine();
    if (number < 1 || number > model_.RowCount()) return;
    DialogRow row;
    if (rowsEditable_) {
        if (number > static_cast<int>(model_.Rows().size())) return;
        row = model_.Rows()[static_cast<size_t>(number - 1)];
    } else if (!callerRow_ || !changeCallerRow_ || !callerRow_(number, row)) {
        return;
    }
    ChangeFieldExchange& x = ChangeFieldState();
    // Kept and put back after the panel, even when it is cancelled, because the panel's exchange
    // outlives this call.
    const std::string anchor = x.m_sChangeFieldHelpAnchor;
    const bool ok = PrepareChangeFieldPanel("Change VIAF information", "", row.Tag, row.Indicators,
                                            RecordFormToPanelText(row.Text, false), true, true);
    x.m_sChangeFieldHelpAnchor = anchor;
    if (!ok) return;
    if (rowsEditable_) {
        model_.ChangeRow(number, RowFromPanelResult());
        Render();
        SetButtons();
        return;
    }
    // The caller changes its own row and answers with a new display; an empty one means the pane
    // stays as it is.
    const ChoiceDialogDisplay shown = changeCallerRow_(number, RowFromPanelResult(), model_.Selection());
    if (shown.Rtf.empty()) return;
    model_.ShowCallerDisplay(shown, LinesOf(shown.Rtf));
    result_.Selection = model_.Selection();
    Render();
    SetButtons();
    // Verify only where the caller verifies.
    if (verifyChosen_) {
        cmdVerify_->setVisible(model_.CallerVerifyShown());
        cmdVerify_->setEnabled(model_.CallerVerifyEnabled());
    }
}

// Sends the highlighted selection to the caller's check and shows the text it returns. An empty
// answer changes nothing; otherwise the same selection is applied again to the new lines.
void FrmRotate2::PressVerify() {
    if (!verifyChosen_) return;
    const std::string selection = model_.Selection();
    const std::string rtf = verifyChosen_(selection);
    if (rtf.empty()) return;
    model_.SetLines(LinesOf(rtf));
    model_.SetChosen(selection);
    Render();
    SetButtons();
}

// Gives null when no button has that name.
QPushButton* FrmRotate2::Button(const std::string& name) const { return findChild<QPushButton*>(Q(name)); }

void FrmRotate2::SavePlace() { SaveWindowPlace(this, kWindowStateRotate2); }

void FrmRotate2::PressOk() {
    result_.DialogResult = "OK";
    result_.Selection = model_.Selection();
    // The only place where edited rows reach the result.
    result_.Rows = model_.Rows();
    SavePlace();
    accept();
}

void FrmRotate2::PressCancel() {
    result_.DialogResult = "CANCEL";
    result_.Selection.clear();
    SavePlace();
    reject();
}

std::string FrmRotate2::OkCaption() const {
    return S(cmdOK_->text());
}

bool FrmRotate2::OkButtonEnabled() const { return cmdOK_->isEnabled(); }

// Runs the dialog modally and returns the result by value, so it remains valid after the local
// dialog is destroyed.
ChoiceDialogResult RunChoiceDialog(QWidget* owner, const ChoiceDialogRequest& request) {
    FrmRotate2 dialog(owner);
    dialog.Prepare(request);
    RunDialogScriptWhenShown(dialog);
    dialog.exec();
    return dialog.Result();
}

#include "ui/dialogs/frm_rotate2.h"

#include "ui/widgets/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "settings/window_placement.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/help_address.h"
#include "ui/widgets/rich_text_box.h"
#include "ui/widgets/rtf_runs.h"
#include "ui/widgets/window_state.h"

namespace {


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
    cmdClearAll_ = new QPushButton("C&lear all", this);
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdOK_ = new QPushButton("&OK (Add highlighted lines)", this);
    cmdOK_->setEnabled(false);
    cmd670Only_ = new QPushButton(this);
    cmd670Only_->setVisible(false);
    buttons->addWidget(cmdHelp_);
    buttons->addStretch(1);
    buttons->addWidget(cmdClearAll_);
    buttons->addWidget(cmd670Only_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdOK_);
    layout->addLayout(buttons);
    connect(rtbRotate_, &RichTextBox::Clicked, this, [this] {
        ClickLine(rtbRotate_->textCursor().blockNumber());
    });
    connect(cmdOK_, &QPushButton::clicked, this, &FrmRotate2::PressOk);
    connect(cmdCancel_, &QPushButton::clicked, this, &FrmRotate2::PressCancel);
    connect(cmdClearAll_, &QPushButton::clicked, this, &FrmRotate2::PressClearAll);
    connect(cmd670Only_, &QPushButton::clicked, this, &FrmRotate2::PressOnly670);
    connect(cmdHelp_, &QPushButton::clicked, this, [this] {
        std::string anchor = helpAnchor_.empty() ? "#multiplechoicebox" : helpAnchor_;
        if (anchor[0] != '#') anchor = "#" + anchor;
        OpenOnlineDocumentation(anchor);
    });
}

void FrmRotate2::Prepare(const ChoiceDialogRequest& request) {
    setWindowTitle(Q(request.Caption));
    lblInstruction_->setText(Q(request.Instruction));
    if (!request.CancelCaption.empty()) cmdCancel_->setText(Q(request.CancelCaption));
    helpAnchor_ = request.HelpAnchor;
    only670Caption_ = request.Only670Caption;
    cmd670Only_->setText(Q(only670Caption_));
    cmd670Only_->setVisible(!only670Caption_.empty());
    const RtfDocument doc = ReadRtf(request.Rtf);
    std::vector<std::string> lines;
    for (const RtfParagraph& p : doc.Paragraphs) {
        std::string line;
        for (const RtfRun& r : p.Runs) line += r.Text;
        lines.push_back(line);
    }
    model_.SetLines(lines);
    model_.SetChosen(request.PreChosen);
    result_ = {};
    Render();
    SetButtons();
    if (!request.OkCaption.empty()) cmdOK_->setText(Q(request.OkCaption));
    if (request.OkEnabled) cmdOK_->setEnabled(true);
    // The saved size, centred on the screen by the window system.
    RestoreWindowPlace(this, kWindowStateRotate2, true);
}

void FrmRotate2::Render() {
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
    back.setPosition(std::min(caret, rtbRotate_->document()->characterCount() - 1));
    rtbRotate_->setTextCursor(back);
}

void FrmRotate2::SetButtons() {
    cmdOK_->setText(Q(model_.OkCaption()));
    cmdOK_->setEnabled(model_.OkEnabled());
}

void FrmRotate2::ClickLine(int line) {
    if (!model_.Click(line)) return;
    result_.Selection = model_.Selection();
    Render();
    SetButtons();
}

void FrmRotate2::PressClearAll() {
    model_.ClearAll();
    result_.Selection.clear();
    Render();
    cmdOK_->setEnabled(false);
}

void FrmRotate2::SavePlace() { SaveWindowPlace(this, kWindowStateRotate2); }

void FrmRotate2::PressOk() {
    result_.DialogResult = "OK";
    result_.Selection = model_.Selection();
    SavePlace();
    accept();
}

void FrmRotate2::PressCancel() {
    result_.DialogResult = "CANCEL";
    result_.Selection.clear();
    SavePlace();
    reject();
}

void FrmRotate2::PressOnly670() {
    if (only670Caption_.empty()) return;
    result_.Selection = only670Caption_;
    SavePlace();
    reject();
}

bool FrmRotate2::Only670Visible() const { return !cmd670Only_->isHidden(); }

std::string FrmRotate2::OkCaption() const {
    return S(cmdOK_->text());
}

bool FrmRotate2::OkButtonEnabled() const { return cmdOK_->isEnabled(); }

ChoiceDialogResult RunChoiceDialog(QWidget* owner, const ChoiceDialogRequest& request) {
    FrmRotate2 dialog(owner);
    dialog.Prepare(request);
    RunDialogScriptWhenShown(dialog);
    dialog.exec();
    return dialog.Result();
}

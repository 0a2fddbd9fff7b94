/*
 * Runs a modal editor on a working copy of a Z3950EditModel. RunZ3950EditDialog copies the
 * caller's model in through Fill, waits in exec() and copies the dialog's model back whatever the
 * answer was. In between, the boxes are read into the copy only when Save is pressed, and the
 * model decides whether they pass. The answer travels in the model's Result, not in the QDialog
 * result code.
 */
#include "ui/dialogs/frm_z3950_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/pellworth_state.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/qt_text.h"

namespace {

// Counts from 0 into kBoxTexts, where row 5 is "Password"; reordering the rows means changing this
// too.
constexpr int kPasswordBox = 5;

struct BoxText {
    const char* label;
    const char* tip;
};
// Row i labels the box that Fill and PressSave pair with model_.Boxes[i], so the order here must
// stay the order of the model's values.
const BoxText kBoxTexts[Z3950EditModel::kBoxes] = {
    {"Display name", " The displayable name for this Z39.50 connection "},
    {"IP address", " The Internet Protocol address for this Z39.50 connection "},
    {"Port number", " The port number used to access the Z39.50 database "},
    {"Database name", " The internal name of the Z39.50 database "},
    {"Signon", " The signon used to access the Z39.50 database "},
    {"Password", " The password used to access the Z39.50 database "},
    {"Search site", " A web site related to this Z39.50 connection "},
};

// A size of 0 or 1 leaves the widget's own font alone, as does a negative one.
void ApplyFontSize(QWidget* widget, long size) {
    if (size < 2) return;
    QFont f = widget->font();
    f.setPointSize(static_cast<int>(size));
    widget->setFont(f);
}

}  // namespace

FrmZ3950Edit::FrmZ3950Edit(QWidget* parent) : QDialog(parent) {
    setObjectName("frmZ3950Edit");
    // No close box, no minimize or maximize: the dialog ends through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < Z3950EditModel::kBoxes; ++i) {
        auto* label = new QLabel(kBoxTexts[i].label, this);
        ApplyFontSize(label, PellworthState().CaptionFontSize);
        auto* box = new QLineEdit(this);
        box->setObjectName(Q("Text1(" + std::to_string(i) + ")"));
        box->setToolTip(kBoxTexts[i].tip);
        ApplyFontSize(box, PellworthState().OtherTextFontSize);
        if (i == kPasswordBox) box->setEchoMode(QLineEdit::Password);
        label->setBuddy(box);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        boxes_[static_cast<size_t>(i)] = box;
    }
    grid->setColumnMinimumWidth(1, 300);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton("&Save", this);
    save->setObjectName("Command1(0)");
    // Enter in a box presses the default button, so it saves.
    save->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("Command1(1)");
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { PressSave(); });
    connect(cancel, &QPushButton::clicked, this, [this] { PressCancel(); });
    // The dialog keeps to its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmZ3950Edit::Fill(const Z3950EditModel& model) {
    model_ = model;
    setWindowTitle(Q(model_.Caption));
    for (int i = 0; i < Z3950EditModel::kBoxes; ++i) boxes_[static_cast<size_t>(i)]->setText(Q(model_.Boxes[static_cast<size_t>(i)]));
}

// A refused save keeps the dialog open with the model's message, so the user can correct the boxes
// and press again.
void FrmZ3950Edit::PressSave() {
    for (int i = 0; i < Z3950EditModel::kBoxes; ++i) model_.Boxes[static_cast<size_t>(i)] = S(boxes_[static_cast<size_t>(i)]->text());
    std::string message;
    const bool saved = model_.Save(message);
    // The boxes show what the save trimmed, whether or not it went through.
    for (int i = 0; i < Z3950EditModel::kBoxes; ++i) boxes_[static_cast<size_t>(i)]->setText(Q(model_.Boxes[static_cast<size_t>(i)]));
    if (!saved) {
        ShowMessageBox(this, message, S(windowTitle()));
        return;
    }
    accept();
}

// The boxes are not read here, so text typed since the last press of Save never reaches the model.
void FrmZ3950Edit::PressCancel() {
    model_.Cancel();
    reject();
}

void FrmZ3950Edit::keyPressEvent(QKeyEvent* event) {
    // Escape is "&Cancel", so that the result says so.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own Escape handling would call reject() alone and leave the model's Result
        // unset.
        PressCancel();
        return;
    }
    // The other keys must reach QDialog, which turns Enter into a press of the default button.
    QDialog::keyPressEvent(event);
}

std::string RunZ3950EditDialog(QWidget* owner, Z3950EditModel& model) {
    // An answer left from an earlier run would otherwise pass for this one's when the dialog
    // closes without its buttons.
    model.Result.clear();
    FrmZ3950Edit dialog(owner);
    dialog.Fill(model);
    // Has to come before exec(), which does not return until the dialog has closed.
    RunDialogScriptWhenShown(dialog);
    dialog.exec();
    model = dialog.Model();
    // A dialog closed some other way than its buttons leaves nothing to save.
    if (model.Result.empty()) model.Cancel();
    return model.Result;
}

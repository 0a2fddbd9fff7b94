/*
 * Offers a list of lines and reports which one was current when OK was pressed. The buttons record
 * the answer in secret_ and hide the dialog, which ends the wait in AskRotatedChoice. Prepare
 * resets that answer before each showing.
 */
#include "ui/dialogs/frm_rotate.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/modeless_wait.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/qt_text.h"

FrmRotate::FrmRotate(QWidget* parent) : QDialog(parent) {
    setObjectName("frmRotate");
    setModal(false);
    // No control box: the buttons are the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    lstRotate_ = new ListBox(this);
    lstRotate_->setObjectName("lstRotate");
    // In this mode a plain click switches a row on or off, without a modifier key.
    lstRotate_->setSelectionMode(QAbstractItemView::MultiSelection);
    lstRotate_->setToolTip(" Terms that might become 4XX fields ");
    layout->addWidget(lstRotate_, 1);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton("&Cancel", this);
    cmdOK_ = new QPushButton("&OK--Add highlighted reference tracings", this);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(cmdOK_);
    layout->addLayout(buttons);
    connect(cmdOK_, &QPushButton::clicked, this, &FrmRotate::PressOk);
    connect(cancel, &QPushButton::clicked, this, &FrmRotate::PressCancel);
    resize(560, 300);
}

void FrmRotate::Prepare(const std::string& caption, const std::string& okCaption, const std::vector<std::string>& rows) {
    setWindowTitle(Q(caption));
    cmdOK_->setText(Q(okCaption));
    lstRotate_->SetItems(rows);
    secret_.clear();
}

void FrmRotate::PressOk() {
    secret_ = "OK";
    hide();
}

void FrmRotate::PressCancel() {
    secret_ = "CANCEL";
    hide();
}

// Runs the dialog from creation to answer. An empty okCaption selects the default button text. The
// dialog is local, so it has to stay in scope until the wait is over.
int AskRotatedChoice(QWidget* owner, const std::string& caption, const std::string& okCaption,
                     const std::vector<std::string>& rows) {
    FrmRotate dialog(owner);
    dialog.Prepare(caption, okCaption.empty() ? "&OK--Add highlighted reference tracing(s)" : okCaption, rows);
    RunDialogScriptWhenShown(dialog);
    ShowAndWaitUntilHidden(&dialog);
    // Also covers an empty answer, as when Escape hides the dialog without a button being pressed.
    if (dialog.Secret() != "OK") return -1;
    return dialog.List()->ListIndex();
}

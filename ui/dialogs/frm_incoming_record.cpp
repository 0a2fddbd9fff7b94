/*
 * Shows a record's text in a read-only pane and passes the user's choice to a handler supplied by
 * the caller. OK and a double-click both go through Take, where the handler's answer decides
 * whether the dialog hides. Cancel and help hide it without asking the handler. Prepare must run
 * before each showing, as it installs the handler and clears the previous result.
 */
#include "ui/dialogs/frm_incoming_record.h"

#include "ui/widgets/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/window_placement.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/help_address.h"
#include "ui/widgets/rich_text_box.h"
#include "ui/widgets/window_state.h"

FrmIncomingRecord::FrmIncomingRecord(QWidget* parent) : QDialog(parent) {
    setObjectName("frmIncomingRecord");
    setModal(false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    resize(TwipsToPixels(9660), TwipsToPixels(7575));
    auto* layout = new QVBoxLayout(this);
    lblDisplay_ = new QLabel(this);
    lblDisplay_->setWordWrap(true);
    pane_ = new RichTextBox(this);
    pane_->setReadOnly(true);
    pane_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    pane_->setToolTip("The text of an authority or bibliographic record ");
    layout->addWidget(lblDisplay_);
    layout->addWidget(pane_, 1);
    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton("?", this);
    help->setFixedWidth(TwipsToPixels(615) + 8);
    help->setToolTip(" Get 'help' for this panel ");
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setToolTip(" Abandon this operation ");
    auto* ok = new QPushButton("&OK", this);
    ok->setToolTip(" Use the selected field ");
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &FrmIncomingRecord::PressOk);
    connect(cancel, &QPushButton::clicked, this, &FrmIncomingRecord::PressCancel);
    // Help also ends the wait: the dialog hides with the result still empty, which the caller can
    // tell from "CANCEL".
    connect(help, &QPushButton::clicked, this, [this] {
        OpenOnlineDocumentation("fileopen");
        StorePlace();
        hide();
    });
    connect(pane_, &RichTextBox::DoubleClicked, this, &FrmIncomingRecord::DoubleClickPane);
}

void FrmIncomingRecord::Prepare(int mode, const std::string& caption, const std::string& instruction,
                                const std::string& rtf, Handler handler) {
    mode_ = mode;
    handler_ = std::move(handler);
    result_.clear();
    setWindowTitle(Q(caption));
    lblDisplay_->setText(Q(instruction));
    pane_->SetTextRtf(rtf);
    // Only mode 1 restores a saved place; in other modes the window keeps the size it has.
    if (mode == 1) {
        RestoreWindowPlace(this, kWindowStateIncomingRecord, false);
    }
}

// Without a handler, or when it answers non-zero, nothing changes and the user can point at
// another place. OK stores the window place and a double-click does not.
void FrmIncomingRecord::Take(bool wholeField, bool storePlace) {
    if (!handler_ || handler_(*pane_, wholeField) != 0) return;
    // Set before hiding, because the waiting caller reads the result once the dialog is hidden.
    result_ = "OK";
    if (storePlace) StorePlace();
    hide();
}

void FrmIncomingRecord::PressCancel() {
    result_ = "CANCEL";
    StorePlace();
    hide();
}

void FrmIncomingRecord::StorePlace() { SaveWindowPlace(this, kWindowStateIncomingRecord); }

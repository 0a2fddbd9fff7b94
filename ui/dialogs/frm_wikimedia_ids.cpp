/*
 * Shows a list of entries from a request and returns the highlighted ones, or no value when the
 * dialog is cancelled. The constructor does all the filling, so there is no separate prepare step.
 * PressOk and PressCancel set the stored answer first and then close the dialog, and the run
 * function reads it after exec() returns.
 */
#include "ui/dialogs/frm_wikimedia_ids.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialogs/dialog_script.h"
#include "ui/widgets/help_address.h"
#include "ui/widgets/qt_text.h"

FrmWikimediaIds::FrmWikimediaIds(const HandleWebResource1::SkippedIdentifiersRequest& request, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmWikimediaIDs");
    setWindowTitle(Q(request.caption));
    auto* v = new QVBoxLayout(this);
    int index = 0;
    for (const std::string* text : {&request.explanation, &request.instruction}) {
        auto* label = new QLabel(Q(*text), this);
        label->setObjectName(Q("Label1(" + std::to_string(index++) + ")"));
        label->setWordWrap(true);
        v->addWidget(label);
    }
    list_ = new QListWidget(this);
    list_->setObjectName("List1");
    // Each click switches one line on or off without touching the others, so no Ctrl key is
    // needed.
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const std::string& entry : request.entries) list_->addItem(Q(entry));
    v->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");
    auto* help = new QPushButton("?", this);
    help->setObjectName("cmdHelp");
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { PressOk(); });
    connect(cancel, &QPushButton::clicked, this, [this] { PressCancel(); });
    // The help closes the dialog with no answer.
    connect(help, &QPushButton::clicked, this, [this] {
        OpenOnlineDocumentation("#wikimediareviewdeleted");
        PressCancel();
    });
}

void FrmWikimediaIds::PressOk() {
    std::vector<std::string> chosen;
    // Walks the rows from the top, so the answer follows the list and not the order of the clicks.
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->isSelected()) chosen.push_back(S(list_->item(i)->text()));
    // With nothing highlighted this is an empty list, which still counts as an answer; only a
    // cancelled dialog has no value.
    answer_ = chosen;
    accept();
}

void FrmWikimediaIds::PressCancel() {
    // Esc goes straight to reject() and skips this line, but the answer is still unset then,
    // because the only code that sets it also closes the dialog.
    answer_.reset();
    reject();
}

std::optional<std::vector<std::string>> RunWikimediaIdsDialog(QWidget* owner,
                                                              const HandleWebResource1::SkippedIdentifiersRequest& request) {
    FrmWikimediaIds dialog(request, owner);
    RunDialogScriptWhenShown(dialog);
    dialog.exec();
    return dialog.Answer();
}

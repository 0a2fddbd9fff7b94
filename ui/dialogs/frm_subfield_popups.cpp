/*
 * Provides two modal pop-ups that share one button row, each with a function that prepares it,
 * runs it and returns the answer. Prepare sets the starting answer to a cancelled or empty one,
 * PressOk fills it from the widgets, and reject() wipes it before closing. The answer is held in
 * the dialog object, so the asking functions read it after exec() returns and before the dialog
 * goes out of scope.
 */
#include "ui/dialogs/frm_subfield_popups.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialogs/dialog_script.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/qt_text.h"

namespace {

// OK (the default button) and the second button side by side at the right.
void AddButtons(QDialog& dialog, QVBoxLayout* layout, const char* second, std::function<void()> ok) {
    auto* buttons = new QHBoxLayout;
    auto* okButton = new QPushButton("&OK", &dialog);
    okButton->setObjectName("Command1(0)");
    okButton->setDefault(true);
    auto* other = new QPushButton(second, &dialog);
    other->setObjectName("Command1(1)");
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(other);
    layout->addLayout(buttons);
    // The dialog is the context object of both connections, so they end with it and the captured
    // reference cannot outlive it.
    QObject::connect(okButton, &QPushButton::clicked, &dialog, std::move(ok));
    // Goes through the virtual reject(), so that the second button and Esc both run the dialog's
    // own override and clear its answer.
    QObject::connect(other, &QPushButton::clicked, &dialog, [&dialog] { dialog.reject(); });
}

}  // namespace

FrmSubfieldIPopup::FrmSubfieldIPopup(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSubfieldIPopup");
    setWindowTitle("Set subfield $i text");
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    cmbSubfieldI_ = new QComboBox(this);
    cmbSubfieldI_->setObjectName("cmbSubfieldI");
    cmbSubfieldI_->setEditable(true);
    // Without this, pressing Enter in the edit box would add the typed text to the list as a new
    // entry.
    cmbSubfieldI_->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(cmbSubfieldI_);
    AddButtons(*this, layout, "&No $i", [this] { PressOk(); });
    resize(420, 110);
}

void FrmSubfieldIPopup::Prepare(const std::vector<std::string>& relationships) {
    cmbSubfieldI_->clear();
    for (const std::string& r : relationships) cmbSubfieldI_->addItem(Q(r));
    // Index -1 means no current entry, the only valid choice for an empty list.
    cmbSubfieldI_->setCurrentIndex(relationships.empty() ? -1 : 0);
    resultText_ = "CANCEL";
    resultValue_.clear();
}

void FrmSubfieldIPopup::PressOk() {
    // accept() does not pass through reject(), so the text and value set here survive the closing.
    resultText_ = "OK";
    // The chosen entry, or what was typed when it names none.
    const int index = cmbSubfieldI_->currentIndex();
    resultValue_ = index >= 0 && cmbSubfieldI_->currentText() == cmbSubfieldI_->itemText(index)
                       ? S(cmbSubfieldI_->itemText(index))
                       : S(cmbSubfieldI_->currentText());
    accept();
}

// Clears the value as well as the result, so a caller that looks only at the text finds it empty
// too.
void FrmSubfieldIPopup::reject() {
    resultText_ = "CANCEL";
    resultValue_.clear();
    QDialog::reject();
}

SubfieldIAnswer AskSubfieldIText(QWidget* owner, const std::vector<std::string>& relationships) {
    // With nothing to choose from no dialog appears, and the default answer has Ok false and an
    // empty text, the same as a press of "&No $i".
    if (relationships.empty()) return {};
    FrmSubfieldIPopup dialog(owner);
    dialog.Prepare(relationships);
    RunDialogScriptWhenShown(dialog);
    dialog.exec();
    return {dialog.ResultText() == "OK", dialog.ResultValue()};
}

FrmChangeSubfield2::FrmChangeSubfield2(QWidget* parent) : QDialog(parent) {
    setObjectName("frmChangeSubfield2");
    setWindowTitle("Change subfield $2 code");
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        "One or more of the verified elements in this record was found, but in a different vocabulary. "
        "Use this panel to tell the quillane to change the subfield $2 code",
        this);
    label->setWordWrap(true);
    layout->addWidget(label);
    list_ = new ListBox(this);
    list_->setObjectName("List1");
    // A plain click selects one line and drops the others; Ctrl or Shift with the click keeps or
    // extends the selection.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(list_, 1);
    AddButtons(*this, layout, "&Cancel", [this] { PressOk(); });
    resize(520, 260);
}

void FrmChangeSubfield2::Prepare(const std::vector<std::string>& lines) {
    list_->SetItems(lines);
    // Selecting everything makes OK without further clicks mean "change them all"; the user takes
    // lines out rather than adding them.
    for (int i = 0; i < list_->ListCount(); ++i) list_->SetSelected(i, true);
    chosen_.clear();
}

void FrmChangeSubfield2::PressOk() {
    chosen_.clear();
    // Stores the text of the lines, not their row numbers, so the answer can be used once the list
    // is gone.
    for (int row : list_->SelectedRows()) chosen_.push_back(list_->List(row));
    accept();
}

void FrmChangeSubfield2::reject() {
    chosen_.clear();
    QDialog::reject();
}

// An empty result covers both Cancel and OK with nothing highlighted; the caller cannot tell them
// apart.
std::vector<std::string> AskSubfield2Changes(QWidget* owner, const std::vector<std::string>& lines) {
    FrmChangeSubfield2 dialog(owner);
    dialog.Prepare(lines);
    RunDialogScriptWhenShown(dialog);
    dialog.exec();
    return dialog.Chosen();
}

#include "ui/dialogs/frm_change_subfield2.h"

#include "ui/widgets/qt_text.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

FrmChangeSubfield2::FrmChangeSubfield2(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Q(std::string("Change subfield $2 code")));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void FrmChangeSubfield2::Fill(const std::vector<std::string>& lines) {
    list_->clear();
    for (const std::string& line : lines) list_->addItem(Q(line));
    list_->selectAll();
}

std::vector<std::string> FrmChangeSubfield2::SelectedLines() const {
    std::vector<std::string> lines;
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->isSelected()) lines.push_back(S(list_->item(row)->text()));
    return lines;
}

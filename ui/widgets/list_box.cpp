/*
 * Lets callers work with 0-based row numbers and UTF-8 strings in place of Qt's item pointers. A
 * row number out of range is tolerated: reads answer empty or false, SetSelected does nothing and
 * SetListIndex leaves no current row.
 */
#include "ui/widgets/list_box.h"

#include "ui/widgets/qt_text.h"

#include <algorithm>

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit RowClicked(row(item)); });
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit RowDoubleClicked(row(item)); });
}

void ListBox::AddItem(const std::string& text) {
    addItem(Q(text));
}

void ListBox::SetItems(const std::vector<std::string>& rows) {
    // Painting is held back while the rows change, so the list is not redrawn for each one.
    setUpdatesEnabled(false);
    clear();
    for (const std::string& r : rows) AddItem(r);
    setUpdatesEnabled(true);
}

std::string ListBox::List(int index) const {
    const QListWidgetItem* it = item(index);
    if (it == nullptr) return {};
    return S(it->text());
}

void ListBox::SetListIndex(int index) {
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index);
}

bool ListBox::Selected(int index) const {
    const QListWidgetItem* it = item(index);
    return it != nullptr && it->isSelected();
}

void ListBox::SetSelected(int index, bool selected) {
    if (QListWidgetItem* it = item(index)) it->setSelected(selected);
}

// Walks from the top, so the numbers ascend whatever order the rows were selected in.
std::vector<int> ListBox::SelectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected()) rows.push_back(i);
    return rows;
}

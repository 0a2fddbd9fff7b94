#pragma once

// The list box of the message list, "My fields" and the dialogs: rows of text, the
// current row and the selected rows, clicks and double-clicks by row.

#include <QListWidget>
#include <string>
#include <vector>

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    void Clear() { clear(); }
    void AddItem(const std::string& text);
    void SetItems(const std::vector<std::string>& rows);
    int ListCount() const { return count(); }
    std::string List(int index) const;
    // The current row, -1 for none.
    int ListIndex() const { return currentRow(); }
    void SetListIndex(int index);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    std::vector<int> SelectedRows() const;

signals:
    void RowClicked(int row);
    void RowDoubleClicked(int row);
};

#pragma once

// The dialog "Change subfield $2 code": the headings found in another vocabulary than
// their field's, all selected; OK keeps the lines left selected, Cancel none.

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

class FrmChangeSubfield2 : public QDialog {
    Q_OBJECT
public:
    explicit FrmChangeSubfield2(QWidget* parent = nullptr);
    void Fill(const std::vector<std::string>& lines);
    // The selected lines in list order.
    std::vector<std::string> SelectedLines() const;
    QListWidget* List1() { return list_; }

private:
    QListWidget* list_ = nullptr;
};

#pragma once

// The record list of a MARC file: Open or Add the record of the current row, or Cancel.
// Shown modeless; the caller waits until it hides itself and reads Result().

#include <QDialog>
#include <string>
#include <vector>

#include "sources/files/file_commands.h"

class Grid;
class QPushButton;

// The answer for a press of Open ("OPEN ") or Add ("ADD ") with the grid on `row`
// (0 the header) and `count` records listed: "" when the row holds no record.
std::string RecordSelectAnswer(const std::string& verb, int row, int count);

class FrmRecordSelect : public QDialog {
    Q_OBJECT
public:
    explicit FrmRecordSelect(QWidget* parent = nullptr);
    void Fill(const std::vector<RecordListRowData>& rows, const std::string& caption, bool addEnabled);
    const std::string& Result() const { return result_; }
    Grid* RecordGrid() { return grid_; }
    void PressOpen() { Press("OPEN "); }
    void PressAdd() { Press("ADD "); }
    void PressCancel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Press(const std::string& verb);
    Grid* grid_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    int count_ = 0;
    std::string result_;
};

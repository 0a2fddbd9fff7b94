#pragma once

// "Rotated reference tracings": candidate lines, one or more highlighted, OK or Cancel.
// Shown modeless while the asking operation waits (the main window's commands are
// refused meanwhile); the answer is the list's current row on OK.

#include <QDialog>
#include <string>
#include <vector>

class ListBox;
class QPushButton;

class FrmRotate : public QDialog {
    Q_OBJECT
public:
    explicit FrmRotate(QWidget* parent = nullptr);
    void Prepare(const std::string& caption, const std::string& okCaption, const std::vector<std::string>& rows);
    // "OK", "CANCEL", or "" while unanswered.
    const std::string& Secret() const { return secret_; }
    ListBox* List() { return lstRotate_; }
    void PressOk();
    void PressCancel();

private:
    ListBox* lstRotate_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    std::string secret_;
};

// Asks for one row: its 0-based index, -1 on Cancel or with none highlighted.
int AskRotatedChoice(QWidget* owner, const std::string& caption, const std::string& okCaption,
                     const std::vector<std::string>& rows);

#pragma once

// Two small modal pop-ups: "Set subfield $i text" (the $i of a 5XX being made, from the
// main window's relationship list or typed) and "Change subfield $2 code" (the verified
// elements found in another vocabulary whose $2 is to change). Neither has a close box.

#include <QDialog>
#include <string>
#include <vector>

class ListBox;
class QComboBox;

class FrmSubfieldIPopup : public QDialog {
    Q_OBJECT
public:
    explicit FrmSubfieldIPopup(QWidget* parent = nullptr);
    void Prepare(const std::vector<std::string>& relationships);
    QComboBox* List() { return cmbSubfieldI_; }
    void PressOk();
    // "&No $i", and Esc.
    void reject() override;
    const std::string& ResultText() const { return resultText_; }
    const std::string& ResultValue() const { return resultValue_; }

private:
    QComboBox* cmbSubfieldI_ = nullptr;
    std::string resultText_ = "CANCEL";
    std::string resultValue_;
};

struct SubfieldIAnswer {
    bool Ok = false;
    std::string Text;
};
// Not shown (Cancel) when the list is empty.
SubfieldIAnswer AskSubfieldIText(QWidget* owner, const std::vector<std::string>& relationships);

class FrmChangeSubfield2 : public QDialog {
    Q_OBJECT
public:
    explicit FrmChangeSubfield2(QWidget* parent = nullptr);
    // Every line starts highlighted.
    void Prepare(const std::vector<std::string>& lines);
    ListBox* List() { return list_; }
    void PressOk();
    void reject() override;
    // The highlighted lines in list order; none after Cancel.
    const std::vector<std::string>& Chosen() const { return chosen_; }

private:
    ListBox* list_ = nullptr;
    std::vector<std::string> chosen_;
};

std::vector<std::string> AskSubfield2Changes(QWidget* owner, const std::vector<std::string>& lines);

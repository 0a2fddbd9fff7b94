#pragma once

// The incoming record: the cataloguer points at a field (mode 1 the access point of a
// bibliographic record, mode 2 a 670 of an undifferentiated name). The handler given
// to Prepare does the work and answers 0 when the dialog may close. Shown modeless; the
// caller waits until it hides itself and reads Result() ("OK", "CANCEL" or "").

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class RichTextBox;

class FrmIncomingRecord : public QDialog {
    Q_OBJECT
public:
    // wholeField: a double-click takes the whole field.
    using Handler = std::function<int(RichTextBox& pane, bool wholeField)>;

    explicit FrmIncomingRecord(QWidget* parent = nullptr);
    void Prepare(int mode, const std::string& caption, const std::string& instruction, const std::string& rtf,
                 Handler handler);
    const std::string& Result() const { return result_; }
    RichTextBox* Pane() { return pane_; }
    int Mode() const { return mode_; }
    void PressOk() { Take(false, true); }
    void PressCancel();
    void DoubleClickPane() { Take(true, false); }

private:
    void Take(bool wholeField, bool storePlace);
    void StorePlace();
    QLabel* lblDisplay_ = nullptr;
    RichTextBox* pane_ = nullptr;
    Handler handler_;
    int mode_ = 1;
    std::string result_;
};

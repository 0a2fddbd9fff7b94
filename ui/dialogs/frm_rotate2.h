#pragma once

// The multiple-choice dialog: rows of proposed fields, any number chosen by clicking,
// OK hands the chosen row numbers back. The rules are the model's.

#include <QDialog>

#include "session/session_view.h"
#include "ui/dialogs/choice_dialog_model.h"

class QLabel;
class QPushButton;
class RichTextBox;

class FrmRotate2 : public QDialog {
    Q_OBJECT
public:
    explicit FrmRotate2(QWidget* parent = nullptr);
    void Prepare(const ChoiceDialogRequest& request);
    ChoiceDialogResult Result() const { return result_; }
    ChoiceDialogModel& Model() { return model_; }

    // What a click on display line `line` does.
    void ClickLine(int line);
    void PressOk();
    void PressCancel();
    // "C&lear all", or Delete in batch mode.
    void PressClearAll();
    // "&670 fields only", or Add in batch mode.
    void PressExtra();
    // Change: the row at the caret in the field-change panel.
    void PressChange();
    void PressVerify();
    std::string OkCaption() const;
    bool OkButtonEnabled() const;
    QPushButton* Button(const std::string& name) const;

private:
    void Render();
    void SetButtons();
    void SavePlace();
    int CaretLine() const;

    ChoiceDialogModel model_;
    ChoiceDialogResult result_;
    std::string helpAnchor_;
    bool batch_ = false;
    // Change edits the request's rows (batch mode and the spun references); otherwise the
    // caller's rows through its callbacks.
    bool rowsEditable_ = false;
    std::string verifiableTags_;
    std::function<std::string(const std::string&)> verifyChosen_;
    std::function<bool(int, ChoiceDialogRow&)> callerRow_;
    std::function<ChoiceDialogDisplay(int, const ChoiceDialogRow&, const std::string&)> changeCallerRow_;
    QLabel* lblInstruction_ = nullptr;
    RichTextBox* rtbRotate_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    QPushButton* cmdVerify_ = nullptr;
    QPushButton* cmdClearAll_ = nullptr;
    QPushButton* cmd670Only_ = nullptr;
    QPushButton* cmdChange_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};

// Shows the dialog modal over `owner` and returns what it handed back.
ChoiceDialogResult RunChoiceDialog(QWidget* owner, const ChoiceDialogRequest& request);

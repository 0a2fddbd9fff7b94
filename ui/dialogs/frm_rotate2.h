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
    void PressClearAll();
    // The button that hands back its caption as the selection ("&670 fields only").
    void PressOnly670();
    bool Only670Visible() const;
    std::string OkCaption() const;
    bool OkButtonEnabled() const;

private:
    void Render();
    void SetButtons();
    void SavePlace();

    ChoiceDialogModel model_;
    ChoiceDialogResult result_;
    std::string helpAnchor_;
    QLabel* lblInstruction_ = nullptr;
    RichTextBox* rtbRotate_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    QPushButton* cmdClearAll_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmd670Only_ = nullptr;
    std::string only670Caption_;
};

// Shows the dialog modal over `owner` and returns what it handed back.
ChoiceDialogResult RunChoiceDialog(QWidget* owner, const ChoiceDialogRequest& request);

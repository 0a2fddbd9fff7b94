#pragma once

// "Change fixed-field (leader and 008) values": the value boxes and read-only values of
// the fixed-field editor model, coloured while the cataloguer edits.

#include <QDialog>
#include <array>
#include <string>

#include "ui/dialogs/fixed_field_editor_model.h"

class QComboBox;
class QLabel;

class FrmEdit008 : public QDialog {
    Q_OBJECT
public:
    explicit FrmEdit008(QWidget* parent = nullptr);
    // Fills the dialog from the record; the model's error text when it cannot open.
    std::string Prepare(Utf8MarcRecordClass& record);
    const std::string& DialogResultText() const { return result_; }
    FixedFieldEditorModel& Model() { return model_; }
    QComboBox* ValueBox(int slot) { return boxes_[static_cast<size_t>(slot)]; }
    QLabel* ReadOnlyValue(int label) { return labels_[static_cast<size_t>(label)]; }
    // The background a box shows for its value now.
    bool ShowsError(int slot) const;
    // OK: writes into `record` and closes, or shows the refusal and stays.
    void PressOk(Utf8MarcRecordClass& record);
    void PressCancel();

private:
    void Colour(int slot);
    void OpenPositionHelp(int slot);
    FixedFieldEditorModel model_;
    std::array<QComboBox*, kFixedFieldBoxes> boxes_{};
    std::array<QLabel*, kFixedFieldLabels> labels_{};
    std::string result_ = "CANCEL";
    Utf8MarcRecordClass* record_ = nullptr;
    bool filling_ = false;
};

// Shows the editor over `owner` for `record`; "OK" when the codes were written into it.
// The error text of an editor that cannot open goes to `error`.
std::string RunFixedFieldEditor(QWidget* owner, Utf8MarcRecordClass& record, std::string& error);

#pragma once

// The Z39.50 connection editor: seven boxes over the editor model, "&Save" and
// "&Cancel". The password box never shows its characters.

#include <QDialog>
#include <array>
#include <string>

#include "sources/z3950/profiles.h"

class QLineEdit;

class FrmZ3950Edit : public QDialog {
    Q_OBJECT
public:
    explicit FrmZ3950Edit(QWidget* parent = nullptr);
    // Shows the model's caption and boxes.
    void Fill(const Z3950EditModel& model);
    QLineEdit* Box(int index) { return boxes_[static_cast<size_t>(index)]; }
    // "&Save": the model's checks; the dialog hides itself only when they pass.
    void PressSave();
    void PressCancel();
    const Z3950EditModel& Model() const { return model_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Z3950EditModel model_;
    std::array<QLineEdit*, Z3950EditModel::kBoxes> boxes_{};
};

// Shows the editor modal over `owner` with the model's caption and boxes; the model
// gets the boxes as saved and its result ("CANCEL" or the seven values joined by tabs),
// which it also returns.
std::string RunZ3950EditDialog(QWidget* owner, Z3950EditModel& model);

#pragma once

// The field-change panel as a Qt dialog: a thin view over the panel's model
// (session/editing/change_field_panel.h). Every action goes to the model; the dialog
// then shows the model's state again. Places come from the model in twips.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class frmChangeField;

class ChangeFieldDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChangeFieldDialog(frmChangeField& panel, QWidget* parent = nullptr);

    // Shows the model's state in the widgets.
    void ShowModelState();

    // Installs the dialog as the panel's modal view (owner: the main window, or none).
    static void Install(QWidget* owner = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeWidgetState();
    void KeepControlCharactersOut();
    // The options CaptionFontSize (labels, check boxes, buttons) and OtherTextFontSize
    // (text boxes and lists).
    void ApplyFontSizes();
    void RunCommand(int index);
    void Place(QWidget* widget, int left, int top, int width, int height);

    frmChangeField& panel_;
    bool showing_ = false;
    bool closedByBox_ = false;
    QLabel* tagLabel_;
    QLineEdit* tag_;
    QLabel* indLabel_[2];
    QComboBox* ind_[2];
    QPlainTextEdit* field_;
    QListWidget* subfields_;
    QLabel* instructions_;
    QLabel* definitionStatus_;  // in the instructions' place while it has something to say
    QComboBox* diacritic_;
    QLabel* subfieldICaption_;
    QComboBox* subfieldI_;
    QCheckBox* editFirst_;
    QCheckBox* propagate_;
    QCheckBox* former_[2];
    QPushButton* buttons_[6];
};

#pragma once

// frmOptions: the options dialog's window over its model (frm_options_model.h). Every
// control is made from a binding row and named after it ("chkGeneric(45)"); the window
// only copies the model's control states into its widgets and the cataloguer's changes
// back. It is created once, hidden between openings; the close box acts as Cancel.

#include <QDialog>
#include <functional>
#include <map>
#include <string>

#include "ui/options/frm_options_model.h"

class QTabWidget;
class QWidget;

class FrmOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit FrmOptionsDialog(FrmOptions::FrmOptionsModel& model, QWidget* parent = nullptr);

    // Fills the model and shows the dialog modally on the "General" tab.
    void OpenModal();
    // The model's states into the widgets.
    void Sync();
    // The button handler of the Command1 array.
    void PressCommand(int index);

    QWidget* Control(const std::string& name) const;
    QTabWidget* Tabs() const { return tabs_; }
    // The sub-tab strip of tab 1 or 2.
    QTabWidget* SubTabs(int topTab) const;
    FrmOptions::FrmOptionsModel& Model() { return model_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Build();
    QWidget* BuildPage(const std::string& tab);
    QWidget* BuildBinding(const FrmOptions::OptionBinding& b);
    QWidget* BuildWebFrames();
    QWidget* BuildProfiles();
    QWidget* BuildVerifyFrames(int first, int last);
    void Name(const std::string& name, QWidget* widget);
    void ReadCurrentTabs();

    FrmOptions::FrmOptionsModel& model_;
    QTabWidget* tabs_ = nullptr;
    std::map<int, QTabWidget*> subTabs_;
    std::map<std::string, QWidget*> controls_;
    bool syncing_ = false;
};

// The dialog of the run, over the model of the run (created on first use).
FrmOptionsDialog& FrmOptionsWindow(QWidget* owner);

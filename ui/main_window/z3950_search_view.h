#pragma once

// The Z39.50 search panel of the Web tab and the record stepper of the Texts tab: the
// widgets over the search panel's logic, the profile list box, and what the panel's
// buttons and lists do. A search holds the busy guard, so no other command runs inside
// it; "&Cancel" answers the search and is not a command.

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "sources/z3950/search_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Grid;
class TabControl;
class UpDown;

class Z3950SearchView : public QObject, public Z3950PanelHost {
    Q_OBJECT
public:
    // `name` registers a control under its name; `command` runs a command by name.
    using Namer = std::function<void(const std::string&, QWidget*)>;
    using Runner = std::function<void(const std::string&)>;
    Z3950SearchView(QWidget* owner, Namer name, Runner command);
    ~Z3950SearchView() override;

    // The panel (SubTab(0)), for the Web tab.
    QWidget* BuildPanel(QWidget* parent);
    // The record stepper (UpDown1(0)), for the Texts tab.
    UpDown* BuildStepper(QWidget* parent);

    // The form as the cataloguer left it.
    Z3950SearchForm ReadForm() const;
    bool Searching() const { return searching_; }

    // cmdGeneric(0) with the caption "&Go": the whole search.
    void Go();
    // cmdGeneric(1), "Show".
    void ShowSelectedRow();
    // cmdGeneric(2), "&Launch web site".
    void LaunchWebSite();
    // The session opened another record.
    void ResetResults();
    // The session listed the records that came with the opened one.
    void AddSessionRow(int row, const std::string& heading, const std::string& title);
    void ShowSessionStepper(int count);
    // The panel's "Results" page to the front.
    void ShowResultsPage();

    Z3950SearchPanel& Panel() { return *panel_; }
    // The connection-profile combo box as the profile list fills it; null before the
    // panel is built.
    ProfileListBox* ProfileBox() { return profileBox_.get(); }

    // --- Z3950PanelHost ---
    void ShowMessage(const std::string& text, const std::string& title) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    void SetSearchStatus(const std::string& text) override;
    void SetGoButton(const std::string& caption, bool enabled) override;
    void ClearResultRows() override;
    void AddResultRow(int row, const std::string& heading, const std::string& title) override;
    void SetCountLabel(const std::string& text) override;
    void SetRecordStepper(int minimum, int maximum, int value) override;
    void SwitchToResults() override;
    void ShowAdditionalRecord(ParsedMarcRecord& record) override;

private:
    void GoClicked();
    void ProfileChosen();
    void HeadingTypeChosen();
    void StepperChanged(int value);
    // Record n of the stepper: the panel's retrieved records, or those the session
    // listed when the panel has none.
    void ShowRecord(int n);
    int RecordCount() const;
    QLineEdit* NewBox(QWidget* parent, const std::string& name, const char* tip);

    QWidget* owner_;
    Namer name_;
    Runner command_;
    Zoom1 zoom_;
    std::unique_ptr<Z3950SearchPanel> panel_;
    std::unique_ptr<ProfileListBox> profileBox_;
    TabControl* panelTabs_ = nullptr;
    TabControl* searchTabs_ = nullptr;
    QComboBox* profiles_ = nullptr;
    QComboBox* headingType_ = nullptr;
    QComboBox* subjectSystem_ = nullptr;
    QComboBox* numberType_ = nullptr;
    QLineEdit* headingTerm_ = nullptr;
    QLineEdit* titleQualifier_ = nullptr;
    QLineEdit* seriesQualifier_ = nullptr;
    QLineEdit* dateQualifier_ = nullptr;
    QLineEdit* keywordTerm_ = nullptr;
    QLineEdit* numberTerm_ = nullptr;
    QCheckBox* truncated_ = nullptr;
    QCheckBox* phrase_ = nullptr;
    QLabel* status_[3] = {nullptr, nullptr, nullptr};
    QLabel* count_ = nullptr;
    QPushButton* go_ = nullptr;
    QPushButton* launch_ = nullptr;
    Grid* grid_ = nullptr;
    UpDown* stepper_ = nullptr;
    bool searching_ = false;
    bool settingStepper_ = false;
};

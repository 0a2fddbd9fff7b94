#pragma once

// The Web tab's controls around the source list and the box: the launch button, the
// three check boxes, the frame "Immediate use of incoming 1XX field", the progress label
// and "Browse"; what choosing a source shows; the box's change (the source the text
// belongs to is chosen); and Go over the Web tab's model (sources/webtab/web_tab_go.h).

#include <QObject>
#include <functional>
#include <string>

#include "sources/webtab/web_tab_go.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

class WebTabView : public QObject, public HandleWebResource1::WebTabWindow {
    Q_OBJECT
public:
    using Namer = std::function<void(const std::string&, QWidget*)>;
    WebTabView(QWidget* owner, Namer name);

    // Adds the controls below the box; `sources` and `box` are the tab's list and box.
    void Build(QWidget* page, QVBoxLayout* layout, QComboBox* sources, QLineEdit* box);
    // What the source of this row offers (cmbWebSource's Click).
    void ShowSource(int row);
    // None of them, while the source is searched through its own form.
    void HideSourceControls();
    // The "&Go" command.
    HandleWebResource1::WebTabGoEnd Go();
    // "Browse" (cmdGeneric(3)).
    void Browse();
    // The launch button (cmdLaunchWebResource).
    void Launch();

    // --- WebTabWindow ---
    std::string ClipboardText() override;
    void SetBoxText(const std::string& text) override;
    void SetProgressText(const std::string& text) override;

private:
    void BoxChanged();
    int SelectedRow() const;
    int SelectedType() const;

    QWidget* owner_;
    Namer name_;
    QComboBox* sources_ = nullptr;
    QLineEdit* box_ = nullptr;
    QLabel* url_ = nullptr;
    QPushButton* launch_ = nullptr;
    QPushButton* browse_ = nullptr;
    QCheckBox* texts_ = nullptr;
    QCheckBox* build670_ = nullptr;
    QCheckBox* secondary_ = nullptr;
    QGroupBox* immediate_ = nullptr;
    QRadioButton* options_[21] = {};
    QLabel* progress_ = nullptr;
    bool settingBox_ = false;
};

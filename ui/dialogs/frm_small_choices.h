#pragma once

// Two small choice dialogs over their rules (small_choice_models.h): "Create a new
// authority record" (the heading type of an untyped heading, modeless while the asking
// operation waits) and "Begin work on your new 5XX field" (modal). Neither has a close
// box: their buttons are the only way out.

#include <QDialog>
#include <string>
#include <vector>

#include "ui/dialogs/small_choice_models.h"

class ListBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class RichTextBox;

class FrmRawAuth : public QDialog {
    Q_OBJECT
public:
    explicit FrmRawAuth(QWidget* parent = nullptr);
    void Prepare(const std::vector<std::string>& forms);
    const RawHeadingChoice& Choice() const { return choice_; }
    ListBox* Forms() { return lstRawAuth_; }
    QRadioButton* TypeButton(int index) { return optType_[static_cast<size_t>(index)]; }
    QPushButton* CreateButton() { return create_; }
    void PressCreate();
    void PressCancel();
    // Esc cancels.
    void reject() override { PressCancel(); }

private:
    RawHeadingChoice choice_;
    ListBox* lstRawAuth_ = nullptr;
    std::vector<QRadioButton*> optType_;
    QPushButton* create_ = nullptr;
};

struct RawHeadingAnswer {
    bool Created = false;
    std::string Form;
    RawHeadingType Type = RawHeadingType::None;
};
// Asks for the form and type of a heading; a fresh dialog each time.
RawHeadingAnswer AskRawHeading(QWidget* owner, const std::vector<std::string>& forms);

class Frm5xxBegins : public QDialog {
    Q_OBJECT
public:
    explicit Frm5xxBegins(QWidget* parent = nullptr);
    void Prepare(const std::vector<std::string>& designators, const std::string& candidatesRtf);
    const New5xxBegins& Model() const { return model_; }
    QComboBox* TagList() { return tags_; }
    QComboBox* RelationshipBox() { return relationships_; }
    RichTextBox* Candidates() { return rtbRotate_; }
    QPushButton* OkButton() { return ok_; }
    // A click in the candidates at the caret.
    void CandidatesClicked();
    void PressOk();
    void PressCancel();
    // Esc cancels.
    void reject() override { PressCancel(); }

private:
    New5xxBegins model_;
    QComboBox* tags_ = nullptr;
    QComboBox* relationships_ = nullptr;
    RichTextBox* rtbRotate_ = nullptr;
    QPushButton* ok_ = nullptr;
};

struct New5xxAnswer {
    bool Ok = false;
    std::string Tag, SubfieldI, NameForm;
    int ChosenLine = 0;  // the candidate, from 1
};
// Shows the dialog modal over `owner`.
New5xxAnswer AskNew5xxBegins(QWidget* owner, const std::vector<std::string>& designators,
                             const std::string& candidatesRtf);

#pragma once

// frmWikipediaChoice: the Wikimedia review panel over the three tabs a Wikidata
// digestion prepared (aliases, descriptions, identifiers), each a rich-text box whose
// lines the cataloguer highlights by clicking, with the eight buttons of
// WikipediaChoiceModel along the bottom. Also the window's answers to the Wikimedia
// digestions' questions that these dialogs serve.

#include <QDialog>
#include <string>
#include <vector>

#include "sources/wikimedia/wikimedia_host.h"
#include "ui/dialogs/wikipedia_choice_model.h"

class QLabel;
class QPushButton;
class QTabWidget;
class RichTextBox;

class FrmWikipediaChoice : public QDialog {
    Q_OBJECT
public:
    // Opens the model over the line lists of Wikimedia() and shows their tabs.
    explicit FrmWikipediaChoice(QWidget* parent = nullptr);
    const WikipediaChoiceModel& Model() const { return model_; }
    QTabWidget* Tabs() { return tabs_; }
    RichTextBox* Box(int tab) { return boxes_[tab]; }
    QPushButton* Command(int index) { return buttons_[index]; }
    // A click on display line `line` of a tab's box.
    void ClickLine(int tab, int line);
    void Press(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Render(int tab);
    void ShowButtons();
    void Arrange();
    void MeasureButtons();

    WikipediaChoiceModel model_;
    QTabWidget* tabs_ = nullptr;
    RichTextBox* boxes_[3] = {};
    QLabel* originals_[3] = {};
    QPushButton* buttons_[WikipediaChoiceModel::kCommandCount] = {};
    int widths_[WikipediaChoiceModel::kCommandCount] = {};  // pixels
};

// Shows the panel modal over `owner`: "OK" or "CANCEL".
std::string RunWikipediaChoiceDialog(QWidget* owner);

// The review panel, the deleted-identifier dialog and the choice dialog over a window.
class WindowWikimediaDialogs : public WikimediaDialogs {
public:
    explicit WindowWikimediaDialogs(QWidget* owner) : owner_(owner) {}
    std::string ShowReviewPanel() override;
    std::vector<std::string> ChooseSkippedIdentifiers(const std::vector<std::string>& entries) override;
    // The multiple-choice dialog over the entries, one a line below an empty line 0.
    ChoiceDialogAnswer ShowChoiceDialog(const std::string& caption, const std::string& instruction,
                                        const std::vector<std::string>& entries) override;
    // The field-change panel on the proposed field, both indicators at their first entry.
    FieldProposalAnswer ProposeField(const std::string& caption, const std::string& tag,
                                     const std::string& text) override;
    // A Yes/No box; with no title of its own, the program's.
    bool AskYesNo(const std::string& question, const std::string& title) override;
    // The system clipboard.
    void SetClipboardText(const std::string& text) override;

private:
    QWidget* owner_;
};

#pragma once

// The questions the heading engine asks the cataloguer while it formulates a
// record. The program answers them in dialogs over the main window (installed by its
// services); tests install scripted answers. With nothing installed every question is
// answered as if cancelled (No, an empty text, no choice, the panel cancelled), so the
// engine invents nothing.
//
// While a question is open the engine must not be re-entered: its working state
// is half-way through a formulation. Entry points check EngineQuestionOpen() and
// refuse to run (raising an error) until the answer is in.

#include <string>
#include <vector>

struct ChoiceAnswer {
    bool ok = false;   // OK pressed (false: Cancel)
    int index = -1;    // 0-based row highlighted, -1 when none
};

// The field-change panel opened on a 670 to find its $b text.
struct PanelAnswer {
    bool ok = false;   // OK pressed
    std::string text;  // the field text as the panel returns it
};

class EngineQuestions {
public:
    virtual ~EngineQuestions() = default;
    // Yes/No message box; true for Yes.
    virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
    // Text-input dialog; the typed text, or an empty text on Cancel.
    virtual std::string AskText(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) = 0;
    // Choice from a list of rows.
    virtual ChoiceAnswer AskChoice(const std::string& title, const std::string& okCaption,
                                   const std::vector<std::string>& rows) = 0;
    // The field-change panel on a 670 prefilled with fieldText (record form: the
    // delimiter, code and text of each subfield); on OK the text is tag + indicators +
    // field text.
    virtual PanelAnswer AskPanel670b(const std::string& caption, const std::string& fieldText) = 0;
    // The field-change panel on a whole field (tag, indicators, plain text with "$"
    // for delimiters); on OK the text is tag + indicators + field text.
    virtual PanelAnswer AskFieldPanel(const std::string& caption, const std::string& tag,
                                      const std::string& indicators, const std::string& text) = 0;
};

// Installs the answerer (nullptr: the cancel-everything default). The caller keeps
// ownership.
void SetEngineQuestions(EngineQuestions* questions);

// The questions as the engine asks them: each marks the engine busy while open.
bool AskEngineYesNo(const std::string& title, const std::string& text);
std::string AskEngineText(const std::string& prompt, const std::string& title,
                          const std::string& defaultText);
ChoiceAnswer AskEngineChoice(const std::string& title, const std::string& okCaption,
                             const std::vector<std::string>& rows);
PanelAnswer AskEngine670bPanel(const std::string& caption, const std::string& fieldText);
PanelAnswer AskEngineFieldPanel(const std::string& caption, const std::string& tag, const std::string& indicators,
                                const std::string& text);

// While one lives, every question is answered as cancelled without being shown: a
// formulation the cataloguer did not ask for (the 670 offered for a record arriving
// in the Web tab) asks nothing about the record already open.
class EngineQuestionsWithheld {
public:
    EngineQuestionsWithheld();
    ~EngineQuestionsWithheld();
    EngineQuestionsWithheld(const EngineQuestionsWithheld&) = delete;
    EngineQuestionsWithheld& operator=(const EngineQuestionsWithheld&) = delete;
};

// True while a question is waiting for its answer.
bool EngineQuestionOpen();

// Raises an error when a question is open; entry points of the engine call it.
void RefuseWhileQuestionOpen(const char* entry);

#pragma once

// The engine's questions answered by the cataloguer in dialogs over the main window;
// the two panel questions open the field-change panel.

#include "engine/engine_questions.h"

class QWidget;

class DialogEngineQuestions : public EngineQuestions {
public:
    explicit DialogEngineQuestions(QWidget* owner) : owner_(owner) {}
    bool AskYesNo(const std::string& title, const std::string& text) override;
    std::string AskText(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    ChoiceAnswer AskChoice(const std::string& title, const std::string& okCaption,
                           const std::vector<std::string>& rows) override;
    // "Find text to use in 670 $b": a 670 with the offered $b, laid out by the option
    // FieldChangeFormShowMarcDefinition, help "helpfor670b".
    PanelAnswer AskPanel670b(const std::string& caption, const std::string& fieldText) override;
    // "Improve the 100 field": the heading with its diacritics as brace names.
    PanelAnswer AskFieldPanel(const std::string& caption, const std::string& tag, const std::string& indicators,
                              const std::string& text) override;

private:
    QWidget* owner_;
};

#pragma once

// The engine's questions answered by the cataloguer in dialogs over the main window.
// The field-change panel questions keep the interface's Cancel until that panel is in
// the program.

#include "engine/engine_questions.h"

class QWidget;

class DialogEngineQuestions : public EngineQuestions {
public:
    explicit DialogEngineQuestions(QWidget* owner) : owner_(owner) {}
    bool AskYesNo(const std::string& title, const std::string& text) override;
    std::string AskText(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    ChoiceAnswer AskChoice(const std::string& title, const std::string& okCaption,
                           const std::vector<std::string>& rows) override;

private:
    QWidget* owner_;
};

#pragma once

// Engine questions for tests that only meet Yes/No questions: each is answered as `yes`
// says and kept as "title: text"; text questions get an empty answer, choices none.

#include <string>
#include <vector>

#include "engine/engine_questions.h"

class YesNoQuestions : public EngineQuestions {
public:
    explicit YesNoQuestions(bool answer = false) : yes(answer) {}
    bool AskYesNo(const std::string& title, const std::string& text) override {
        asked.push_back(title + ": " + text);
        return yes;
    }
    std::string AskText(const std::string&, const std::string&, const std::string&) override { return ""; }
    ChoiceAnswer AskChoice(const std::string&, const std::string&, const std::vector<std::string>&) override {
        return {};
    }
    PanelAnswer AskPanel670b(const std::string&, const std::string&) override { return {}; }
    PanelAnswer AskFieldPanel(const std::string&, const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    bool yes;
    std::vector<std::string> asked;
};

#include "engine/engine_questions.h"

#include "platform/error.h"
#include "platform/service_slots.h"

namespace {

struct QuestionsModule {
    EngineQuestions* answerer = nullptr;
    bool open = false;
};

QuestionsModule& Module() {
    static QuestionsModule module;
    return module;
}

// Marks a question open for its lifetime; a question asked while another is open
// (from an event handler that slipped in) is answered as cancelled.
class OpenQuestion {
public:
    OpenQuestion() : nested_(Module().open) { Module().open = true; }
    ~OpenQuestion() {
        if (!nested_) Module().open = false;
    }
    bool Nested() const { return nested_; }

private:
    bool nested_;
};

}  // namespace

void SetEngineQuestions(EngineQuestions* questions) {
    NoteServiceSlot("SetEngineQuestions", questions != nullptr);
    Module().answerer = questions;
}

bool AskEngineYesNo(const std::string& title, const std::string& text) {
    OpenQuestion open;
    if (open.Nested() || !Module().answerer) return false;
    return Module().answerer->AskYesNo(title, text);
}

std::string AskEngineText(const std::string& prompt, const std::string& title,
                          const std::string& defaultText) {
    OpenQuestion open;
    if (open.Nested() || !Module().answerer) return {};
    return Module().answerer->AskText(prompt, title, defaultText);
}

ChoiceAnswer AskEngineChoice(const std::string& title, const std::string& okCaption,
                             const std::vector<std::string>& rows) {
    OpenQuestion open;
    if (open.Nested() || !Module().answerer) return {};
    ChoiceAnswer answer = Module().answerer->AskChoice(title, okCaption, rows);
    // OK with no row highlighted, or a row outside the list, chooses nothing.
    if (answer.index < 0 || answer.index >= static_cast<int>(rows.size())) answer.index = -1;
    if (answer.index < 0) answer.ok = false;
    return answer;
}

PanelAnswer AskEngine670bPanel(const std::string& caption, const std::string& fieldText) {
    OpenQuestion open;
    if (open.Nested() || !Module().answerer) return {};
    return Module().answerer->AskPanel670b(caption, fieldText);
}

PanelAnswer AskEngineFieldPanel(const std::string& caption, const std::string& tag, const std::string& indicators,
                                const std::string& text) {
    OpenQuestion open;
    if (open.Nested() || !Module().answerer) return {};
    return Module().answerer->AskFieldPanel(caption, tag, indicators, text);
}

bool EngineQuestionOpen() { return Module().open; }

void RefuseWhileQuestionOpen(const char* entry) {
    if (Module().open)
        RaiseError(1005, "DuroDezi",
                   std::string(entry) + " cannot run while a question is waiting for an answer");
}

#include "engine/engine_questions.h"

#include "platform/error.h"
#include "platform/service_slots.h"

namespace {

struct QuestionsModule {
    EngineQuestions* answerer = nullptr;
    bool open = false;
    int withheld = 0;  // live EngineQuestionsWithheld scopes
};

QuestionsModule& Questions() {
    static QuestionsModule module;
    return module;
}

// Marks a question open for its lifetime; a question asked while another is open
// (from an event handler that slipped in) is answered as cancelled.
class OpenQuestion {
public:
    OpenQuestion() : nested_(Questions().open) { Questions().open = true; }
    ~OpenQuestion() {
        if (!nested_) Questions().open = false;
    }
    bool Nested() const { return nested_; }

private:
    bool nested_;
};

}  // namespace

void SetEngineQuestions(EngineQuestions* questions) {
    NoteServiceSlot("SetEngineQuestions", questions != nullptr);
    Questions().answerer = questions;
}

bool AskEngineYesNo(const std::string& title, const std::string& text) {
    if (Questions().withheld > 0) return {};
    OpenQuestion open;
    if (open.Nested() || !Questions().answerer) return false;
    return Questions().answerer->AskYesNo(title, text);
}

std::string AskEngineText(const std::string& prompt, const std::string& title,
                          const std::string& defaultText) {
    if (Questions().withheld > 0) return {};
    OpenQuestion open;
    if (open.Nested() || !Questions().answerer) return {};
    return Questions().answerer->AskText(prompt, title, defaultText);
}

ChoiceAnswer AskEngineChoice(const std::string& title, const std::string& okCaption,
                             const std::vector<std::string>& rows) {
    if (Questions().withheld > 0) return {};
    OpenQuestion open;
    if (open.Nested() || !Questions().answerer) return {};
    ChoiceAnswer answer = Questions().answerer->AskChoice(title, okCaption, rows);
    // OK with no row highlighted, or a row outside the list, chooses nothing.
    if (answer.index < 0 || answer.index >= static_cast<int>(rows.size())) answer.index = -1;
    if (answer.index < 0) answer.ok = false;
    return answer;
}

PanelAnswer AskEngine670bPanel(const std::string& caption, const std::string& fieldText) {
    if (Questions().withheld > 0) return {};
    OpenQuestion open;
    if (open.Nested() || !Questions().answerer) return {};
    return Questions().answerer->AskPanel670b(caption, fieldText);
}

PanelAnswer AskEngineFieldPanel(const std::string& caption, const std::string& tag, const std::string& indicators,
                                const std::string& text) {
    if (Questions().withheld > 0) return {};
    OpenQuestion open;
    if (open.Nested() || !Questions().answerer) return {};
    return Questions().answerer->AskFieldPanel(caption, tag, indicators, text);
}

EngineQuestionsWithheld::EngineQuestionsWithheld() { ++Questions().withheld; }
EngineQuestionsWithheld::~EngineQuestionsWithheld() { --Questions().withheld; }

bool EngineQuestionOpen() { return Questions().open; }

void RefuseWhileQuestionOpen(const char* entry) {
    if (Questions().open)
        RaiseError(1005, "DuroDezi",
                   std::string(entry) + " cannot run while a question is waiting for an answer");
}

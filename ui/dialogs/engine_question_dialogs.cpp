#include "ui/dialogs/engine_question_dialogs.h"

#include "ui/widgets/message_boxes.h"

bool DialogEngineQuestions::AskYesNo(const std::string& title, const std::string& text) {
    return AskYesNoBox(owner_, text, title);
}

std::string DialogEngineQuestions::AskText(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) {
    const InputBoxAnswer answer = AskInputBox(owner_, prompt, title, defaultText);
    return answer.Ok ? answer.Text : std::string();
}

ChoiceAnswer DialogEngineQuestions::AskChoice(const std::string& title, const std::string& okCaption,
                                              const std::vector<std::string>& rows) {
    const int row = AskListChoice(owner_, title, okCaption, rows);
    ChoiceAnswer answer;
    answer.ok = row >= 0;
    answer.index = row;
    return answer;
}

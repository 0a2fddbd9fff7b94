#include "ui/dialogs/engine_question_dialogs.h"

#include "session/editing/brace_notation.h"
#include "session/editing/change_field_panel.h"
#include "ui/widgets/message_boxes.h"

namespace {

// The panel's answer: on OK its result, tag + indicators + the field in record form.
PanelAnswer PanelResult(bool ok) {
    PanelAnswer answer;
    answer.ok = ok;
    if (ok) answer.text = ChangeFieldState().m_sDialogResultText;
    return answer;
}

}  // namespace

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

PanelAnswer DialogEngineQuestions::AskPanel670b(const std::string& caption, const std::string& fieldText) {
    ChangeFieldState().m_sChangeFieldHelpAnchor = "helpfor670b";
    return PanelResult(
        PrepareChangeFieldPanel(caption, "", "670", "  ", RecordFormToPanelText(fieldText, true), true, true));
}

PanelAnswer DialogEngineQuestions::AskFieldPanel(const std::string& caption, const std::string& tag,
                                                 const std::string& indicators, const std::string& text) {
    return PanelResult(PrepareChangeFieldPanel(caption, "", tag, indicators, HexEscapesAsShown(text),
                                               true, false));
}

#include "engine/reference_generator.h"

#include <exception>

#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/heading_state.h"

bool IsDigitTag(const std::string& text) {
    if (text.empty() || text.size() > 3) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

void GenerateReferences(const std::string& heading, std::string& sourceNameForm,
                        std::string& references, std::string& surname, std::string& forenames,
                        std::string& fullerForm, std::string& trailing, bool returnParts) {
    RefuseWhileQuestionOpen("GenerateReferences");
    references.clear();
    const std::string& kind = HeadingState().NewHeadingKind;
    // Each branch traps its own run-time errors: the lines made so far stay.
    try {
        if (kind == "30") TitleSeriesReferences(heading, sourceNameForm, references);
        else if (kind == "10") CorporateNameReferences(heading, references);
        else if (kind == "11") MeetingNameReferences(heading, references);
        else
            PersonalNameReferences(heading, sourceNameForm, references, surname, forenames,
                                   fullerForm, trailing, returnParts, 0);
    } catch (const std::exception&) {
    }
}

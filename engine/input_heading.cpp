#include "engine/input_heading.h"

#include "engine/operation_frame.h"
#include "platform/events.h"
#include "platform/service_slots.h"

namespace {

struct InputHeadingModule {
    InputHeadingAsker Asker;
};
InputHeadingModule& InputHeadingState() {
    static InputHeadingModule module;
    return module;
}

}  // namespace

HeadingTagAndIndicators TagForHeadingType(RawHeadingType type, const std::string& form) {
    switch (type) {
    case RawHeadingType::PersonalName:
        return {"100", form.find(',') == std::string::npos ? "00" : "10"};
    case RawHeadingType::CorporateName: return {"110", "20"};
    case RawHeadingType::ConferenceName: return {"111", "20"};
    case RawHeadingType::UniformTitle: return {"130", " 0"};
    case RawHeadingType::SeriesTraced: return {"440", " 0"};
    case RawHeadingType::SeriesNotTraced: return {"490", "0 "};
    case RawHeadingType::SeriesLikePhrase: return {"500", "  "};
    case RawHeadingType::None: break;
    }
    return {};
}

void SetInputHeadingAsker(InputHeadingAsker asker) {
    NoteServiceSlot("SetInputHeadingAsker", static_cast<bool>(asker));
    InputHeadingState().Asker = std::move(asker);
}

bool ParseInputHeading(const std::vector<std::string>& forms, std::string& heading) {
    if (forms.empty() || !InputHeadingState().Asker) return false;
    InputHeadingChoice choice;
    {
        // No command runs while the dialog waits.
        BusyScope busy;
        choice = InputHeadingState().Asker(forms);
    }
    if (!choice.Created || choice.Form.empty()) return false;
    const HeadingTagAndIndicators input = TagForHeadingType(choice.Type, choice.Form);
    if (input.Tag.empty()) return false;
    heading = choice.Form;
    InputTag_Let(input.Tag);
    InputInd_Let(input.Indicators);
    return true;
}

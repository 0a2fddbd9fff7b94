#include "engine/engine_options.h"

#include "settings/pellworth_state.h"

namespace {

// Values the option set does not hold: the input tag of the create operation.
struct EngineOnlyValues {
    std::string inputTag;
};

EngineOnlyValues& Values() {
    static EngineOnlyValues values;
    return values;
}

}  // namespace

namespace EngineOption {

bool RdaRotateConference() { return PellworthState().RdaRotateConference; }
void SetRdaRotateConference(bool value) { PellworthState().RdaRotateConference = value; }
int InputStatusOfTerminalFullStop() { return PellworthState().InputStatusOfTerminalFullStop; }
void SetInputStatusOfTerminalFullStop(int value) { PellworthState().InputStatusOfTerminalFullStop = value; }
std::string TextToUseIn670b() { return PellworthState().TextToUseIn670b; }
void SetTextToUseIn670b(const std::string& value) { PellworthState().TextToUseIn670b = value; }
bool No670b() { return PellworthState().No670b; }
void SetNo670b(bool value) { PellworthState().No670b = value; }
bool New670SerialsUse588() { return PellworthState().New670SerialsUse588; }
void SetNew670SerialsUse588(bool value) { PellworthState().New670SerialsUse588 = value; }
std::string InputTag() { return Values().inputTag; }
void SetInputTag(const std::string& value) { Values().inputTag = value; }
bool Utf8Mode() {
    const std::string& set = PellworthState().CharacterSetOut;
    return set.empty() || set == "U";
}
void SetUtf8Mode(bool value) { PellworthState().CharacterSetOut = value ? "U" : "M"; }

void ResetForTesting() {
    SetRdaRotateConference(false);
    SetInputStatusOfTerminalFullStop(0);
    SetTextToUseIn670b("");
    SetNo670b(false);
    SetNew670SerialsUse588(true);
    SetInputTag("");
    SetUtf8Mode(true);
}

}  // namespace EngineOption

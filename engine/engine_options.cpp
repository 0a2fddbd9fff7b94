#include "engine/engine_options.h"

namespace {

struct EngineOptionValues {
    bool rdaRotateConference = false;
    int inputStatusOfTerminalFullStop = 0;
    std::string textToUseIn670b;
    bool no670b = false;
    bool new670SerialsUse588 = true;
    std::string inputTag;
    bool utf8Mode = true;
};

EngineOptionValues& Values() {
    static EngineOptionValues values;
    return values;
}

}  // namespace

namespace EngineOption {

bool RdaRotateConference() { return Values().rdaRotateConference; }
void SetRdaRotateConference(bool value) { Values().rdaRotateConference = value; }
int InputStatusOfTerminalFullStop() { return Values().inputStatusOfTerminalFullStop; }
void SetInputStatusOfTerminalFullStop(int value) { Values().inputStatusOfTerminalFullStop = value; }
std::string TextToUseIn670b() { return Values().textToUseIn670b; }
void SetTextToUseIn670b(const std::string& value) { Values().textToUseIn670b = value; }
bool No670b() { return Values().no670b; }
void SetNo670b(bool value) { Values().no670b = value; }
bool New670SerialsUse588() { return Values().new670SerialsUse588; }
void SetNew670SerialsUse588(bool value) { Values().new670SerialsUse588 = value; }
std::string InputTag() { return Values().inputTag; }
void SetInputTag(const std::string& value) { Values().inputTag = value; }
bool Utf8Mode() { return Values().utf8Mode; }
void SetUtf8Mode(bool value) { Values().utf8Mode = value; }
void ResetForTesting() { Values() = EngineOptionValues{}; }

}  // namespace EngineOption

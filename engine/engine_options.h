#pragma once

// The option values and engine-state values the heading engine reads or writes,
// reached through one place so that they follow the option set.

#include <string>

namespace EngineOption {

bool RdaRotateConference();
void SetRdaRotateConference(bool value);

// 0 not settled, 1 the final full stop stays, 2 it is removed.
int InputStatusOfTerminalFullStop();
void SetInputStatusOfTerminalFullStop(int value);

std::string TextToUseIn670b();
void SetTextToUseIn670b(const std::string& value);

bool No670b();
void SetNo670b(bool value);

bool New670SerialsUse588();
void SetNew670SerialsUse588(bool value);

// Tag of the input heading of the create operation.
std::string InputTag();
void SetInputTag(const std::string& value);

// True when texts are UTF-8 (output character set "U").
bool Utf8Mode();
void SetUtf8Mode(bool value);

// Puts every value back to its default.
void ResetForTesting();

}  // namespace EngineOption

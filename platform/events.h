#pragma once

#include <functional>

// Long loops call YieldToEvents() between steps so that the window system can run.
// Outside the user interface it does nothing; the UI installs its event processing.
void YieldToEvents();

// Installs the function YieldToEvents() calls; an empty function restores the no-op.
void SetYieldToEventsHook(std::function<void()> hook);

#include "engine/heading_state.h"

HeadingEngineState& HeadingState() {
    static HeadingEngineState state;
    return state;
}

void ResetHeadingState() { HeadingState() = HeadingEngineState{}; }

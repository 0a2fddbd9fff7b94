// The yield rule: a command issued while an operation yields is refused, a command
// issued when nothing is busy runs, and busy scopes nest.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/events.h"

namespace {

// Clears the hooks whatever a test leaves behind.
struct HookReset {
    ~HookReset() {
        SetYieldToEventsHook(nullptr);
        SetRefusedCommandHook(nullptr);
    }
};

TEST(BusyGuard, CommandIssuedDuringAYieldIsRefused) {
    HookReset reset;
    std::vector<std::string> log;
    int refusals = 0;
    SetRefusedCommandHook([&] { ++refusals; });
    // The window system, given a turn, delivers a menu command.
    SetYieldToEventsHook([&] {
        log.push_back("repaint");
        CommandOutcome outcome = TryRunCommand([&] { log.push_back("command"); });
        log.push_back(outcome == CommandOutcome::Refused ? "refused" : "ran");
    });
    {
        BusyScope operation;
        for (int step = 0; step < 2; ++step) YieldToEvents();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"repaint", "refused", "repaint", "refused"}));
    EXPECT_EQ(refusals, 2);
    // Once the operation has ended the same command runs.
    YieldToEvents();
    EXPECT_EQ(log.back(), "ran");
    EXPECT_EQ(log[log.size() - 2], "command");
}

TEST(BusyGuard, ScopesNestAndOnlyTheOutermostEndsTheBusyTime) {
    EXPECT_FALSE(IsBusy());
    {
        BusyScope run;
        {
            BusyScope step;
            EXPECT_EQ(BusyDepth(), 2);
        }
        EXPECT_TRUE(IsBusy());
        EXPECT_EQ(TryRunCommand([] {}), CommandOutcome::Refused);
    }
    EXPECT_FALSE(IsBusy());
    EXPECT_EQ(BusyDepth(), 0);
}

TEST(BusyGuard, AnOperationEndedByAnErrorEndsTheBusyTime) {
    try {
        BusyScope operation;
        throw std::runtime_error("stopped");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(IsBusy());
    bool ran = false;
    EXPECT_EQ(TryRunCommand([&] { ran = true; }), CommandOutcome::Ran);
    EXPECT_TRUE(ran);
}

}  // namespace

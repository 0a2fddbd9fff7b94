#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/events.h"
#include "ui/widgets/event_hooks.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The yield of the window system: a call posted to the window counts when its events
// are processed.
class YieldRule : public ::testing::Test {
protected:
    void SetUp() override { InstallQtEventHooks(); }
    void Post() {
        QMetaObject::invokeMethod(&receiver, [this] { ++ran; }, Qt::QueuedConnection);
    }
    QObject receiver;
    int ran = 0;
};

TEST_F(YieldRule, AStepShorterThanAFrameIsPaintedOnlyWhenItHasEnded) {
    // Long enough since any yield processed events that a yield counting only its own
    // rounds would process them at once.
    std::this_thread::sleep_for(30ms);
    int judged = 0;
    for (int round = 0; round < 20 && judged < 5; ++round) {
        // The event loop's own round, as after the click that starts a step.
        QCoreApplication::processEvents();
        ran = 0;
        const Clock::time_point start = Clock::now();
        Post();
        for (int i = 0; i < 100; ++i) YieldToEvents();
        const int ranDuringStep = ran;
        const Clock::duration took = Clock::now() - start;
        QCoreApplication::processEvents();
        EXPECT_EQ(ran, 1) << "the event loop after the step runs what it left";
        // A round the machine held up for most of a frame tells nothing.
        if (took >= 8ms) continue;
        ++judged;
        EXPECT_EQ(ranDuringStep, 0) << "a yield within the first frame of a step processed the window's events";
    }
    EXPECT_GT(judged, 0) << "no round ran in under 8 ms";
}

TEST_F(YieldRule, ALongStepLetsTheWindowRunOnceAFrame) {
    QCoreApplication::processEvents();
    int rounds = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point posted = start;
    std::vector<Clock::duration> waits;
    while (Clock::now() - start < 400ms && waits.size() < 3) {
        if (ran == rounds) {
            Post();
            posted = Clock::now();
            ++rounds;
        }
        YieldToEvents();
        if (ran == rounds) waits.push_back(Clock::now() - posted);
    }
    ASSERT_EQ(waits.size(), 3u) << "a step of 400 ms let the window run fewer than three times";
    // The coarse clock counts in steps of a few milliseconds.
    for (const Clock::duration wait : waits) EXPECT_LT(wait, 100ms);
}

}  // namespace

#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <chrono>
#include <iostream>
#include <string>

#include "Engine/FramePacer.h"

namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Runs the loop on a clock of its own: each turn waits what the pacer asks, then works for the
// given time. Returns the time from the first turn to the start of the last.
Clock::duration runTurns(FramePacer& pacer, int turns, Clock::duration work, Clock::time_point& now) {
    const Clock::time_point first = now;
    Clock::time_point lastStart = now;
    for (int i = 0; i < turns; ++i) {
        now += pacer.waitAt(now);
        lastStart = now;
        now += work;
    }
    return lastStart - first;
}

TEST(FramePacer, TurnsSixtyTimesASecondWhateverEachFrameCosts) {
    for (const Clock::duration work :
         {Clock::duration::zero(), Clock::duration(milliseconds(3)), Clock::duration(milliseconds(16))}) {
        FramePacer pacer;
        Clock::time_point now{};
        const Clock::duration span = runTurns(pacer, 61, work, now);
        std::cout << std::chrono::duration_cast<microseconds>(work).count()
                  << " us of work a turn: 61 turns in "
                  << std::chrono::duration_cast<microseconds>(span).count() << " us\n";
        EXPECT_EQ(span, 60 * FramePacer::FRAME_PERIOD);
    }
}

TEST(FramePacer, ALateTurnIsMadeUpByTheNextButNeverByABurst) {
    FramePacer pacer;
    Clock::time_point now{};
    runTurns(pacer, 10, milliseconds(1), now);

    // Less than a period late: the next turn comes that much sooner, and the pace holds.
    const Clock::time_point due = now - milliseconds(1) + FramePacer::FRAME_PERIOD;
    now = due + milliseconds(5);
    EXPECT_EQ(pacer.waitAt(now), Clock::duration::zero());
    EXPECT_EQ(pacer.waitAt(now + milliseconds(1)), FramePacer::FRAME_PERIOD - milliseconds(6));

    // Half a second stalled: one turn at once, then the full period again, not thirty turns at once.
    now += milliseconds(500);
    EXPECT_EQ(pacer.waitAt(now), Clock::duration::zero());
    EXPECT_EQ(pacer.waitAt(now + milliseconds(1)), FramePacer::FRAME_PERIOD - milliseconds(1));
}

TEST(FramePacer, WithoutSwapControlTheClockPacesEvenAfterASwap) {
    FramePacer pacer;
    EXPECT_FALSE(pacer.enableSwapControl()) << "no GL context, no swap control";
    Clock::time_point now{};
    pacer.waitAt(now);
    pacer.frameSwapped();
    EXPECT_EQ(pacer.waitAt(now + milliseconds(2)), FramePacer::FRAME_PERIOD - milliseconds(2));
}

struct StatusCase {
    const char* name;
    int status;
    bool shown;
};

class FramePacerStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(FramePacerStatusTest, OnlyAWindowWithSomethingToSeeIsShown) {
    const StatusCase c = GetParam();
    FramePacer pacer;
    EXPECT_TRUE(pacer.isWindowShown()) << "a new window is shown";
    pacer.setWindowStatus(c.status);
    EXPECT_EQ(pacer.isWindowShown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Statuses, FramePacerStatusTest,
                         ::testing::Values(StatusCase{"Hidden", GLUT_HIDDEN, false},
                                           StatusCase{"FullyCovered", GLUT_FULLY_COVERED, false},
                                           StatusCase{"FullyRetained", GLUT_FULLY_RETAINED, true},
                                           StatusCase{"PartiallyRetained", GLUT_PARTIALLY_RETAINED, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hidden or shown, the loop keeps its pace, so the physics stepped on each turn keeps up with the clock.
TEST(FramePacer, AHiddenWindowKeepsThePace) {
    FramePacer pacer;
    pacer.setWindowStatus(GLUT_HIDDEN);
    Clock::time_point now{};
    EXPECT_EQ(runTurns(pacer, 31, milliseconds(1), now), 30 * FramePacer::FRAME_PERIOD);
}

} // namespace

#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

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

// Swaps that are meant to wait for the display's refresh do not wait everywhere (vblank_mode=0, a
// covered window, some compositors): whatever the window system claims, a frame swapped at no cost
// every turn still leaves the loop at the pace.
TEST(FramePacer, FramesSwappedAtNoCostNeverOutrunThePace) {
    FramePacer pacer;
    EXPECT_FALSE(pacer.enableSwapControl()) << "no GL context, no swap control";
    Clock::time_point now{};
    int frames = 0;
    const Clock::time_point first = now;
    for (int turn = 0; turn < 121; ++turn) {
        now += pacer.waitAt(now);
        pacer.pictureChanged(); // a key every turn
        frames += pacer.drawsThisTurn(true) ? 1 : 0;
    }
    EXPECT_EQ(frames, 121);
    EXPECT_EQ(now - first, 120 * FramePacer::FRAME_PERIOD) << "121 frames take two seconds";
}

// The loop of the game on the pacer's own clock: each turn waits what the pacer asks, steps, and
// draws when the pacer says so. Events fall between turns, at the times the test gives.
class RedrawLoop {
public:
    // Runs turns until `until`; `moves` says whether the picture moves by itself at a time.
    template <typename Moves> void runUntil(Clock::time_point until, Moves moves) {
        while (true) {
            if (!booked)
                booked = now + pacer.waitAt(now);
            if (*booked >= until) {
                now = until; // the turn booked stays due, after what happens at `until`
                return;
            }
            now = *booked;
            booked.reset();
            if (pacer.drawsThisTurn(moves(now)))
                frames.push_back(now);
            now += microseconds(300); // the step and the frame
        }
    }
    void runStillUntil(Clock::time_point until) {
        runUntil(until, [](Clock::time_point) { return false; });
    }
    int framesBetween(Clock::time_point from, Clock::time_point to) const {
        int count = 0;
        for (const Clock::time_point frame : frames)
            count += frame >= from && frame < to ? 1 : 0;
        return count;
    }
    // The first frame at or after `from`, or far in the future when there is none.
    Clock::time_point firstFrameFrom(Clock::time_point from) const {
        for (const Clock::time_point frame : frames)
            if (frame >= from)
                return frame;
        return Clock::time_point::max();
    }

    FramePacer pacer;
    Clock::time_point now{};
    std::optional<Clock::time_point> booked; // the next turn, once the pacer has given it
    std::vector<Clock::time_point> frames;
};

TEST(FramePacerRedraw, AStillTableDrawsItsFirstFrameAndThenNothing) {
    RedrawLoop loop;
    loop.runStillUntil(Clock::time_point(std::chrono::seconds(3)));
    ASSERT_EQ(loop.frames.size(), 1u) << "only the first frame";
    EXPECT_EQ(loop.frames.front(), Clock::time_point{});
}

// A key, a mouse event or a resize changes the picture at once; a shot or a pause (the orbit)
// starts it moving on its own: either way the next frame is at most one frame period away.
TEST(FramePacerRedraw, AChangeIsDrawnWithinOneFramePeriod) {
    const Clock::time_point still(std::chrono::seconds(2));
    for (const Clock::duration offset : {Clock::duration(microseconds(1)), Clock::duration(milliseconds(5)),
                                         Clock::duration(milliseconds(16))}) {
        const Clock::time_point event = still + offset;
        {
            RedrawLoop input;
            input.runStillUntil(event);
            input.pacer.pictureChanged();
            input.runStillUntil(event + std::chrono::seconds(2));
            EXPECT_LE(input.firstFrameFrom(event) - event, FramePacer::FRAME_PERIOD);
            EXPECT_EQ(input.framesBetween(event, event + std::chrono::seconds(2)), 1)
                << "one change, one frame";
        }
        {
            RedrawLoop shot;
            const auto movesAfterStrike = [event](Clock::time_point t) { return t >= event; };
            shot.runUntil(event + std::chrono::seconds(1), movesAfterStrike);
            EXPECT_EQ(shot.framesBetween(Clock::time_point{} + microseconds(1), event), 0)
                << "still until the strike";
            EXPECT_LE(shot.firstFrameFrom(event) - event, FramePacer::FRAME_PERIOD);
            const int moving = shot.framesBetween(event, event + std::chrono::seconds(1));
            std::cout << "offset " << std::chrono::duration_cast<microseconds>(offset).count()
                      << " us: " << moving << " frames in the second after the strike\n";
            EXPECT_GE(moving, FramePacer::MAX_FRAMES_PER_SECOND - 1);
            EXPECT_LE(moving, FramePacer::MAX_FRAMES_PER_SECOND);
        }
    }
}

TEST(FramePacerRedraw, AHiddenWindowDrawsNothingAndIsRedrawnWhenShownAgain) {
    RedrawLoop loop;
    loop.runStillUntil(Clock::time_point(std::chrono::seconds(1)));
    loop.pacer.setWindowStatus(GLUT_HIDDEN);
    const Clock::time_point hidden = loop.now;
    loop.pacer.pictureChanged();
    loop.runUntil(hidden + std::chrono::seconds(1), [](Clock::time_point) { return true; }); // a shot runs
    EXPECT_EQ(loop.framesBetween(hidden, loop.now), 0);
    loop.pacer.setWindowStatus(GLUT_FULLY_RETAINED);
    const Clock::time_point shown = loop.now;
    loop.runStillUntil(shown + std::chrono::seconds(1));
    EXPECT_EQ(loop.framesBetween(shown, loop.now), 1) << "shown again, the window is drawn once";
    EXPECT_LE(loop.firstFrameFrom(shown) - shown, FramePacer::FRAME_PERIOD);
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

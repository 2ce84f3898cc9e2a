#include <gtest/gtest.h>

#include <chrono>

#include "Render/FrameRateCounter.h"

namespace {

using Clock = FrameRateCounter::Clock;
using std::chrono::milliseconds;

const Clock::duration DRAWING = milliseconds(5); // what a frame costs to draw

// Draws `frames` frames `apart` from each other, the first at `from`; returns the time of the last.
Clock::time_point drawFrames(FrameRateCounter& counter, Clock::time_point from, int frames,
                             Clock::duration apart) {
    Clock::time_point at = from;
    for (int i = 0; i < frames; ++i) {
        at = from + apart * i;
        counter.frameDrawnAt(at, DRAWING);
    }
    return at;
}

const Clock::duration SIXTIETH = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / 60;

TEST(FrameRateCounter, ShowsTheRateOfFramesDrawnWhileThePictureMoves) {
    FrameRateCounter counter(60);
    Clock::time_point at = drawFrames(counter, Clock::time_point{}, 120, SIXTIETH);
    EXPECT_NEAR(counter.shown(), 60.0, 0.01);

    // Five seconds of a still table draw nothing; one frame for a key: the figure stays.
    at += std::chrono::seconds(5);
    counter.frameDrawnAt(at, DRAWING);
    EXPECT_NEAR(counter.shown(), 60.0, 0.01) << "a still spell is not a slow frame rate";

    // A run at 30 frames a second: the old figure until the run has lasted a quarter second.
    at += std::chrono::seconds(3);
    drawFrames(counter, at, 5, milliseconds(33));
    EXPECT_NEAR(counter.shown(), 60.0, 0.01) << "four intervals are too few to tell";
    drawFrames(counter, at, 60, milliseconds(33));
    EXPECT_NEAR(counter.shown(), 1000.0 / 33, 0.01);
}

TEST(FrameRateCounter, FollowsAChangeOfRateWithinAboutASecond) {
    FrameRateCounter counter(60);
    const Clock::time_point at = drawFrames(counter, Clock::time_point{}, 300, SIXTIETH);
    drawFrames(counter, at + milliseconds(25), 100, milliseconds(25));
    EXPECT_NEAR(counter.shown(), 40.0, 0.01);
}

// The menu and a new frame show their first frames still: the figure is what the frames would come
// at, by their cost, up to the pace.
TEST(FrameRateCounter, BeforeAnyMotionShowsTheRateTheDrawingCostAllows) {
    FrameRateCounter counter(60);
    counter.frameDrawnAt(Clock::time_point{}, milliseconds(40));
    EXPECT_NEAR(counter.shown(), 25.0, 0.01);
    counter.frameDrawnAt(Clock::time_point(std::chrono::seconds(3)), milliseconds(2));
    EXPECT_NEAR(counter.shown(), 60.0, 0.01) << "never past the pace";
}

} // namespace

#include <gtest/gtest.h>

#include "Common/Timer.h"

namespace {

TEST(Timer, CarriesTheMicrosecondsAcrossASecond) {
    const timeval start{10, 999000};
    const timeval stop{11, 1000};
    EXPECT_DOUBLE_EQ(Timer::microSecondsBetween(start, stop), 2000.0);
}

TEST(Timer, NeverStartedMeasuresFromTheClocksZeroPoint) {
    Timer timer;
    timer.stop();
    // The frame-rate counter meets this on its first frame and resets.
    EXPECT_GT(timer.getElapsedTimeInMilliSec(), 1000.0);
}

TEST(Timer, StoppedReadsTheSameTwiceWhileTickingGrows) {
    Timer timer;
    timer.start();
    timer.stop();
    const double first = timer.getElapsedTimeInMicroSec();
    EXPECT_GE(first, 0.0);
    EXPECT_EQ(timer.getElapsedTimeInMicroSec(), first);

    timer.start();
    double previous = timer.getElapsedTimeInMicroSec();
    // A monotonic clock never goes back; wait for it to move on (it has microsecond resolution).
    double later = previous;
    while (later <= previous)
        later = timer.getElapsedTimeInMicroSec();
    EXPECT_GT(later, previous);
    EXPECT_GE(timer.getTimerSnapshot(), later);
}

TEST(Timer, MilliSecondsAreAThousandthOfTheMicroSeconds) {
    Timer timer;
    timer.start();
    timer.stop();
    EXPECT_DOUBLE_EQ(timer.getElapsedTimeInMilliSec(), timer.getElapsedTimeInMicroSec() * 0.001);
}

} // namespace

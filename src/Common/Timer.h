#pragma once

#include <sys/time.h>

// A stopwatch with microsecond resolution. It reads a monotonic clock, so an adjustment of the
// wall clock can never hand the physics a negative or huge step.
class Timer {
public:
    Timer();
    ~Timer() = default;

    void start();
    void stop();
    // From the last start to the last stop, or to now while the timer is running.
    double getElapsedTimeInMicroSec();
    double getElapsedTimeInMilliSec();
    // From the last start to now, running or not.
    double getTimerSnapshot();

    // Each reading becomes a microsecond count before the two are subtracted, so the
    // microsecond field's carry across a whole second needs no special case.
    static double microSecondsBetween(const timeval& from, const timeval& to);

private:
    static timeval now();
    double elapsedUntilEnd();

    double startTimeInMicroSec; // startCount as microseconds, from the last reading
    double endTimeInMicroSec;   // endCount as microseconds, from the last reading
    bool ticking;
    timeval startCount;
    timeval endCount;
};

/*
 * Keeps a start and an end clock reading and turns the pair into elapsed microseconds only when a
 * caller asks.
 */
#include "Common/Timer.h"

#include <ctime>

namespace {
double toMicroSec(const timeval& t) {
    // For example, 2 s and 500 us give 2000500.
    return static_cast<double>(t.tv_sec) * 1000000.0 + static_cast<double>(t.tv_usec);
}
} // namespace

Timer::Timer()
    : startTimeInMicroSec(0), endTimeInMicroSec(0), ticking(false), startCount{0, 0}, endCount{0, 0} {}

timeval Timer::now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    timeval tv;
    tv.tv_sec = ts.tv_sec;
    // The division drops the remainder: 1999 ns counts as 1 microsecond.
    tv.tv_usec = ts.tv_nsec / 1000;
    return tv;
}

void Timer::start() {
    ticking = true;
    startCount = now();
}

void Timer::stop() {
    ticking = false;
    endCount = now();
}

double Timer::microSecondsBetween(const timeval& from, const timeval& to) {
    return toMicroSec(to) - toMicroSec(from);
}

double Timer::elapsedUntilEnd() {
    startTimeInMicroSec = toMicroSec(startCount);
    endTimeInMicroSec = toMicroSec(endCount);
    return endTimeInMicroSec - startTimeInMicroSec;
}

double Timer::getElapsedTimeInMicroSec() {
    // While running, a query moves the end up to now and leaves the timer ticking.
    if (ticking)
        endCount = now();
    return elapsedUntilEnd();
}

double Timer::getElapsedTimeInMilliSec() {
    return getElapsedTimeInMicroSec() * 0.001;
}

double Timer::getTimerSnapshot() {
    endCount = now();
    return elapsedUntilEnd();
}

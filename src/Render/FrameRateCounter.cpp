/*
 * Averages frame intervals within a run of motion, and until one has settled estimates the rate
 * from drawing time.
 */
#include "Render/FrameRateCounter.h"

#include <algorithm>

void FrameRateCounter::frameDrawnAt(Clock::time_point when, Clock::duration drawing) {
    const bool inRun = anyFrame && when - lastFrame <= MOVING_GAP;
    if (!inRun || counted >= WINDOW) {
        intervals = 0;
        counted = Clock::duration::zero();
    }
    // A window restarted within a run still counts the interval ending here; 13 intervals of 20 ms
    // reach 260 ms, past SETTLE, and give 50.
    if (inRun) {
        intervals += 1;
        counted += when - lastFrame;
        if (counted >= SETTLE) {
            rate = intervals / std::chrono::duration<double>(counted).count();
            moved = true;
        }
    }
    if (!moved) {
        const double seconds = std::chrono::duration<double>(drawing).count();
        rate = seconds > 0 ? std::min(static_cast<double>(mostPerSecond), 1 / seconds) : mostPerSecond;
    }
    anyFrame = true;
    lastFrame = when;
}

/*
 * Averages the rate of drawn frames over short runs of closely spaced frames.
 */
#include "Engine/FrameRateCounter.h"

void FrameRateCounter::frameDrawnAt(Clock::time_point when) {
    const bool inRun = anyFrame && when - lastFrame <= MOVING_GAP;
    // After a pause the old rate stands until the new run reaches SETTLE.
    if (!inRun || counted >= WINDOW) {
        intervals = 0;
        counted = Clock::duration::zero();
    }
    if (inRun) {
        intervals += 1;
        counted += when - lastFrame;
        if (counted >= SETTLE)
            rate = intervals / std::chrono::duration<double>(counted).count();
    }
    anyFrame = true;
    lastFrame = when;
}

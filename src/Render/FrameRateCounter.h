#pragma once

#include <chrono>

// The frame rate shown on the screen: the rate of the frames drawn while the picture moves. Frames
// drawn at most MOVING_GAP apart belong to one run of motion; the figure is their average over the
// last WINDOW of such motion, given once a run has lasted SETTLE. A still table draws no frames at
// all, and the figure then stays what it was rather than falling towards zero: after a still spell
// the counting starts afresh. Until the picture has first moved, the figure is the rate the frames
// would come at by what drawing them costs, up to the pace of the loop.
class FrameRateCounter {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameRateCounter(int mostPerSecond) : mostPerSecond(mostPerSecond) {}

    static constexpr Clock::duration MOVING_GAP = std::chrono::milliseconds(100);
    static constexpr Clock::duration SETTLE = std::chrono::milliseconds(250);
    static constexpr Clock::duration WINDOW = std::chrono::seconds(1);

    // A frame finished at `when`, whose drawing took `drawing`.
    void frameDrawnAt(Clock::time_point when, Clock::duration drawing);
    // Frames a second.
    double shown() const { return rate; }

private:
    const int mostPerSecond;
    bool moved = false; // whether a run of motion has settled yet
    bool anyFrame = false;
    Clock::time_point lastFrame;
    int intervals = 0;         // frame-to-frame intervals counted in the current window
    Clock::duration counted{}; // their total length
    double rate = 0;
};

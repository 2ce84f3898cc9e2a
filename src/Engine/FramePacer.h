#pragma once

#include <chrono>

// Paces the turns of the main loop and decides which turns draw a frame. The loop turns at most
// MAX_FRAMES_PER_SECOND times a second on the monotonic clock: each turn sleeps out the rest of its
// period, whatever the window system says of its buffer swaps (a swap that is meant to wait for the
// display's refresh does not wait everywhere: a covered window, a compositor, vblank_mode=0).
// A turn draws a frame only while the window is shown and the picture changes: an input event, a
// resize or the window coming into view since the last frame, or something that moves by itself
// (a shot running, the pause orbit). A still table costs a sleeping loop and no frames; the physics
// stepped on each turn keeps up with real time whether or not frames are drawn.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int MAX_FRAMES_PER_SECOND = 60;
    static constexpr Clock::duration FRAME_PERIOD =
        std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / MAX_FRAMES_PER_SECOND;

    // Asks the window system to hold each swap of the current GL drawable until the display's next
    // refresh, so that frames do not tear. Needs the GL context current. Returns whether the window
    // system agreed; the pace is kept by the clock either way.
    bool enableSwapControl();
    // A GLUT window status: GLUT_HIDDEN and GLUT_FULLY_COVERED mean there is nothing to see. A window
    // that comes into view is drawn afresh.
    void setWindowStatus(int glutStatus);
    bool isWindowShown() const { return windowShown; }

    // A key, a mouse event or a resize: the picture may have changed.
    void pictureChanged() { changed = true; }
    // Once a turn, after the engine's step: whether this turn draws a frame, given whether something
    // on the picture moves by itself. Forgets the changes it answers for.
    bool drawsThisTurn(bool pictureMoves);

    // Sleeps until the next turn of the loop is due.
    void waitForNextTurn();
    // How long to wait at `now` before the next turn; books that turn.
    Clock::duration waitAt(Clock::time_point now);

private:
    bool windowShown = true;
    bool changed = true; // the first frame is always drawn
    bool started = false;
    Clock::time_point nextTurn; // when the next turn is due, once started
};

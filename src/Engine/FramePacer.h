#pragma once

#include <chrono>

// Paces the turns of the main loop. Each turn steps the physics and, while the window is shown,
// draws one frame. When the window system makes every buffer swap wait for the display's refresh,
// the swap sets the pace; otherwise the pacer sleeps out the rest of each turn so that the loop turns
// at most MAX_FRAMES_PER_SECOND times a second on the monotonic clock. A hidden window is not drawn,
// but the loop keeps turning at that rate, so the physics keeps up with real time.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int MAX_FRAMES_PER_SECOND = 60;
    static constexpr Clock::duration FRAME_PERIOD =
        std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / MAX_FRAMES_PER_SECOND;

    // Asks the window system to hold each swap of the current GL drawable until the display's next
    // refresh. Needs the GL context current. Returns whether the window system agreed.
    bool enableSwapControl();
    // A GLUT window status: GLUT_HIDDEN and GLUT_FULLY_COVERED mean there is nothing to see.
    void setWindowStatus(int glutStatus);
    bool isWindowShown() const { return windowShown; }

    // Called after each buffer swap.
    void frameSwapped() { swappedSinceLastTurn = true; }

    // Sleeps until the next turn of the loop is due.
    void waitForNextTurn();
    // How long to wait at `now` before the next turn; books that turn.
    Clock::duration waitAt(Clock::time_point now);

private:
    bool swapWaitsForRefresh = false;
    bool windowShown = true;
    bool swappedSinceLastTurn = false;
    bool started = false;
    Clock::time_point nextTurn; // when the next turn is due, once started
};

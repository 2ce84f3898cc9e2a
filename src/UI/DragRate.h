#pragma once

#include <deque>

// How far a pixel of a left drag turns the shot: the designed fine rate while the pointer moves
// slowly, growing with its speed to ten times that in a quick sweep, so a slow drag lines a shot up
// to a hundredth of a degree and a quick one turns it round a quarter of the table. The speed is the
// pointer's over the last moments of the drag, read from the times the game received its moves.
class DragRate {
public:
    // At or below this speed a pixel turns the shot by the slow rate; at or above the quick speed by
    // the quick rate; between them the rate grows evenly with the speed. Pixels a second, degrees.
    static constexpr double SLOW_PIXELS_PER_SECOND = 200;
    static constexpr double QUICK_PIXELS_PER_SECOND = 2000;
    static constexpr double SLOW_DEGREES_PER_PIXEL = 0.02;
    static constexpr double QUICK_DEGREES_PER_PIXEL = 0.2; // a sweep of 450 pixels turns 90 degrees
    // The speed is measured over the moves of this last stretch of the drag, milliseconds.
    static constexpr int WINDOW_MILLISECONDS = 50;

    static double degreesPerPixel(double pixelsPerSecond);

    // A new drag: the moves of the last one are forgotten.
    void begin() { recent.clear(); }
    // The pointer moved by this many pixels (either way) at this time of the game's clock: the
    // degrees that move turns the shot by, at the rate of the pointer's speed with it.
    double degreesFor(int pixels, int milliseconds);

private:
    // The pointer's speed over the window, pixels a second.
    double pixelsPerSecond() const;

    struct Move {
        int milliseconds;
        int pixels; // how far, either way
    };
    std::deque<Move> recent; // within the window, oldest first
};

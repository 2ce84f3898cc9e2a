#include "UI/DragRate.h"

#include <algorithm>
#include <cstdlib>

double DragRate::degreesPerPixel(double pixelsPerSecond) {
    const double share = std::clamp((pixelsPerSecond - SLOW_PIXELS_PER_SECOND) /
                                        (QUICK_PIXELS_PER_SECOND - SLOW_PIXELS_PER_SECOND),
                                    0.0, 1.0);
    return SLOW_DEGREES_PER_PIXEL + (QUICK_DEGREES_PER_PIXEL - SLOW_DEGREES_PER_PIXEL) * share;
}

// A clock that goes back (it never should) starts the window again.
double DragRate::degreesFor(int pixels, int milliseconds) {
    if (!recent.empty() && milliseconds < recent.back().milliseconds)
        recent.clear();
    recent.push_back({milliseconds, std::abs(pixels)});
    while (recent.front().milliseconds <= milliseconds - WINDOW_MILLISECONDS)
        recent.pop_front();
    return pixels * degreesPerPixel(pixelsPerSecond());
}

// The moves after the window's first came in the time since it: the speed between them. A lone move
// (or moves all at one time) is taken as made over the whole window.
double DragRate::pixelsPerSecond() const {
    int moved = 0;
    for (const Move& move : recent)
        moved += move.pixels;
    const int span = recent.back().milliseconds - recent.front().milliseconds;
    if (span <= 0)
        return moved * 1000.0 / WINDOW_MILLISECONDS;
    return (moved - recent.front().pixels) * 1000.0 / span;
}

#pragma once

#include <vector>

#include "Render/PixelRect.h"

// Where the 2D overlays draw: while noting, every text and every panel drawn under a TextOverlay adds
// the window pixels it covers. Everything an overlay draws stands on a panel or is a text, so what
// is noted holds all of it. Frames that redraw only what changed use it to know, before drawing the
// texts, which pixels they will cover.
class OverlayBounds {
public:
    static void start();
    // What was noted since start(), and noting stops.
    static std::vector<PixelRect> stop();
    // Called by the overlay's drawing: a panel's edges as fractions of the viewport, or a text's
    // pixels; nothing unless noting.
    static void notePanel(float left, float bottom, float right, float top);
    static void notePixels(const PixelRect& rect);

private:
    static bool noting;
    static std::vector<PixelRect> noted;
};

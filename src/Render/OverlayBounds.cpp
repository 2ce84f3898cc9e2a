/*
 * Collects window rectangles in static state between start() and stop(); what arrives outside that
 * span is dropped. Panel edges are turned from viewport fractions into pixels and then take the
 * same path into the list as rectangles given in pixels.
 */
#include "Render/OverlayBounds.h"

#include <GL/gl.h>

#include <cmath>

bool OverlayBounds::noting = false;
std::vector<PixelRect> OverlayBounds::noted;

void OverlayBounds::start() {
    noted.clear();
    noting = true;
}

std::vector<PixelRect> OverlayBounds::stop() {
    noting = false;
    std::vector<PixelRect> result;
    result.swap(noted);
    return result;
}

// A panel's edges fall between pixels anywhere: the pixels it touches at all, one more all round.
void OverlayBounds::notePanel(float left, float bottom, float right, float top) {
    if (!noting)
        return;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float width = static_cast<float>(viewport[2]), height = static_cast<float>(viewport[3]);
    // On a viewport 800 wide, left 0.25 and right 0.5 give 199 and 401.
    notePixels(PixelRect(static_cast<int>(std::floor(left * width)) - 1,
                         static_cast<int>(std::floor(bottom * height)) - 1,
                         static_cast<int>(std::ceil(right * width)) + 1, static_cast<int>(std::ceil(top * height)) + 1));
}

void OverlayBounds::notePixels(const PixelRect& rect) {
    if (noting)
        noted.push_back(rect);
}

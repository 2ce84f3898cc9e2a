#pragma once

#include <vector>

// A rectangle of window pixels, counted from the bottom-left corner as glScissor and glReadPixels
// count them: columns left to right - 1, rows bottom to top - 1. An empty one covers no pixel.
class PixelRect {
public:
    int left = 0;
    int bottom = 0;
    int right = 0; // one past the last column
    int top = 0;   // one past the last row

    PixelRect() = default;
    PixelRect(int left, int bottom, int right, int top) : left(left), bottom(bottom), right(right), top(top) {}

    bool empty() const { return right <= left || top <= bottom; }
    int width() const { return empty() ? 0 : right - left; }
    int height() const { return empty() ? 0 : top - bottom; }
    bool operator==(const PixelRect& other) const;
    // Whether the two share a pixel, or come within `gap` pixels of each other.
    bool touches(const PixelRect& other, int gap = 0) const;
    // The smallest rectangle that holds both (an empty one adds nothing).
    PixelRect unitedWith(const PixelRect& other) const;
    // The part inside a window of this size.
    PixelRect clippedTo(int windowWidth, int windowHeight) const;

    // The same pixels and more as rectangles of which no two share a pixel: any two that touch, or
    // come within `gap` pixels (a few larger rectangles cost less to restore than many small ones),
    // become the one rectangle round both, until none do. Empty ones are left out.
    static std::vector<PixelRect> disjointCover(std::vector<PixelRect> rects, int gap);
};

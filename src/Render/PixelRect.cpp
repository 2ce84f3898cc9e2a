/*
 * Arithmetic on half-open pixel rectangles: comparing, joining and clipping, with disjointCover
 * built on touches and unitedWith. Empty rectangles touch nothing and never stretch a union.
 */
#include "Render/PixelRect.h"

#include <algorithm>

bool PixelRect::operator==(const PixelRect& other) const {
    return left == other.left && bottom == other.bottom && right == other.right && top == other.top;
}

bool PixelRect::touches(const PixelRect& other, int gap) const {
    if (empty() || other.empty())
        return false;
    // With gap 0, a rectangle ending at right = 10 and one starting at left = 10 do not touch, as
    // 10 < 10 fails; gap 1 makes it 10 < 11.
    return left < other.right + gap && other.left < right + gap && bottom < other.top + gap &&
           other.bottom < top + gap;
}

PixelRect PixelRect::unitedWith(const PixelRect& other) const {
    if (other.empty())
        return *this;
    if (empty())
        return other;
    return PixelRect(std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
                     std::max(top, other.top));
}

PixelRect PixelRect::clippedTo(int windowWidth, int windowHeight) const {
    // A rectangle wholly outside the window comes out with its edges crossed or equal, which
    // empty() reports.
    return PixelRect(std::max(left, 0), std::max(bottom, 0), std::min(right, windowWidth),
                     std::min(top, windowHeight));
}

// A rectangle that grows may come to touch one already passed: the search starts again after
// every join. A frame has some dozens of rectangles at most.
std::vector<PixelRect> PixelRect::disjointCover(std::vector<PixelRect> rects, int gap) {
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.empty(); }),
                rects.end());
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !joined; ++j)
                if (rects[i].touches(rects[j], gap)) {
                    rects[i] = rects[i].unitedWith(rects[j]);
                    // j is above i, so erasing it leaves rects[i] in place; the list shrinks with
                    // each join, so the loop ends.
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
    }
    return rects;
}

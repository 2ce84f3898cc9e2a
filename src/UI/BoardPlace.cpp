#include "UI/BoardPlace.h"

#include <algorithm>
#include <cmath>

#include "Render/TextOverlay.h"

namespace {
// The lines' ends (or starts), pixels in from the window's side.
const float SIDE_MARGIN_PIXELS = 8.0f;
// At the top left the board stands under the panel of the frame rate and the power: its first
// baseline this far below the window's top, pixels.
const float UNDER_THE_POWER_PIXELS = FIRST_BASELINE_PIXELS + 3 * TEXT_LINE_PIXELS;
// At the bottom left the last baseline stands this far above the window's bottom, clear of the hint.
const float LAST_BASELINE_ABOVE_BOTTOM_PIXELS = 40.0f;
// The letters of TEXT_FONT reach this far above and below a baseline, pixels.
const float LETTERS_ABOVE = 12.0f;
const float LETTERS_BELOW = 3.0f;

// The first baseline at the corner, pixels below the window's top.
float firstBaselinePixels(BoardPlace::Corner corner, std::size_t lines, int height) {
    switch (corner) {
    case BoardPlace::Corner::BOTTOM_LEFT:
        return static_cast<float>(height) - LAST_BASELINE_ABOVE_BOTTOM_PIXELS -
               TEXT_LINE_PIXELS * static_cast<float>(lines > 0 ? lines - 1 : 0);
    case BoardPlace::Corner::TOP_LEFT:
        return UNDER_THE_POWER_PIXELS;
    default:
        return FIRST_BASELINE_PIXELS;
    }
}

int widestPixels(const std::vector<std::string>& lines, int width) {
    float widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, textWidth(TEXT_FONT, line));
    return static_cast<int>(std::ceil(widest * static_cast<float>(width)));
}
} // namespace

PixelRect BoardPlace::rectAt(Corner corner, const std::vector<std::string>& lines, int width, int height) {
    if (lines.empty())
        return PixelRect();
    const int pad = static_cast<int>(PANEL_PADDING_PIXELS);
    const int textWide = widestPixels(lines, width);
    const float first = firstBaselinePixels(corner, lines.size(), height);
    const float last = first + TEXT_LINE_PIXELS * static_cast<float>(lines.size() - 1);
    const int top = height - static_cast<int>(std::floor(first - LETTERS_ABOVE)) + pad;
    const int bottom = height - static_cast<int>(std::ceil(last + LETTERS_BELOW)) - pad;
    const int margin = static_cast<int>(SIDE_MARGIN_PIXELS);
    if (corner == Corner::TOP_RIGHT)
        return PixelRect(width - margin - textWide - pad, bottom, width - margin + pad, top);
    return PixelRect(margin - pad, bottom, margin + textWide + pad, top);
}

BoardPlace::Corner BoardPlace::choose(const std::vector<std::string>& lines,
                                      const std::vector<PixelRect>& pockets, int width, int height) {
    for (int c = 0; c < CORNERS; ++c) {
        const Corner corner = static_cast<Corner>(c);
        const PixelRect board = rectAt(corner, lines, width, height);
        if (std::none_of(pockets.begin(), pockets.end(),
                         [&board](const PixelRect& p) { return board.touches(p); }))
            return corner;
    }
    return Corner::TOP_RIGHT;
}

void BoardPlace::draw(Corner corner, const std::vector<std::string>& lines, int height) {
    if (corner == Corner::TOP_RIGHT) {
        const OverlayPoint end = fromTopRight(SIDE_MARGIN_PIXELS, FIRST_BASELINE_PIXELS);
        drawTextBlock(TEXT_FONT, end.x, end.y, textLineStep(), TextAlign::RIGHT, lines);
        return;
    }
    const OverlayPoint start =
        fromTopLeft(SIDE_MARGIN_PIXELS, firstBaselinePixels(corner, lines.size(), height));
    drawTextBlock(TEXT_FONT, start.x, start.y, textLineStep(), TextAlign::LEFT, lines);
}

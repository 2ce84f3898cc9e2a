#pragma once

#include <string>
#include <vector>

#include "Render/PixelRect.h"

// Where a board of lines (the scoreboard of a frame, the break-building figures) stands on the
// picture: at the top right, where it always stood, unless a pocket of the table lies under it
// there; then at the bottom left, above the hint; then at the top left, under the frame rate and the
// power. Where every place would hide a pocket, the top right.
class BoardPlace {
public:
    enum class Corner { TOP_RIGHT, BOTTOM_LEFT, TOP_LEFT };
    static constexpr int CORNERS = 3;

    // The window pixels the board of these lines covers at the corner, its panel included, in a
    // viewport of this many pixels. Needs the GL context (the font's widths).
    static PixelRect rectAt(Corner corner, const std::vector<std::string>& lines, int width, int height);
    // The first corner, in the order above, where the board touches none of the pockets' pixels.
    static Corner choose(const std::vector<std::string>& lines, const std::vector<PixelRect>& pockets,
                         int width, int height);
    // Under a TextOverlay: the lines at the corner of a viewport this many pixels high, right-aligned
    // at the top right, left-aligned elsewhere.
    static void draw(Corner corner, const std::vector<std::string>& lines, int height);
};

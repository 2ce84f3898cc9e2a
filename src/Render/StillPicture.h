#pragma once

#include <cstdint>
#include <vector>

#include "Render/PixelRect.h"

// A copy of the back buffer, colour and depth, kept in memory: the picture of everything that stands
// still while the camera does, read once per pose and put back, a rectangle at a time, under what
// moves. Colour as 8-bit RGBA; depth as floats, which llvmpipe writes back to the same 24 bits (read
// and written as 32-bit integers, a third of the depths came back one step off, enough for a shadow
// 1 mm over the far cloth to show or not).
class StillPicture {
public:
    // Reads the whole viewport of the back buffer.
    void capture();
    enum class Buffers { COLOUR_AND_DEPTH, COLOUR, DEPTH };
    // Writes the rectangle (window pixels, within the captured size) back into the bound draw
    // buffer, depths first, exactly as read, whatever the depth test and range in force; the
    // scissor in force still applies. Leaves every GL state as it found it.
    void restore(const PixelRect& rect, Buffers buffers = Buffers::COLOUR_AND_DEPTH) const;
    bool holds() const { return width > 0 && height > 0; }
    void forget();

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> colour;
    std::vector<float> depth;
};

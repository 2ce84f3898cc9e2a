#pragma once

#include <vector>

// A colour with channels on the 0..255 scale of the bitmap bytes, kept in floating point while painting.
struct Colour {
    float red, green, blue;
};

Colour mix(const Colour& from, const Colour& to, float amount);
Colour scaled(const Colour& colour, float factor);

// A picture of width by height pixels; row 0 is the bottom row, which becomes texture coordinate t = 0.
class Image {
public:
    Image(int width, int height);

    int width() const { return columns; }
    int height() const { return rows; }
    const Colour& at(int x, int y) const { return pixels[index(x, y)]; }
    void set(int x, int y, const Colour& colour) { pixels[index(x, y)] = colour; }

private:
    int index(int x, int y) const { return y * columns + x; }

    int columns;
    int rows;
    std::vector<Colour> pixels;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture with straight (not premultiplied) alpha, rows top first, four bytes a pixel: red, green,
// blue, alpha.
struct RgbaPicture {
    int width;
    int height;
    std::vector<uint8_t> bytes;
};

// Writes the picture as an 8-bit RGBA PNG. The pixels go into stored (uncompressed) deflate blocks:
// an icon is small, and the package that carries it is compressed as a whole. False when the file
// cannot be written.
bool writePng(const std::string& path, const RgbaPicture& picture);

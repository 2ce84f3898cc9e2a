/*
 * Serialises an image into one in-memory byte buffer and writes it to disk in a single call. The
 * headers go in first, with sizes computed from the padded row length, then each row's pixels
 * follow. Because the header sizes are fixed before any pixel is added, the row loop must produce
 * exactly rowLength bytes per row.
 */
#include "BitmapWriter.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

const uint32_t HEADERS_SIZE = 54;
const uint32_t INFO_HEADER_SIZE = 40;
const int32_t PIXELS_PER_METRE = 2835; // 72 dots per inch, what image programs expect to find

void putLittleEndian(std::vector<unsigned char>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

unsigned char channelByte(float value) {
    // Clamping comes before rounding because painted shades may leave 0..255, and the cast would
    // otherwise wrap: 260 would become 4.
    const float clamped = value < 0 ? 0 : (value > 255 ? 255 : value);
    return static_cast<unsigned char>(std::lround(clamped));
}

std::vector<unsigned char> headers(const Image& image, uint32_t pixelBytes) {
    std::vector<unsigned char> bytes{'B', 'M'};
    putLittleEndian(bytes, HEADERS_SIZE + pixelBytes, 4); // file size
    putLittleEndian(bytes, 0, 4);                         // reserved
    putLittleEndian(bytes, HEADERS_SIZE, 4);              // pixel offset: no palette
    putLittleEndian(bytes, INFO_HEADER_SIZE, 4);
    putLittleEndian(bytes, static_cast<uint32_t>(image.width()), 4);
    // A positive height tells readers that the bottom row comes first, which matches row 0 of
    // Image.
    putLittleEndian(bytes, static_cast<uint32_t>(image.height()), 4);
    putLittleEndian(bytes, 1, 2);  // planes
    putLittleEndian(bytes, 24, 2); // bits per pixel
    putLittleEndian(bytes, 0, 4);  // no compression
    putLittleEndian(bytes, pixelBytes, 4);
    putLittleEndian(bytes, PIXELS_PER_METRE, 4);
    putLittleEndian(bytes, PIXELS_PER_METRE, 4);
    putLittleEndian(bytes, 0, 4); // palette colours
    putLittleEndian(bytes, 0, 4); // important colours
    return bytes;
}

} // namespace

bool writeBitmap(const std::string& path, const Image& image) {
    // Rounds three bytes per pixel up to a multiple of four: width 5 needs 15 bytes, and 18 / 4 *
    // 4 gives 16.
    const uint32_t rowLength = (3 * static_cast<uint32_t>(image.width()) + 3) / 4 * 4;
    std::vector<unsigned char> bytes = headers(image, rowLength * static_cast<uint32_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Colour& pixel = image.at(x, y);
            bytes.push_back(channelByte(pixel.blue));
            bytes.push_back(channelByte(pixel.green));
            bytes.push_back(channelByte(pixel.red));
        }
        // Zero-fills the row's padding by growing the buffer to where the next row must start.
        bytes.resize(HEADERS_SIZE + (y + 1) * rowLength, 0);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

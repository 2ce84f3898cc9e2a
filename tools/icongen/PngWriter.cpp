/*
 * Builds a complete PNG file in memory and writes it in one go, without a compression library. The
 * pixels pass through scanLines, which adds the filter bytes, and zlibStored, which frames them as
 * deflate blocks; putChunk then wraps the result. Two checksums are involved: a CRC-32 for each
 * chunk and an Adler-32 over the scan lines before framing. The pieces are appended to byte
 * vectors, so the order of the calls is the order in the file.
 */
#include "PngWriter.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace {

using Bytes = std::vector<uint8_t>;

const uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const uint8_t BIT_DEPTH = 8;
const uint8_t COLOUR_TYPE_RGBA = 6;
const uint8_t NO_FILTER = 0;
// The block's length field has 16 bits; a longer block would lose its upper bits in the cast.
const std::size_t STORED_BLOCK_MAX = 65535; // bytes a stored deflate block can hold

// Most significant byte first, as PNG and the zlib trailer require: 258 is written as 0, 0, 1, 2.
void putBigEndian32(Bytes& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// Handles a byte per step through a table of 256 remainders, built on the first call. Starting
// with all bits set makes leading zero bytes count; empty input gives 0.
uint32_t crc32(const uint8_t* data, std::size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(const Bytes& data) {
    uint32_t a = 1, b = 0;
    for (const uint8_t byte : data) {
        // 65521 is the largest prime below 65536, so both sums fit in 16 bits and pack into one
        // word. A single byte 5 gives a = 6 and b = 6, hence 0x00060006.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// A chunk: its length, its type and data, and the CRC of type and data.
void putChunk(Bytes& file, const char* type, const Bytes& data) {
    putBigEndian32(file, static_cast<uint32_t>(data.size()));
    // Noted after the length, which the CRC leaves out. It is an index because the inserts may
    // move the buffer and would leave a pointer dangling.
    const std::size_t typeStart = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    putBigEndian32(file, crc32(file.data() + typeStart, file.size() - typeStart));
}

// The scan lines, each led by its filter byte.
Bytes scanLines(const RgbaPicture& picture) {
    // picture.bytes must hold at least height times this many bytes. A width of 16 gives 64, and
    // 65 with the filter byte.
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(picture.width);
    Bytes lines;
    for (int y = 0; y < picture.height; ++y) {
        lines.push_back(NO_FILTER);
        const auto row = picture.bytes.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        lines.insert(lines.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return lines;
}

// A zlib stream of stored blocks: header, blocks (each with its length and the length's complement,
// little-endian), and the Adler-32 of the data.
Bytes zlibStored(const Bytes& data) {
    Bytes stream = {0x78, 0x01};
    std::size_t at = 0;
    // Runs at least once, so that empty data still gets the final block a deflate stream must
    // have. 100000 bytes become blocks of 65535 and 34465.
    do {
        const std::size_t size = std::min(STORED_BLOCK_MAX, data.size() - at);
        const bool last = at + size == data.size();
        // The lowest bit marks the final block; the zero bits above it say the block is stored.
        stream.push_back(last ? 1 : 0);
        const uint16_t length = static_cast<uint16_t>(size);
        const uint16_t complement = static_cast<uint16_t>(~length);
        stream.insert(stream.end(),
                      {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                       static_cast<uint8_t>(complement), static_cast<uint8_t>(complement >> 8)});
        stream.insert(stream.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                      data.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < data.size());
    putBigEndian32(stream, adler32(data));
    return stream;
}

} // namespace

bool writePng(const std::string& path, const RgbaPicture& picture) {
    Bytes file(PNG_SIGNATURE, PNG_SIGNATURE + sizeof PNG_SIGNATURE);
    Bytes header;
    putBigEndian32(header, static_cast<uint32_t>(picture.width));
    putBigEndian32(header, static_cast<uint32_t>(picture.height));
    header.insert(header.end(),
                  {BIT_DEPTH, COLOUR_TYPE_RGBA, 0, 0, 0}); // deflate, adaptive filters, no interlace
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", zlibStored(scanLines(picture)));
    putChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // A failed open leaves the stream in its fail state, so an unusable path also ends as false
    // here.
    return static_cast<bool>(out);
}

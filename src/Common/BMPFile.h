#pragma once

#include <cstdint>
#include <string>

// The 14-byte file header of a Windows bitmap.
struct BMPHeader {
    uint8_t magic[2];
    uint32_t fileSize;     // bytes, as the file states it
    uint32_t reserved;     // the two reserved 16-bit words, read as one
    uint32_t pixMapOffset; // bytes from the start of the file to the first pixel row
};

// The 40-byte information header.
struct BMPInfo {
    uint32_t headerSize; // bytes
    int32_t width;       // pixels
    int32_t height;      // pixels; rows are stored bottom row first
    uint16_t nPlanes;
    uint16_t bitCount; // bits per pixel
    uint32_t compression;
    uint32_t pixMapSize; // bytes, as the file states it; the row length comes from width instead
    int32_t hRes;        // pixels per metre
    int32_t vRes;        // pixels per metre
    uint32_t nColors;
    uint32_t nImpColors;
};

// One loaded bitmap: its headers and its pixel rows in red-green-blue order.
struct BMPFile {
    BMPFile() : header(), info(), data(nullptr) {}
    ~BMPFile() { delete[] data; }
    BMPFile(const BMPFile&) = delete;
    BMPFile& operator=(const BMPFile&) = delete;

    BMPHeader header;
    BMPInfo info;
    unsigned char* data; // height rows of padded length, owned
};

// The largest side the reader accepts, in pixels: far above any texture the game draws, and it keeps
// the pixel buffer of a hostile header below a quarter of a gigabyte.
const int32_t BMP_MAX_SIDE = 8192;

// Bytes of the file header and the information header together: where a palette or the pixels begin.
const uint32_t BMP_HEADERS_SIZE = 54;

// Reads a 24-bit uncompressed bitmap and reports its header on standard output. Null when the path is
// not a regular file (a named pipe, a device or a folder is never opened) or cannot be opened, or when its
// header cannot describe a 24-bit uncompressed image that the file actually holds; then one line starting
// "ERROR:: loadBMPFile - " says why. The caller owns the result.
BMPFile* loadBMPFile(std::string filename);

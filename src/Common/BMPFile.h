#pragma once

#include <cstdint>
#include <string>

// The 14-byte file header of a Windows bitmap.
struct BMPHeader {
    uint8_t magic[2];
    uint32_t fileSize;
    uint32_t reserved;
    uint32_t pixMapOffset;
};

// The 40-byte information header.
struct BMPInfo {
    uint32_t headerSize;
    int32_t width;
    int32_t height; // rows are stored bottom row first
    uint16_t nPlanes;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t pixMapSize;
    int32_t hRes;
    int32_t vRes;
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

// Reads a 24-bit uncompressed bitmap; null when the file cannot be opened or read as one.
// The caller owns the result.
BMPFile* loadBMPFile(std::string filename);

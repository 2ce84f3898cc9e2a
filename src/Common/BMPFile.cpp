#include "Common/BMPFile.h"

#include <cerrno>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "Common/FileReason.h"

namespace {

const int BITS_PER_PIXEL = 24;
const int BYTES_PER_PIXEL = 3;

uint16_t readLittleEndian16(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t readLittleEndian32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

int32_t readLittleEndianSigned32(const unsigned char* bytes) {
    return static_cast<int32_t>(readLittleEndian32(bytes));
}

// Every field at its own offset and width, so the in-memory layout of the records plays no part.
void decodeHeaders(const unsigned char* bytes, BMPFile& file) {
    BMPHeader& header = file.header;
    header.magic[0] = bytes[0];
    header.magic[1] = bytes[1];
    header.fileSize = readLittleEndian32(bytes + 2);
    header.reserved = readLittleEndian32(bytes + 6);
    header.pixMapOffset = readLittleEndian32(bytes + 10);

    BMPInfo& info = file.info;
    info.headerSize = readLittleEndian32(bytes + 14);
    info.width = readLittleEndianSigned32(bytes + 18);
    info.height = readLittleEndianSigned32(bytes + 22);
    info.nPlanes = readLittleEndian16(bytes + 26);
    info.bitCount = readLittleEndian16(bytes + 28);
    info.compression = readLittleEndian32(bytes + 30);
    info.pixMapSize = readLittleEndian32(bytes + 34);
    info.hRes = readLittleEndianSigned32(bytes + 38);
    info.vRes = readLittleEndianSigned32(bytes + 42);
    info.nColors = readLittleEndian32(bytes + 46);
    info.nImpColors = readLittleEndian32(bytes + 50);
}

void printReport(const std::string& filename, const BMPFile& file) {
    std::cout << ">>LOADING BMP FILE\n";
    std::cout << "FILENAME   :: " << filename << '\n';
    std::cout << "FILESIZE   :: " << file.header.fileSize << '\n';
    std::cout << "MAPOFFSET  :: " << file.header.pixMapOffset << '\n';
    std::cout << "HEADERSIZE :: " << file.info.headerSize << '\n';
    std::cout << "WITDH      :: " << file.info.width << '\n';
    std::cout << "HEIGHT     :: " << file.info.height << '\n';
    std::cout << "PLANES     :: " << file.info.nPlanes << '\n';
    std::cout << "BPP        :: " << file.info.bitCount << '\n';
    std::cout << "COMPRESSION:: " << file.info.compression << '\n';
    std::cout << "PIXMAPSIZE :: " << file.info.pixMapSize << "\n\n";
}

void reportRejection(const std::string& filename, const std::string& reason) {
    std::cout << "ERROR:: loadBMPFile - " << filename << ' ' << reason << "!\n";
}

// A file that opens but cannot be read, such as one that shrinks while it is read.
void reportReadFailure(const std::string& filename) {
    std::cout << "ERROR:: loadBMPFile - reading " << filename << " fail!\n";
}

// A row holds width pixels and is padded to a multiple of four bytes. Computed in 64 bits so that no
// header, however hostile, can wrap the arithmetic.
uint64_t bytesPerRow(const BMPInfo& info) {
    const uint64_t pixelBytes = static_cast<uint64_t>(info.width) * info.bitCount / 8;
    return pixelBytes + (4 - pixelBytes % 4) % 4;
}

// Why the headers cannot describe a 24-bit uncompressed image held by a file of fileSize bytes;
// empty when they can. Decided before the pixel buffer is allocated.
std::string whyNotLoadable(const BMPFile& file, uint64_t fileSize) {
    const BMPInfo& info = file.info;
    std::ostringstream reason;
    if (info.width <= 0 || info.height <= 0)
        reason << "has width " << info.width << " and height " << info.height << ", both must be above zero";
    else if (info.width > BMP_MAX_SIDE || info.height > BMP_MAX_SIDE)
        reason << "has width " << info.width << " and height " << info.height << ", a side above "
               << BMP_MAX_SIDE << " is not loaded";
    else if (info.bitCount != BITS_PER_PIXEL)
        reason << "has " << info.bitCount << " bits per pixel, only " << BITS_PER_PIXEL << " are loaded";
    else if (info.compression != 0)
        reason << "is compressed (method " << info.compression << "), only uncompressed pixels are loaded";
    else if (file.header.pixMapOffset < BMP_HEADERS_SIZE)
        reason << "has its pixels at offset " << file.header.pixMapOffset << ", inside its "
               << BMP_HEADERS_SIZE << " header bytes";
    else {
        const uint64_t pixelBytes = bytesPerRow(info) * static_cast<uint64_t>(info.height);
        const uint64_t end = file.header.pixMapOffset + pixelBytes;
        if (end > fileSize)
            reason << "needs " << pixelBytes << " pixel bytes from offset " << file.header.pixMapOffset
                   << ", beyond its size of " << fileSize << " bytes";
    }
    return reason.str();
}

// Blue-green-red to red-green-blue, pixel by pixel within each row, so the padding at the end of a
// row is never mistaken for part of a pixel.
void swapRedAndBlue(BMPFile& file, uint64_t rowLength) {
    const uint64_t width = static_cast<uint64_t>(file.info.width);
    const uint64_t height = static_cast<uint64_t>(file.info.height);
    for (uint64_t row = 0; row < height; ++row) {
        unsigned char* pixel = file.data + row * rowLength;
        for (uint64_t column = 0; column < width; ++column, pixel += BYTES_PER_PIXEL) {
            const unsigned char temp = pixel[0];
            pixel[0] = pixel[2];
            pixel[2] = temp;
        }
    }
}

// The real size of the file, which the header's own fileSize field may misstate.
uint64_t streamSize(std::ifstream& stream) {
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    stream.seekg(0, std::ios::beg);
    return size > 0 ? static_cast<uint64_t>(size) : 0;
}

// The designed line, then the reason on a line of its own.
void reportOpenFailure(const std::string& filename, const std::string& reason) {
    std::cout << "ERROR:: loadBMPFile - opening " << filename << " fail!\n";
    std::cout << "REASON:: " << reason << '\n';
}

} // namespace

BMPFile* loadBMPFile(std::string filename) {
    const std::string notRegular = FileReason::whyNotARegularFile(filename);
    if (!notRegular.empty()) {
        reportOpenFailure(filename, notRegular);
        return nullptr;
    }
    errno = 0;
    std::ifstream bmpfile(filename, std::ios::in | std::ios::binary);
    if (!bmpfile.is_open()) {
        const int error = errno;
        reportOpenFailure(filename, error != 0 ? FileReason::ofError(error) : "it cannot be opened");
        return nullptr;
    }

    const uint64_t fileSize = streamSize(bmpfile);
    if (fileSize < BMP_HEADERS_SIZE) {
        std::ostringstream reason;
        reason << "is shorter than its " << BMP_HEADERS_SIZE << " header bytes (" << fileSize << " bytes)";
        reportRejection(filename, reason.str());
        return nullptr;
    }
    unsigned char headerBytes[BMP_HEADERS_SIZE];
    if (!bmpfile.read(reinterpret_cast<char*>(headerBytes), static_cast<std::streamsize>(BMP_HEADERS_SIZE))) {
        reportReadFailure(filename);
        return nullptr;
    }

    std::unique_ptr<BMPFile> file(new BMPFile());
    decodeHeaders(headerBytes, *file);
    printReport(filename, *file);

    const std::string reason = whyNotLoadable(*file, fileSize);
    if (!reason.empty()) {
        reportRejection(filename, reason);
        return nullptr;
    }

    const uint64_t rowLength = bytesPerRow(file->info);
    const uint64_t pixelBytes = rowLength * static_cast<uint64_t>(file->info.height);
    file->data = new unsigned char[pixelBytes];
    bmpfile.seekg(static_cast<std::streamoff>(file->header.pixMapOffset), std::ios::beg);
    if (!bmpfile.read(reinterpret_cast<char*>(file->data), static_cast<std::streamsize>(pixelBytes))) {
        // The size was checked above; only a file that shrank meanwhile or a failing disk ends here.
        reportReadFailure(filename);
        return nullptr;
    }
    swapRedAndBlue(*file, rowLength);
    return file.release();
}

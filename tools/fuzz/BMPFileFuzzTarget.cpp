// libFuzzer target for the bitmap reader. The reader takes a path, so each input is written to one
// scratch file and loaded from there. Beyond the sanitizers' own checks it holds the reader to what its
// callers rely on: null comes with exactly one "ERROR:: loadBMPFile - " line; a bitmap comes with none,
// with a header the texture upload can take, and with a pixel buffer that is read here from its first
// byte to its last, so AddressSanitizer sees any buffer shorter than its rows.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Common/BMPFile.h"

namespace {

std::string scratchFile;
// The reader's report goes here instead of flooding the fuzzer's output; on the heap, so that no
// static destructor can leave std::cout writing into a destroyed buffer at exit.
std::ostringstream* console = nullptr;

void require(bool holds, const char* rule) {
    if (holds)
        return;
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
}

void removeScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(scratchFile, ignored);
}

std::size_t countErrorLines(const std::string& text) {
    const std::string errorStart = "ERROR:: loadBMPFile - ";
    std::size_t count = 0;
    for (std::size_t at = text.find(errorStart); at != std::string::npos; at = text.find(errorStart, at + 1))
        ++count;
    return count;
}

void checkLoadedBitmap(const BMPFile& bitmap, const uint8_t* input, std::size_t size) {
    const BMPInfo& info = bitmap.info;
    require(info.width > 0 && info.width <= BMP_MAX_SIDE, "width in 1..8192");
    require(info.height > 0 && info.height <= BMP_MAX_SIDE, "height in 1..8192");
    require(info.bitCount == 24 && info.compression == 0, "24-bit uncompressed");
    require(bitmap.data != nullptr, "pixels present");

    const uint64_t rowLength = (3 * static_cast<uint64_t>(info.width) + 3) / 4 * 4;
    const uint64_t pixelBytes = rowLength * static_cast<uint64_t>(info.height);
    const uint64_t offset = bitmap.header.pixMapOffset;
    require(offset + pixelBytes <= size, "pixels lie inside the file");

    unsigned checksum = 0;
    for (uint64_t i = 0; i < pixelBytes; ++i)
        checksum += bitmap.data[i];
    volatile unsigned keep = checksum;
    (void)keep;

    require(bitmap.data[0] == input[offset + 2] && bitmap.data[2] == input[offset],
            "first pixel turned to RGB");
    const uint64_t lastPixel = (static_cast<uint64_t>(info.height) - 1) * rowLength + 3 * (info.width - 1);
    require(bitmap.data[lastPixel] == input[offset + lastPixel + 2], "last pixel turned to RGB");
    if (rowLength > 3 * static_cast<uint64_t>(info.width))
        require(bitmap.data[rowLength - 1] == input[offset + rowLength - 1], "padding untouched");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* shm = "/dev/shm";
    const std::string folder =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = folder + "/brellix-fuzz-bmp-XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    require(descriptor >= 0, "scratch file created");
    close(descriptor);
    scratchFile = pattern;
    std::atexit(removeScratchFile);
    console = new std::ostringstream;
    std::cout.rdbuf(console->rdbuf());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, std::size_t size) {
    {
        std::ofstream out(scratchFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(input), static_cast<std::streamsize>(size));
    }
    console->str("");
    console->clear();

    BMPFile* bitmap = loadBMPFile(scratchFile);
    const std::size_t errorLines = countErrorLines(console->str());
    if (bitmap == nullptr) {
        require(errorLines == 1, "a rejection prints exactly one error line");
        return 0;
    }
    require(errorLines == 0, "a loaded bitmap prints no error line");
    checkLoadedBitmap(*bitmap, input, size);
    delete bitmap;
    return 0;
}

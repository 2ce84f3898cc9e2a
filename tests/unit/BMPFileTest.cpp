/*
 * Feeds loadBMPFile bitmaps built byte by byte, and paths that lead to no readable file, and
 * compares both the loaded bytes and the console text. The helpers first build a correct file in
 * memory, then change one field or cut it short, so that a case differs from a good file in a
 * known way. Each test writes into its own scratch directory and captures the console before it
 * calls the loader. Two tables hold the cases, one for file contents and one for kinds of path,
 * and the single tests cover the exact report, the stored headers and links. A rejection shows as
 * a null result together with its error text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/BMPFile.h"
#include "support/CoutCapture.h"
#include "support/TestFiles.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the low size bytes of value, lowest first, over bytes that must already exist: 1000 in
// four bytes becomes E8 03 00 00.
void putField(Bytes& bytes, std::size_t offset, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

// The 54 header bytes of a 24-bit uncompressed bitmap with its pixels right after them, honestly
// stating its sizes for pixelBytes bytes of pixel rows.
Bytes headers(int32_t width, int32_t height, uint32_t pixelBytes) {
    // Fields not set below stay zero, among them the compression method at offset 30, where zero
    // means uncompressed.
    Bytes bytes(BMP_HEADERS_SIZE, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    putField(bytes, 2, BMP_HEADERS_SIZE + pixelBytes, 4);
    putField(bytes, 10, BMP_HEADERS_SIZE, 4);
    // The info header's own size: with the 14 bytes of the file header before it, it makes up the
    // 54.
    putField(bytes, 14, 40, 4);
    // The cast keeps the bit pattern of a negative side, so -4 is stored as FC FF FF FF and reads
    // back as -4 when taken as signed.
    putField(bytes, 18, static_cast<uint32_t>(width), 4);
    putField(bytes, 22, static_cast<uint32_t>(height), 4);
    putField(bytes, 26, 1, 2);
    putField(bytes, 28, 24, 2);
    putField(bytes, 34, pixelBytes, 4);
    return bytes;
}

// The pixels must already include the padding of each row; nothing is added here, and the stated
// sizes follow from what is passed, even when it doesn't fit the width and height.
Bytes bitmap(int32_t width, int32_t height, const Bytes& pixels) {
    Bytes bytes = headers(width, height, static_cast<uint32_t>(pixels.size()));
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

// Takes its bytes by value, so a shared bitmap such as FOUR_BY_ONE stays unchanged for the other
// cases.
Bytes withField(Bytes bytes, std::size_t offset, uint32_t value, int size) {
    putField(bytes, offset, value, size);
    return bytes;
}

// The count must not exceed the size of the bytes, as the end iterator is not checked.
Bytes firstBytes(const Bytes& bytes, std::size_t count) {
    return Bytes(bytes.begin(), bytes.begin() + count);
}

// Neighbouring bytes always differ, so a swapped or shifted byte shows up. The values wrap: 255 is
// followed by 0.
Bytes counting(int count, int first = 1) {
    Bytes bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<unsigned char>((first + i) % 256));
    return bytes;
}

// Header field offsets.
const std::size_t PIXEL_OFFSET = 10, BIT_COUNT = 28, COMPRESSION = 30, FILE_SIZE = 2, PIXMAP_SIZE = 34;

// 4 by 1: twelve pixel bytes, no padding.
const Bytes FOUR_BY_ONE = bitmap(4, 1, counting(12));

// 3 by 2: nine pixel bytes and three padding bytes in each row.
const Bytes THREE_BY_TWO_PIXELS = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0xA1, 0xA2, 0xA3,
                                   11, 12, 13, 14, 15, 16, 17, 18, 19, 0xB1, 0xB2, 0xB3};
// Only the three bytes of each pixel change places. The padding has values of its own, so a swap
// that ran on through the row without skipping it would be seen.
const Bytes THREE_BY_TWO_SWAPPED = {3,  2,  1,  6,  5,  4,  9,  8,  7,  0xA1, 0xA2, 0xA3,
                                    13, 12, 11, 16, 15, 14, 19, 18, 17, 0xB1, 0xB2, 0xB3};

// A 1 by 1 bitmap with a four-colour palette between the headers and its pixel.
Bytes withPalette() {
    Bytes bytes = headers(1, 1, 4);
    // The pixel now starts at 54 + 16 = 70. A loader that assumed 54 would return palette bytes,
    // 0xEE, and not the pixel.
    putField(bytes, PIXEL_OFFSET, BMP_HEADERS_SIZE + 16, 4);
    const Bytes palette(16, 0xEE);
    bytes.insert(bytes.end(), palette.begin(), palette.end());
    const Bytes pixel = {0x10, 0x20, 0x30, 0x00};
    bytes.insert(bytes.end(), pixel.begin(), pixel.end());
    return bytes;
}

// At the largest side accepted, 8192, the row is 24576 bytes long, a multiple of four, so it needs
// no padding.
Bytes widestRowPixels() {
    return counting(3 * BMP_MAX_SIDE);
}

Bytes widestRowSwapped() {
    Bytes bytes = widestRowPixels();
    // The length is a multiple of three, so i + 2 stays inside the row.
    for (std::size_t i = 0; i < bytes.size(); i += 3)
        std::swap(bytes[i], bytes[i + 2]);
    return bytes;
}

// One file and its expected outcome. The rejection decides which half of the test runs, so pixels
// matter only while it is empty.
struct BitmapCase {
    std::string name;
    Bytes file;
    std::string rejection; // what the error line says after the path; empty when the file loads
    Bytes pixels;          // the loaded rows, when the file loads
};

// GoogleTest finds this overload by the argument's type and prints the case's name where it would
// otherwise dump the object's bytes.
void PrintTo(const BitmapCase& c, std::ostream* out) {
    *out << c.name;
}

// Must stand below the bitmaps it copies, since globals in one source file are initialised in the
// order they are defined. Some files break two rules, and the expected line fixes which is
// reported: 8193 by 1 has no pixel bytes at all, yet the side is named. Needed bytes count padded
// rows: 3 by 2 takes 9 bytes padded to 12, twice, so 24. Cut after 21 of them, the file has 75
// bytes and lacks only its last padding, and is still refused.
const std::vector<BitmapCase> bitmapCases = {
    {"Empty", {}, "is shorter than its 54 header bytes (0 bytes)!", {}},
    {"ShorterThanHeaders",
     firstBytes(FOUR_BY_ONE, 53),
     "is shorter than its 54 header bytes (53 bytes)!",
     {}},
    {"ZeroWidth", bitmap(0, 1, {}), "has width 0 and height 1, both must be above zero!", {}},
    {"ZeroHeight", bitmap(4, 0, {}), "has width 4 and height 0, both must be above zero!", {}},
    {"NegativeWidth", bitmap(-4, 1, counting(12)), "has width -4 and height 1, both must be above zero!", {}},
    {"TopDownNegativeHeight",
     bitmap(4, -1, counting(12)),
     "has width 4 and height -1, both must be above zero!",
     {}},
    {"WidthAbove8192",
     bitmap(8193, 1, {}),
     "has width 8193 and height 1, a side above 8192 is not loaded!",
     {}},
    {"HeightAbove8192",
     bitmap(1, 8193, {}),
     "has width 1 and height 8193, a side above 8192 is not loaded!",
     {}},
    {"ThirtyTwoBitsPerPixel",
     withField(FOUR_BY_ONE, BIT_COUNT, 32, 2),
     "has 32 bits per pixel, only 24 are loaded!",
     {}},
    {"EightBitsPerPixel",
     withField(FOUR_BY_ONE, BIT_COUNT, 8, 2),
     "has 8 bits per pixel, only 24 are loaded!",
     {}},
    {"RunLengthCompressed",
     withField(FOUR_BY_ONE, COMPRESSION, 1, 4),
     "is compressed (method 1), only uncompressed pixels are loaded!",
     {}},
    {"PixelsInsideTheHeaders",
     withField(FOUR_BY_ONE, PIXEL_OFFSET, 14, 4),
     "has its pixels at offset 14, inside its 54 header bytes!",
     {}},
    {"PixelOffsetBeyondTheFile",
     withField(FOUR_BY_ONE, PIXEL_OFFSET, 1000, 4),
     "needs 12 pixel bytes from offset 1000, beyond its size of 66 bytes!",
     {}},
    // Added in 32 bits, this offset and the row would wrap round to a small number and pass.
    {"PixelOffsetWrappingThirtyTwoBits",
     withField(FOUR_BY_ONE, PIXEL_OFFSET, 0xFFFFFFF8u, 4),
     "needs 12 pixel bytes from offset 4294967288, beyond its size of 66 bytes!",
     {}},
    {"RowsBeyondTheFile",
     headers(BMP_MAX_SIDE, BMP_MAX_SIDE, 0),
     "needs 201326592 pixel bytes from offset 54, beyond its size of 54 bytes!",
     {}},
    {"TruncatedPixelBlock",
     firstBytes(bitmap(3, 2, THREE_BY_TWO_PIXELS), 54 + 17),
     "needs 24 pixel bytes from offset 54, beyond its size of 71 bytes!",
     {}},
    {"LastRowWithoutItsPadding",
     firstBytes(bitmap(3, 2, THREE_BY_TWO_PIXELS), 54 + 21),
     "needs 24 pixel bytes from offset 54, beyond its size of 75 bytes!",
     {}},
    {"FourByOneWithoutPadding", FOUR_BY_ONE, "", {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
    {"ThreeByTwoWithPadding", bitmap(3, 2, THREE_BY_TWO_PIXELS), "", THREE_BY_TWO_SWAPPED},
    {"PaletteBeforeThePixels", withPalette(), "", {0x30, 0x20, 0x10, 0x00}},
    {"StatedSizesAreNotTrusted",
     withField(withField(FOUR_BY_ONE, FILE_SIZE, 7, 4), PIXMAP_SIZE, 0, 4),
     "",
     {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
    {"BytesAfterThePixelsAreIgnored",
     [] {
         // Three bytes more than the 66 that the headers and the row take up; the lambda is called
         // on the spot to give the case its file.
         Bytes bytes = FOUR_BY_ONE;
         bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF});
         return bytes;
     }(),
     "",
     {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
    {"WidestRowAccepted", bitmap(BMP_MAX_SIDE, 1, widestRowPixels()), "", widestRowSwapped()},
};

class BitmapFileTable : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapFileTable, LoadsExactBytesOrRejectsWithOneErrorLine) {
    const BitmapCase& c = GetParam();
    const ScratchDir dir;
    const std::string path = dir.write(c.name + ".bmp", c.file);

    CoutCapture console;
    const std::unique_ptr<BMPFile> loaded(loadBMPFile(path));
    // Copied before the checks, so that they all look at the same output and can show it on
    // failure.
    const std::string text = console.text();

    const std::string errorStart = "ERROR:: loadBMPFile - ";
    std::size_t errorLines = 0;
    // Searching on from at + 1 finds each later occurrence, so a second error line would be
    // counted.
    for (std::size_t at = text.find(errorStart); at != std::string::npos; at = text.find(errorStart, at + 1))
        ++errorLines;

    if (!c.rejection.empty()) {
        EXPECT_EQ(loaded, nullptr);
        EXPECT_EQ(errorLines, 1u) << text;
        // Only the end of the output is compared, because the loader may print its report of the
        // header before the error line.
        const std::string line = errorStart + path + " " + c.rejection + "\n";
        // Without this stop, a shorter text would make the subtraction below wrap round to a huge
        // position, and substr would throw.
        ASSERT_GE(text.size(), line.size()) << text;
        EXPECT_EQ(text.substr(text.size() - line.size()), line);
        return;
    }
    ASSERT_NE(loaded, nullptr) << text;
    EXPECT_EQ(errorLines, 0u) << text;
    // Reads as many bytes as the case expects, which the loaded buffer must hold; the null check
    // above has to come first.
    const Bytes data(loaded->data, loaded->data + c.pixels.size());
    EXPECT_EQ(data, c.pixels);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(MalformedAndTricky, BitmapFileTable, ::testing::ValuesIn(bitmapCases),
                         [](const ::testing::TestParamInfo<BitmapCase>& info) { return info.param.name; });

std::string openingFailure(const std::string& path, const std::string& reason) {
    return "ERROR:: loadBMPFile - opening " + path + " fail!\nREASON:: " + reason + "\n";
}

// The whole output is compared, so this also shows that no header report is printed for a file
// that was never opened.
TEST(BMPFile, MissingFilePrintsTheOpeningErrorLineAndWhy) {
    const ScratchDir dir;
    const std::string path = dir.path() + "/absent.bmp";
    CoutCapture console;
    EXPECT_EQ(loadBMPFile(path), nullptr);
    EXPECT_EQ(console.text(), openingFailure(path, "no such file"));
}

// What stands at a texture path when it is not a regular file, or what keeps the path from reaching
// one: each is refused before it is opened, with the designed line of a file that cannot be opened and
// the reason on a line of its own. A named pipe that were opened would wait for a writer for ever.
struct NotARegularFile {
    std::string name;
    // Sets up the obstacle inside the scratch directory, which must outlive the load, as its
    // destructor removes what was made.
    std::function<std::string(const ScratchDir&)> make; // returns the path
    std::string reason;
};

void PrintTo(const NotARegularFile& c, std::ostream* out) {
    *out << c.name;
}

std::string makeFifo(const ScratchDir& dir) {
    const std::string path = dir.path() + "/cloth.bmp";
    // Stops the test here if the pipe cannot be made; otherwise the loader would meet a missing
    // file and fail for another reason.
    if (mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make a named pipe at " + path);
    return path;
}

std::string makeFolder(const ScratchDir& dir) {
    const std::string path = dir.path() + "/cloth.bmp";
    std::filesystem::create_directory(path);
    return path;
}

std::string makeLinkToDevice(const ScratchDir& dir) {
    const std::string path = dir.path() + "/cloth.bmp";
    // The link itself is in the scratch directory, so clearing up removes the link and leaves the
    // device alone.
    std::filesystem::create_symlink("/dev/zero", path);
    return path;
}

std::string makeDanglingLink(const ScratchDir& dir) {
    const std::string path = dir.path() + "/cloth.bmp";
    // A symbolic link can be made without its target; absent.bmp is never created.
    std::filesystem::create_symlink(dir.path() + "/absent.bmp", path);
    return path;
}

std::string makeLinkLoop(const ScratchDir& dir) {
    const std::string path = dir.path() + "/cloth.bmp";
    // The two links name each other, cloth.bmp to round.bmp and back, so following the path never
    // reaches a file.
    std::filesystem::create_symlink(dir.path() + "/round.bmp", path);
    std::filesystem::create_symlink(path, dir.path() + "/round.bmp");
    return path;
}

std::string makeFileAsFolder(const ScratchDir& dir) {
    // Data is a regular file used as if it were a directory, so the lookup fails before it gets to
    // cloth.bmp.
    return dir.write("Data", {'B', 'M'}) + "/cloth.bmp";
}

std::string makeTooLongPath(const ScratchDir& dir) {
    // A single name of 5004 characters, beyond the 255 bytes that common file systems allow;
    // nothing is created on disk.
    return dir.path() + "/" + std::string(5000, 'a') + ".bmp";
}

const std::vector<NotARegularFile> notRegularFiles = {
    {"NamedPipe", makeFifo, "a named pipe, not a file"},
    {"Folder", makeFolder, "a folder, not a file"},
    {"Device", [](const ScratchDir&) { return std::string("/dev/zero"); }, "a device, not a file"},
    {"LinkToDevice", makeLinkToDevice, "a device, not a file"},
    {"DanglingLink", makeDanglingLink, "a symbolic link to nothing"},
    {"LinkLoop", makeLinkLoop, "the path runs into a loop of symbolic links"},
    {"FileForAFolder", makeFileAsFolder, "a part of the path is not a folder"},
    {"PathTooLong", makeTooLongPath, "the path is too long"},
};

class NotARegularFileTable : public ::testing::TestWithParam<NotARegularFile> {};

// Comparing the whole text proves the reason given as well as the refusal, and that nothing else
// is printed.
TEST_P(NotARegularFileTable, IsRefusedWithTheOpeningErrorLineAndItsReason) {
    const ScratchDir dir;
    const std::string path = GetParam().make(dir);
    CoutCapture console;
    EXPECT_EQ(loadBMPFile(path), nullptr);
    EXPECT_EQ(console.text(), openingFailure(path, GetParam().reason));
}

// A file the player may not read. Root reads every file whatever its mode, so there the file loads.
TEST(BMPFile, UnreadableFileSaysThatPermissionIsMissing) {
    const ScratchDir dir;
    const std::string path = dir.write("cloth.bmp", FOUR_BY_ONE);
    // Takes away every permission of the file but none of the directory's, so the scratch
    // directory can still delete it.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    std::unique_ptr<BMPFile> loaded;
    std::string text;
    {
        // The capture ends with this block, so the text is taken out inside it and the note for
        // root below reaches the real console.
        const CoutCapture console;
        loaded.reset(loadBMPFile(path));
        text = console.text();
    }
    // The effective user decides what may be read, so it is the one asked for here.
    if (geteuid() == 0) {
        std::cout << "running as root, which may read any file: the refusal cannot be seen here\n";
        EXPECT_NE(loaded, nullptr);
        return;
    }
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(text, openingFailure(path, "no permission to read it or to reach its folder"));
}

INSTANTIATE_TEST_SUITE_P(TexturePaths, NotARegularFileTable, ::testing::ValuesIn(notRegularFiles),
                         [](const ::testing::TestParamInfo<NotARegularFile>& info) {
                             return info.param.name;
                         });

// Shows that refusing links to devices or to nothing does not refuse links as such: one that ends
// at a regular file loads.
TEST(BMPFile, LinkToABitmapLoads) {
    const ScratchDir dir;
    const std::string target = dir.write("real.bmp", FOUR_BY_ONE);
    const std::string link = dir.path() + "/cloth.bmp";
    std::filesystem::create_symlink(target, link);
    CoutCapture console;
    const std::unique_ptr<BMPFile> loaded(loadBMPFile(link));
    ASSERT_NE(loaded, nullptr) << console.text();
    // The first pixel is stored as 1, 2, 3 and comes back as 3, 2, 1.
    EXPECT_EQ(loaded->data[0], 3);
}

TEST(BMPFile, ReportsEveryHeaderFieldWithItsElevenCharacterLabel) {
    const ScratchDir dir;
    // 256 pixels take 768 bytes, so rows need no padding and the pixels come to 768 * 256 = 196608
    // bytes; with the 54 header bytes the file has 196662.
    const std::string path = dir.write("big.bmp", bitmap(256, 256, counting(196608)));
    CoutCapture console;
    const std::unique_ptr<BMPFile> loaded(loadBMPFile(path));
    ASSERT_NE(loaded, nullptr);
    // An exact match, so the labels, their spacing, the order of the lines and the empty line at
    // the end are all fixed by this test.
    EXPECT_EQ(console.text(), ">>LOADING BMP FILE\n"
                              "FILENAME   :: " +
                                  path +
                                  "\n"
                                  "FILESIZE   :: 196662\n"
                                  "MAPOFFSET  :: 54\n"
                                  "HEADERSIZE :: 40\n"
                                  "WITDH      :: 256\n"
                                  "HEIGHT     :: 256\n"
                                  "PLANES     :: 1\n"
                                  "BPP        :: 24\n"
                                  "COMPRESSION:: 0\n"
                                  "PIXMAPSIZE :: 196608\n\n");
}

TEST(BMPFile, KeepsTheRowsBottomFirstAndTheHeadersAsRead) {
    const ScratchDir dir;
    Bytes file = bitmap(256, 256, counting(196608));
    // Stored as FB FF FF FF; only a signed field gives -5 back.
    putField(file, 38, static_cast<uint32_t>(-5), 4); // hRes, signed
    putField(file, 46, 7, 4);                         // nColors
    const std::string path = dir.write("big.bmp", file);
    CoutCapture console;
    const std::unique_ptr<BMPFile> loaded(loadBMPFile(path));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->header.magic[0], 'B');
    EXPECT_EQ(loaded->header.magic[1], 'M');
    EXPECT_EQ(loaded->info.width, 256);
    EXPECT_EQ(loaded->info.height, 256);
    EXPECT_EQ(loaded->info.hRes, -5);
    EXPECT_EQ(loaded->info.nColors, 7u);
    // The last pixel of the top row is the last triple of the buffer, red and blue exchanged.
    const std::size_t last = 196608 - 3;
    // Offset 196605 in the pixels holds 254, 255, 0, as the counting bytes wrap, and must come
    // back as 0, 255, 254.
    EXPECT_EQ(loaded->data[last], file[54 + last + 2]);
    EXPECT_EQ(loaded->data[last + 1], file[54 + last + 1]);
    EXPECT_EQ(loaded->data[last + 2], file[54 + last]);
    // The buffer starts with the first row of the file, the bottom one; had the rows been turned
    // over, the top row's first pixel would be here.
    EXPECT_EQ(loaded->data[0], 3);
}

// The table above checks only how the output ends; here the full text shows that a header with a
// bad side is still reported, field by field, before the line that rejects it. With no pixel rows
// the file is just its 54 header bytes.
TEST(BMPFile, RejectedHeaderIsReportedBeforeItsErrorLine) {
    const ScratchDir dir;
    const std::string path = dir.write("flat.bmp", bitmap(4, 0, {}));
    CoutCapture console;
    EXPECT_EQ(loadBMPFile(path), nullptr);
    EXPECT_EQ(console.text(), ">>LOADING BMP FILE\n"
                              "FILENAME   :: " +
                                  path +
                                  "\n"
                                  "FILESIZE   :: 54\n"
                                  "MAPOFFSET  :: 54\n"
                                  "HEADERSIZE :: 40\n"
                                  "WITDH      :: 4\n"
                                  "HEIGHT     :: 0\n"
                                  "PLANES     :: 1\n"
                                  "BPP        :: 24\n"
                                  "COMPRESSION:: 0\n"
                                  "PIXMAPSIZE :: 0\n\n"
                                  "ERROR:: loadBMPFile - " +
                                  path + " has width 4 and height 0, both must be above zero!\n");
}

} // namespace

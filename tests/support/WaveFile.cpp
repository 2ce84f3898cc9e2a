/*
 * Loads a 16-bit WAVE file and finds where its sounds start and how loud they get. The reader
 * walks the chunks, taking the layout from "fmt " and the first channel's samples from "data",
 * which counts only once the layout is known. The two measurements then work on those samples,
 * using the rate to turn seconds into frames.
 */
#include "support/WaveFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {
std::uint32_t littleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    // The last byte is the most significant and goes in first: 0x34 0x12 gives 0x1234.
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}
} // namespace

WaveFile WaveFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    WaveFile wave;
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return wave;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<long>(at),
                             bytes.begin() + static_cast<long>(at) + 4);
        // A chunk that states more bytes than remain is cut at the end of the file, which keeps
        // the reads below inside the buffer.
        const std::size_t size = std::min<std::size_t>(littleEndian(bytes, at + 4, 4), bytes.size() - at - 8);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16) {
            wave.channels = static_cast<int>(littleEndian(bytes, body + 2, 2));
            wave.rate = static_cast<int>(littleEndian(bytes, body + 4, 4));
            bits = static_cast<int>(littleEndian(bytes, body + 14, 2));
        } else if (id == "data" && bits == 16 && wave.channels > 0) {
            const std::size_t frameBytes = 2 * static_cast<std::size_t>(wave.channels);
            for (std::size_t frame = body; frame + frameBytes <= body + size; frame += frameBytes)
                wave.left.push_back(static_cast<std::int16_t>(littleEndian(bytes, frame, 2)));
        }
        // Chunks are padded to an even length: a body of 5 bytes is followed by one byte to skip.
        at = body + size + (size & 1);
    }
    if (bits != 16)
        wave.rate = 0;
    return wave;
}

std::vector<std::size_t> WaveFile::onsets(int threshold, double quietSeconds) const {
    const std::size_t quietFrames = static_cast<std::size_t>(quietSeconds * rate);
    std::vector<std::size_t> found;
    std::size_t quiet = quietFrames; // the start of the file counts as quiet
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (std::abs(left[i]) <= threshold) {
            ++quiet;
            continue;
        }
        if (quiet >= quietFrames)
            found.push_back(i);
        // A loud sample restarts the count, so brief dips inside a sound start no new one: at
        // 44100 frames a second, 0.05 seconds asks for 2205 quiet frames in a row.
        quiet = 0;
    }
    return found;
}

int WaveFile::peak(std::size_t from, double seconds) const {
    // A start past the last sample leaves nothing to scan, and the peak is then 0.
    const std::size_t to = std::min(left.size(), from + static_cast<std::size_t>(seconds * rate));
    int loudest = 0;
    for (std::size_t i = from; i < to; ++i)
        loudest = std::max(loudest, std::abs(static_cast<int>(left[i])));
    return loudest;
}

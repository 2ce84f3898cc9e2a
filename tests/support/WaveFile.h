#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What OpenAL Soft's file-writing backend wrote: a RIFF WAVE file of 16-bit samples (its format tag
// is WAVE_FORMAT_EXTENSIBLE, so the chunks are read here by hand).
struct WaveFile {
    // Louder than the mixer's rounding, far below any sound the game plays at a tenth of its loudness.
    static const int SILENCE = 8;

    int channels = 0;
    int rate = 0;                   // frames a second
    std::vector<std::int16_t> left; // the first channel's samples

    // Empty (rate 0) when the file is missing or not a 16-bit WAVE file.
    static WaveFile read(const std::string& path);

    double secondsAt(std::size_t frame) const { return static_cast<double>(frame) / rate; }
    // The frames at which a sound starts: the first frame louder than threshold after at least
    // quietSeconds below it (or at the start of the file).
    std::vector<std::size_t> onsets(int threshold, double quietSeconds) const;
    // The loudest sample from frame `from` for `seconds`.
    int peak(std::size_t from, double seconds) const;
};

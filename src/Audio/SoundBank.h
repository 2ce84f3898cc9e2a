#pragma once

#include <cstdint>
#include <vector>

// The game's four sounds, made by its own code when the game starts: each is a few decaying tones
// and a burst of noise, shaped after the real sound.
class SoundBank {
public:
    enum class Sound { BALL, CUSHION, POCKET, CUE };
    static const int SOUND_COUNT = 4;
    static constexpr int SAMPLE_RATE = 44100; // samples a second
    // The loudest sample of every sound, of the 32767 that 16 bits allow: room for a few sounds at once.
    static constexpr double PEAK = 0.5;

    // The sound's samples at full loudness: mono, 16 bits, SAMPLE_RATE a second.
    static std::vector<std::int16_t> synthesize(Sound sound);
};

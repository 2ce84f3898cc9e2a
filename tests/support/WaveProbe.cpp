// For the end-to-end tests: what a wave file written by OpenAL Soft holds, as one line
// "frames F peak P sounds S" (S: the sounds that start after a twentieth of a second of quiet).
#include <iostream>

#include "support/WaveFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: brellix_wave_probe FILE.wav\n";
        return 2;
    }
    const WaveFile wave = WaveFile::read(argv[1]);
    if (wave.rate == 0) {
        std::cerr << "not a 16-bit wave file: " << argv[1] << '\n';
        return 1;
    }
    std::cout << "frames " << wave.left.size() << " peak " << wave.peak(0, wave.secondsAt(wave.left.size()))
              << " sounds " << wave.onsets(WaveFile::SILENCE, 0.05).size() << '\n';
    return 0;
}

/*
 * Turns raw 64-bit engine draws into uniform and Gaussian numbers and mixes seeds. Gaussians are
 * made in pairs, so how many draws a call takes depends on the calls before it.
 */
#include "Opponent/SeededRandom.h"

#include <cmath>

#include "Common/Constants.h"

SeededRandom::SeededRandom(std::uint64_t seed) : engine(seed), hasSpare(false), spare(0) {}

double SeededRandom::uniform() {
    return static_cast<double>(engine() >> 11) * (1.0 / 9007199254740992.0);
}

double SeededRandom::gaussian() {
    if (hasSpare) {
        hasSpare = false;
        return spare;
    }
    // 1 - uniform() lies in (0, 1], so the logarithm is finite.
    const double radius = std::sqrt(-2 * std::log(1 - uniform()));
    const double angle = 2 * PI * uniform();
    spare = radius * std::sin(angle);
    hasSpare = true;
    return radius * std::cos(angle);
}

std::uint64_t SeededRandom::mix(std::uint64_t a, std::uint64_t b) {
    // The + 1 keeps mix(0, 0) from starting at 0, which the shifts and products below would return
    // unchanged.
    std::uint64_t z = a + 0x9e3779b97f4a7c15ULL * (b + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

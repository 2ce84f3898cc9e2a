/*
 * Mixes seeds with wrapping 64-bit arithmetic and scales engine draws into fractions.
 */
#include "Common/RandomBits.h"

std::uint64_t RandomBits::mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t z = a + 0x9e3779b97f4a7c15ULL * (b + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double RandomBits::uniform(std::mt19937_64& engine) {
    // A double holds 53 bits exactly, so rounding never yields 1.
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

#pragma once

#include <cstdint>
#include <random>

// The two steps every seeded draw of the game is made of, the same on every machine and library:
// mixing numbers into a seed, and a uniform number from the standard engine, whose sequence the C++
// standard fixes (the library's own distributions may differ from one library to another).
class RandomBits {
public:
    // A new seed from two numbers, well mixed (the SplitMix64 finaliser of a + golden ratio * (b + 1)),
    // so that seeds that differ in one bit give unrelated sequences.
    static std::uint64_t mix(std::uint64_t a, std::uint64_t b);
    // Uniform in [0, 1), from the top 53 bits of one draw.
    static double uniform(std::mt19937_64& engine);
};

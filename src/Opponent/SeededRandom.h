#pragma once

#include <cstdint>
#include <random>

// Random numbers that come out the same on every machine and library for the same seed: the
// engine is std::mt19937_64, whose sequence the C++ standard fixes, and the uniform and Gaussian
// numbers are made from it here (the library's distributions may differ from one library to another).
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed);

    // Uniform in [0, 1), from the top 53 bits of one draw (RandomBits::uniform).
    double uniform();
    // Standard normal (mean 0, deviation 1), by the Box-Muller transform.
    double gaussian();

    // A new seed from two numbers, well mixed (RandomBits::mix), so that seeds that differ in one bit
    // give unrelated sequences.
    static std::uint64_t mix(std::uint64_t a, std::uint64_t b);

private:
    std::mt19937_64 engine;
    bool hasSpare;
    double spare; // the second number of the last Box-Muller pair
};

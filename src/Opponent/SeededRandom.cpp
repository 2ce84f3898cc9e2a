/*
 * Draws uniform and Gaussian numbers from one seeded engine, so the order in which uniform() and
 * gaussian() are called decides which numbers each gets.
 */
#include "Opponent/SeededRandom.h"

#include <cmath>

#include "Common/Constants.h"
#include "Common/RandomBits.h"

SeededRandom::SeededRandom(std::uint64_t seed) : engine(seed), hasSpare(false), spare(0) {}

double SeededRandom::uniform() {
    return RandomBits::uniform(engine);
}

double SeededRandom::gaussian() {
    // Each pair costs two uniform draws, and the call that returns the spare leaves the engine
    // untouched.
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
    return RandomBits::mix(a, b);
}

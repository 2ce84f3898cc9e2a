/*
 * Builds repeatable noise in layers: integers are hashed to a unit value, lattice corners take
 * such values and are blended smoothly, and octaves of that lattice are summed. No state is kept
 * between calls, so the arguments alone decide the result.
 */
#include "Noise.h"

#include <cmath>

namespace {

// A well-mixed 32-bit integer hash (two multiply-xorshift rounds).
uint32_t mixBits(uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

float smoothStep(float t) {
    return t * t * (3 - 2 * t);
}

int wrap(int index, int period) {
    // The second modulo handles negative indices: -1 with period 8 gives -1, then 7.
    return ((index % period) + period) % period;
}

} // namespace

float hashToUnit(uint32_t x, uint32_t y, uint32_t seed) {
    const uint32_t hash = mixBits(x ^ mixBits(y ^ mixBits(seed)));
    // Keeps the top 24 bits, which a float holds exactly, so the largest result stays below 1.
    return static_cast<float>(hash >> 8) / 16777216.0f;
}

float latticeNoise(float u, float v, int cellsU, int cellsV, uint32_t seed) {
    const float cellU = u * cellsU;
    const float cellV = v * cellsV;
    const int u0 = static_cast<int>(std::floor(cellU));
    const int v0 = static_cast<int>(std::floor(cellV));
    const float fu = smoothStep(cellU - u0);
    const float fv = smoothStep(cellV - v0);
    auto corner = [&](int du, int dv) {
        return hashToUnit(static_cast<uint32_t>(wrap(u0 + du, cellsU)),
                          static_cast<uint32_t>(wrap(v0 + dv, cellsV)), seed);
    };
    const float bottom = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * fu;
    const float top = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * fu;
    return bottom + (top - bottom) * fv;
}

float fractalNoise(float u, float v, int cellsU, int cellsV, int octaves, uint32_t seed) {
    float sum = 0;
    float weight = 1;
    float totalWeight = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * latticeNoise(u, v, cellsU << octave, cellsV << octave, seed + octave);
        totalWeight += weight;
        weight *= 0.5f;
    }
    // Dividing by the summed weights, 1.75 for three octaves, restores the unit range; octaves
    // must be at least 1.
    return sum / totalWeight;
}

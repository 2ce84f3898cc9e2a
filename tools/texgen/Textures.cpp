#include "Textures.h"

#include <cmath>

#include "Noise.h"

namespace {

const uint32_t CLOTH_SEED = 1001;
const uint32_t FRAME_SEED = 2002;
const uint32_t FLOOR_SEED = 3003;
const uint32_t WALL_SEED = 4004;
const uint32_t STICK_SEED = 5005;
const uint32_t POCKET_SEED = 6006;

// Texture coordinate of a pixel's centre.
float coordinate(int pixel, int size) {
    return (pixel + 0.5f) / size;
}

float fraction(float value) {
    return value - std::floor(value);
}

// How dark the growth ring is at a position across it: the dense late wood forms a narrow dark band
// at the end of each year's ring.
float lateWood(float ringPosition, float bandStart) {
    const float ring = fraction(ringPosition);
    if (ring < bandStart)
        return 0;
    const float t = (ring - bandStart) / (1 - bandStart);
    return t * (1 - t) * 4;
}

} // namespace

Image paintCloth() {
    const int size = 256;
    const Colour felt{224, 236, 222};
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = coordinate(x, size), v = coordinate(y, size);
            const float nap = latticeNoise(u, v, 64, 256, CLOTH_SEED);        // short fibres laid one way
            const float speckle = hashToUnit(x, y, CLOTH_SEED + 1);           // single fibre ends
            const float mottle = fractalNoise(u, v, 8, 8, 3, CLOTH_SEED + 2); // uneven felting
            const float shade =
                1 + 0.05f * (nap - 0.5f) + 0.035f * (speckle - 0.5f) + 0.03f * (mottle - 0.5f);
            image.set(x, y, scaled(felt, shade));
        }
    return image;
}

Image paintTableFrame() {
    const int width = 512, height = 256;
    const Colour heartwood{96, 48, 25};
    const Colour darkGrain{42, 19, 10};
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = coordinate(x, width), v = coordinate(y, height);
            const float warp = fractalNoise(u, v, 3, 2, 3, FRAME_SEED);
            const float ring = lateWood(v * 18 + warp * 2, 0.55f);
            const float fibre = latticeNoise(u, v, 16, 256, FRAME_SEED + 1);
            const float figure = fractalNoise(u, v, 4, 4, 2, FRAME_SEED + 2); // broad changes in tone
            image.set(x, y, mix(heartwood, darkGrain, 0.5f * ring + 0.25f * fibre + 0.25f * figure));
        }
    return image;
}

Image paintWoodFloor() {
    const int size = 512;
    const int boardWidth = 32;   // pixels: 0.25 m
    const int boardLength = 256; // pixels: 2 m, two boards to a row of the tile
    const Colour honey{168, 114, 66};
    const Colour amber{126, 80, 44};
    const Colour gap{52, 33, 20};
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        const int row = y / boardWidth;
        const int across = y % boardWidth;
        // Each row of boards starts at its own place, so the joints are staggered as a floor is laid.
        const int stagger = static_cast<int>(hashToUnit(row, 0, FLOOR_SEED) * size);
        for (int x = 0; x < size; ++x) {
            const int along = (x + stagger) % size;
            const int board = row * 2 + along / boardLength;
            if (across == 0 || along % boardLength == 0) {
                image.set(x, y, gap);
                continue;
            }
            const float u = coordinate(x, size), v = coordinate(y, size);
            const Colour tone = mix(honey, amber, hashToUnit(board, 1, FLOOR_SEED));
            const float warp = fractalNoise(u, v, 4, 16, 3, FLOOR_SEED + board);
            const float ring = lateWood(static_cast<float>(across) / boardWidth * 3 + warp * 1.4f, 0.6f);
            const float fibre = latticeNoise(u, v, 32, 512, FLOOR_SEED + 100);
            image.set(x, y, scaled(tone, 1 - 0.22f * ring - 0.08f * fibre));
        }
    }
    return image;
}

Image paintWall() {
    const int width = 512, height = 256; // 10 m by 5 m: about 2 cm a pixel
    const int skirtingTop = 8;           // pixels: the skirting is 16 cm high
    const Colour plaster{172, 158, 136};
    const Colour skirting{76, 50, 32};
    const Colour moulding{104, 72, 48};
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = coordinate(x, width), v = coordinate(y, height);
            if (y < skirtingTop) {
                const float grain = latticeNoise(u, v, 8, 64, WALL_SEED + 1);
                image.set(x, y, scaled(skirting, 0.92f + 0.12f * grain));
            } else if (y == skirtingTop) {
                image.set(x, y, moulding);
            } else {
                const float mottle = fractalNoise(u, v, 8, 4, 4, WALL_SEED);
                const float speckle = hashToUnit(x, y, WALL_SEED + 2);
                // The moulding's shadow fades into the plaster just above it.
                const float shadow = y < skirtingTop + 4 ? 0.03f * (skirtingTop + 4 - y) : 0;
                const float shade = 1 + 0.06f * (mottle - 0.5f) + 0.02f * (speckle - 0.5f) - shadow;
                image.set(x, y, scaled(plaster, shade));
            }
        }
    return image;
}

Image paintStick() {
    const int size = 256;
    const Colour ash{230, 210, 174};
    const Colour grainLine{182, 150, 106};
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = coordinate(x, size), v = coordinate(y, size);
            const float warp = fractalNoise(u, v, 2, 2, 3, STICK_SEED);
            const float ring = lateWood(v * 11 + warp, 0.7f);
            const float fibre = latticeNoise(u, v, 16, 256, STICK_SEED + 1);
            image.set(x, y, mix(ash, grainLine, 0.75f * ring + 0.15f * fibre));
        }
    return image;
}

// The lower half of t is the pocket's leather, pebbled and a little uneven in tone; the upper half
// its net of pale cord, knotted in diamonds, over the dark beneath. Both tile along s.
Image paintPocket() {
    const int size = 256;
    const Colour leather{96, 56, 30};
    const Colour creased{58, 32, 17};
    const Colour dark{8, 8, 8};
    const Colour cord{170, 160, 140};
    const float meshes = 8; // diamonds across the texture, each way
    const float cordWidth = 0.09f; // of a mesh
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = coordinate(x, size), v = coordinate(y, size);
            if (v < 0.5f) {
                const float pebble = latticeNoise(u, v, 96, 96, POCKET_SEED);
                const float tone = fractalNoise(u, v, 4, 4, 3, POCKET_SEED + 1);
                image.set(x, y, mix(leather, creased, 0.45f * pebble + 0.4f * tone));
                continue;
            }
            const float w = (v - 0.5f) * 2;
            const float one = std::fabs(fraction(meshes * (u + w)) - 0.5f);
            const float other = std::fabs(fraction(meshes * (u - w)) - 0.5f);
            const bool onCord = one > 0.5f - cordWidth || other > 0.5f - cordWidth;
            const float fibre = hashToUnit(x, y, POCKET_SEED + 2);
            image.set(x, y, onCord ? scaled(cord, 0.85f + 0.15f * fibre) : dark);
        }
    return image;
}

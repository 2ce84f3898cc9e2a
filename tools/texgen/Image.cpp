/*
 * Blends and scales colours channel by channel without clamping, and starts every image black.
 */
#include "Image.h"

// Amount 0 gives from and 1 gives to; values outside extrapolate.
Colour mix(const Colour& from, const Colour& to, float amount) {
    return {from.red + (to.red - from.red) * amount, from.green + (to.green - from.green) * amount,
            from.blue + (to.blue - from.blue) * amount};
}

Colour scaled(const Colour& colour, float factor) {
    return {colour.red * factor, colour.green * factor, colour.blue * factor};
}

Image::Image(int width, int height)
    : columns(width), rows(height), pixels(static_cast<std::size_t>(width) * height, Colour{0, 0, 0}) {}

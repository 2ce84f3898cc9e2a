#pragma once

#include "Common/Vector.h"

// While aiming, a small picture of the cue ball in the bottom-right corner on the texts' dark panel,
// as the player sees it from behind: a blue mark where the cue tip will strike it, and a faint ring at the
// farthest from the centre the tip may go. Left of the ball, the cue seen from the side: a line from the
// ball's left edge up and back at the cue's elevation (level: along the ball's middle).
class TipPicture {
public:
    // The ball's radius and its gap to the window's right and bottom edges, pixels.
    static constexpr float RADIUS_PIXELS = 32;
    static constexpr float MARGIN_PIXELS = 16;
    static constexpr float MARK_RADIUS_PIXELS = 4;

    // Where the picture shows a point of the ball (side, height) ball radii from its centre, in
    // pixels of a window of that size, from the left and from the top.
    struct Pixel {
        float x;
        float y;
    };
    static Pixel pixelOf(const Vector& offset, int windowWidth, int windowHeight);

    // The side view of the cue, this long, pixels.
    static constexpr float CUE_PIXELS = 28;
    // Under a TextOverlay: the picture for the tip offset (side, height, in ball radii) and the
    // cue's elevation (degrees).
    static void draw(const Vector& tip, float elevationDegrees = 0);
    // Where the side view's line ends away from the ball, for an elevation in degrees.
    static Pixel cueEndOf(float elevationDegrees, int windowWidth, int windowHeight);
};

#pragma once

#include <vector>

#include "Opponent/ExecutionNoise.h"

// A stroke of the cue made with the mouse: the button goes down where the cue tip touches the ball,
// the pointer is drawn back towards the player (down the window) and pushed through again; the shot
// is struck as the push comes back to where the button went down. How the push went sets the
// stroke's error: its wander (the pointer straying sideways from the line it started on) and its
// roughness (the push's speed changing by fits and starts rather than evenly: a push that speeds up
// steadily is smooth). Both are read from the pointer's positions and times as the game received
// them, so the same samples always give the same error.
class CueStroke {
public:
    // The pointer at one moment: window pixels from the top left, and milliseconds of the game's clock.
    struct Sample {
        int x;
        int y;
        int milliseconds;
    };
    // Both shares of the push's length, pixels over pixels: the root mean square of the pointer's
    // sideways offset from where the button went down (wander), and of its forward position's
    // departure from the even speed-up (the least-squares parabola in time) that fits the push best
    // (roughness), each less the pixels' rounding.
    struct Faults {
        double wander = 0;
        double roughness = 0;
    };

    // The push must start at least this far behind where the button went down, pixels; a shorter
    // draw back strikes nothing.
    static constexpr int MIN_DRAW_BACK_PIXELS = 20;
    // Going back in time from the strike, the push began where the pointer had last been drawn back
    // farthest: a turn forward of fewer pixels than this is a hand's tremor, not the push's start.
    static constexpr int TREMOR_PIXELS = 3;
    // The pointer comes in whole pixels: the first half pixel of each root mean square is its rounding,
    // and counts for nothing (a push straight and even to the pixel is faultless).
    static constexpr double ROUNDING_PIXELS = 0.5;
    // Each share counts for no more than this: a push wilder than that strays no further.
    static constexpr double MOST_FAULT = 0.5;
    // What each share of fault adds to the deviations of the cue's error: degrees of direction for a
    // whole push's length of wander and of roughness; m/s of pace for roughness; metres of each tip
    // offset for wander and roughness together.
    static constexpr double AIM_DEGREES_PER_WANDER = 4.0;
    static constexpr double AIM_DEGREES_PER_ROUGHNESS = 3.0;
    static constexpr double SPEED_PER_ROUGHNESS = 4.0;  // m/s
    static constexpr double TIP_PER_FAULT = 0.02;       // metres

    // The button went down: a new stroke from there, the samples before it forgotten.
    void begin(const Sample& down);
    // The pointer moved with the button held: true when this sample strikes (the push came back to
    // where the button went down, after drawing back far enough). A stroke takes no samples after
    // its strike.
    bool add(const Sample& moved);
    bool isStarted() const { return started; }
    bool isStruck() const { return struck; }
    // The button came up: the stroke is over, struck or not.
    void end() { started = false; }

    // How far the pointer is drawn back behind where the button went down, pixels (never negative):
    // how far the drawn cue stands back from the ball.
    int drawnBackPixels() const;
    // The faults of the push that struck (none before the strike).
    Faults faults() const;
    const std::vector<Sample>& samples() const { return received; }

    // The cue's error for a stroke with those faults, on top of the player's own (the difficulty's):
    // a faultless stroke plays with that error alone.
    static ExecutionNoise noiseOf(const Faults& faults, const ExecutionNoise& player);

private:
    // Where the push that struck began: the index into the samples.
    std::size_t pushStart() const;

    std::vector<Sample> received; // the first is where the button went down
    bool started = false;
    bool struck = false;
};

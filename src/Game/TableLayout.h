#pragma once

#include <vector>

#include "Common/Constants.h"
#include "Common/Vector.h"

// One ball in play: its number (rack order: reds 0-14, yellow 15, green 16, brown 17, blue 18,
// black 19, pink 20, cue ball 21), its kind and its centre in the ball plane, metres.
struct BallAt {
    int number;
    Color colour;
    Vector centre;
};

// The balls in play at one moment, in any order. A ball off the table is simply not in it.
typedef std::vector<BallAt> TableLayout;

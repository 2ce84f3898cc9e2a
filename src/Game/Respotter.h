#pragma once

#include <vector>

#include "Common/Constants.h"
#include "Common/Vector.h"

// Where a ball goes back on the table after a shot: geometry over the centres of the balls in play.
// A place is free when no ball in play is within two radii and CLEARANCE of it, so that a ball put
// there touches nothing.
class Respotter {
public:
    static constexpr double CLEARANCE = 0.001; // metres
    // The steps in which the places along a line are tried, metres.
    static constexpr double SEARCH_STEP = 0.001;

    // A colour's own spot; the cue ball's is its starting place in the D.
    static Vector spotOf(Color ball);
    // Its own spot if free, else the free spot of the highest value, else the nearest free place
    // from its own spot towards the top cushion (and, failing that, towards the baulk cushion).
    static Vector colourPlace(Color colour, const std::vector<Vector>& occupied);
    // Its starting place if free, else the nearest free place on the baulk line within the D (and,
    // failing that, the first row of the D behind it with a free place, nearest the start).
    static Vector cueBallPlace(const std::vector<Vector>& occupied);
    static bool isFree(const Vector& centre, const std::vector<Vector>& occupied);
};

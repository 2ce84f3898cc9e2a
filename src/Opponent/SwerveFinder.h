#pragma once

#include <vector>

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Game/Shot.h"

// The computer player's swerves round a ball in the way of a ball on. A cue raised with side spins
// the ball about the line of the shot as well, and while it slides the cloth bends its path towards
// the side struck (massé), by atan(side x tan(elevation)) in all: 15 degrees at 30 degrees of
// elevation with 0.45 of a radius of side, 25 at 45. So a ball struck right of centre is aimed left
// of the line to the ball on, past the ball in the way, and comes back onto it; the faster it is
// struck, the longer it slides and the farther on the bend ends.
//
// The finder lists the tries at one ball on: ELEVATIONS elevations, SPEEDS speeds, side either way,
// each aimed 1 to TURNS steps of TURN_STEP_DEGREES off the line to the ball's centre on the side it bends
// back from. The player plays each ahead to its first contact with the game's physics; of each run of
// neighbouring directions that struck the ball on first, it keeps the middle one, the swerve its cue
// is likeliest to make, and judges those as it judges every other shot.
class SwerveFinder {
public:
    static constexpr int ELEVATIONS = 3;
    static constexpr int SPEEDS = 3;
    static constexpr int SIDES = 2;
    static constexpr int TURNS = 40;
    static constexpr double TURN_STEP_DEGREES = 0.75;
    static constexpr int TRIES = ELEVATIONS * SPEEDS * SIDES * TURNS;

    // Tries from the cue ball at the ball on at `target` (ball-plane centres, metres), struck `side`
    // ball radii off the centre either way (inside the miscue limit, above 0).
    SwerveFinder(const Vector& cueBall, const Vector& target, real side);

    // The index-th try, 0 <= index < TRIES: the direction turns farther off the line every try, and
    // after TURNS tries the elevation, side and speed change.
    Shot tryNumbered(int index) const;
    // For the tries' first contacts (struckTheBall[i] for try i, TRIES of them): the middle try of
    // each run of neighbouring directions, at the same elevation, side and speed, that struck the ball.
    std::vector<Shot> middlesOfHits(const std::vector<bool>& struckTheBall) const;

private:
    Vector line; // unit, from the cue ball to the ball on
    real side;   // ball radii
};

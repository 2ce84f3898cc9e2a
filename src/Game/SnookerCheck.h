#pragma once

#include <vector>

#include "Common/Vector.h"

// Straight-line sight from the cue ball to an object ball, for the snooker rules: geometry over ball
// centres in the ball plane (metres), every ball of radius BALLRADIUS.
//
// The cue ball travels in a straight line; the whole of its width must pass, so an obstacle blocks a
// path when its centre comes within two radii of the line the cue ball's centre follows, before the
// cue ball reaches the object ball. Cushions never block: the table is convex.
class SnookerCheck {
public:
    // An obstacle that grazes the path by less than this (metres) does not block it.
    static constexpr double GRAZE = 1e-6;

    // Whether the cue ball can strike the object ball at both its extreme edges, left and right,
    // each in a straight line with nothing in the way. A cue ball touching the object ball can.
    static bool bothEdgesClear(const Vector& cue, const Vector& object, const std::vector<Vector>& obstacles);
    // Whether the cue ball can strike the object ball full, straight at its centre.
    static bool fullBallClear(const Vector& cue, const Vector& object, const std::vector<Vector>& obstacles);
    // The index of the ball the cue ball, sent straight along direction, would meet first, or -1 when
    // it meets none: the ball a shot is plainly aimed at.
    static int firstOnTheLine(const Vector& cue, const Vector& direction, const std::vector<Vector>& balls);
    // Snookered: not one of the balls on can be struck at both extreme edges.
    static bool isSnookered(const Vector& cue, const std::vector<Vector>& ballsOn,
                            const std::vector<Vector>& obstacles);

private:
    // The cue ball's centre moving from one point to another, straight.
    static bool pathClear(const Vector& from, const Vector& to, const std::vector<Vector>& obstacles);
};

#pragma once

#include "Common/Constants.h"
#include "Common/Types.h"
#include "Common/Vector.h"

// A ball's spin beyond natural roll. A ball that rolls without slipping (the motion of every ball
// that has no spin) turns exactly as fast as it runs; spin is what the cue tip puts on top of that:
//  - slip: the velocity of the ball's contact point over the cloth, from top or back spin beyond
//    natural roll, m/s, in the table plane. Cloth friction acts against it until it dies out.
//  - side: the spin about the vertical axis, rad/s, positive anticlockwise seen from above (the
//    spin a tip right of centre gives). Cloth friction spins it down; a cushion turns some of it
//    into running speed along the cushion.
// An impact between balls changes velocities only: spin stays with its ball.
class Spin {
public:
    // Sliding friction between ball and snooker cloth (Mathavan, Jackson & Parkin 2010, "A
    // theoretical analysis of billiard ball dynamics under cushion impacts", their snooker table).
    static constexpr double SLIDING_FRICTION = 0.212;
    static constexpr double GRAVITY = 9.81; // m/s^2
    // Rolling resistance of the cloth as a constant deceleration, m/s^2: a coefficient of about
    // 0.01 (pooltool's default 0.01, FastFiz 0.015; billiards.colostate.edu gives 0.005-0.015).
    static constexpr double ROLLING_DECELERATION = 0.1;
    // A sliding ball is slowed or sped up by friction at SLIDING_FRICTION * GRAVITY, and its slip
    // falls 7/2 times as fast (the friction also turns the ball, whose moment of inertia is 2/5 m R^2).
    static constexpr double SLIDING_DECELERATION = SLIDING_FRICTION * GRAVITY; // m/s^2
    static constexpr double SLIP_DECELERATION = 3.5 * SLIDING_DECELERATION;    // m/s^2
    // Spinning friction about the vertical axis: pooltool's default coefficient, (10 * 2/5 / 9) of
    // the ball's radius in metres, with its spin-down rate 5 * mu_sp * g / (2 R) (pooltool,
    // physics/evolve).
    static constexpr double SPINNING_FRICTION = 10.0 * 2 / 5 / 9 * BALLRADIUS;
    static constexpr double SIDE_DECELERATION = 5 * SPINNING_FRICTION * GRAVITY / (2 * BALLRADIUS); // rad/s^2
    // The cue tip strikes within half a radius of the ball's centre; farther out it would miscue.
    static constexpr double MAX_TIP_OFFSET = 0.5; // ball radii

    Spin() : slip(), side(0) {}
    Spin(const Vector& slip, real side) : slip(slip), side(side) {}

    // The spin a horizontal cue gives a ball it sends off at strikeVelocity, struck tip away from
    // its centre: x to the right seen from behind the ball, y above the centre, in ball radii, kept
    // within MAX_TIP_OFFSET. A tip offset b spins the ball at 5 v b / (2 R^2) about its centre (the
    // standard result for a cue impulse, as in pooltool's stick-ball model); the centre gives none.
    static Spin fromCueTip(const Vector& strikeVelocity, const Vector& tip);
    // The tip offset moved back within MAX_TIP_OFFSET of the centre, along the same line.
    static Vector withinReach(const Vector& tip);

    bool any() const { return side != 0 || slip.getX() != 0 || slip.getZ() != 0; }
    bool sliding() const { return slip.getX() != 0 || slip.getZ() != 0; }

    Vector slip; // m/s
    real side;   // rad/s
};

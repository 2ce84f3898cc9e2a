#pragma once

#include "Common/Vector.h"

class RigidBody;

// The impact of two balls on the snooker table: equal solid balls meeting at one point, slightly
// inelastic along the line of centres and with friction between their surfaces, the frictional
// model of Alciatore's technical proof A-14 as pooltool builds it. Each ball keeps its spin through
// the impact but for what the friction changes: a rolling cue ball that strikes full keeps its roll
// and runs on (follow), one with back spin draws back (screw), one that only slides stops (stun), and
// the friction against the relative slip of the surfaces throws the object ball off the line of
// centres (throw) and turns both balls.
//
// The friction's vertical part turns the balls but cannot lift them: the cloth holds them.
class BallImpact {
public:
    // Ball against ball, along the line of centres (Alciatore TP A-14 and pooltool: about 0.93,
    // measured 0.92-0.98 for pool and snooker balls).
    static constexpr double RESTITUTION = 0.93;

    // The friction between the balls' surfaces sliding over each other at slipSpeed (m/s), as
    // pooltool takes it: Alciatore's fit to measured throw, TP A-14, mu = 0.009951 + 0.108
    // exp(-1.088 v). It gives the measured throw of a half-ball hit: about 4 degrees for a stun shot
    // at 1 m/s, 1.3 degrees rolling.
    static double friction(double slipSpeed);
    // Resolves the impact of two touching balls: normal is the unit line of centres from b to a.
    // Nothing changes unless they are closing.
    static void resolve(RigidBody& a, RigidBody& b, const Vector& normal);
};

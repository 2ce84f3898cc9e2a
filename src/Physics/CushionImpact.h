#pragma once

#include "Common/Vector.h"

class RigidBody;

// A ball's impact with a cushion or a pocket's jaw on the snooker table, by the model of Mathavan,
// Jackson and Parkin 2010 ("A theoretical analysis of billiard ball dynamics under cushion
// impacts", Proc. IMechE C 224), as pooltool builds it: the cushion's nose meets the ball
// CUSHIONHEIGHT above the cloth, above its centre, so the cushion pushes it out and down; the ball
// slides on the nose and on the cloth at once, against friction at both, while the impact is
// followed through compression and restitution in small steps of the normal impulse. Restitution
// ends when the work given back is e^2 of the work taken in compression (Stronge's energetic
// coefficient). The rebound's speed and angle thus depend on the incidence, the pace and the spin
// the ball brings, and the ball leaves with the spin the impact gives it.
class CushionImpact {
public:
    // Mathavan 2010's measured figures for a snooker cushion and cloth.
    static constexpr double RESTITUTION = 0.98;     // energetic, e_e
    static constexpr double CUSHION_FRICTION = 0.14; // ball against the cushion's nose
    // Ball against cloth: Mathavan's 0.212, the cloth's sliding friction (Spin::SLIDING_FRICTION).
    // The impact is followed through in about this many steps of the normal impulse.
    static constexpr int STEPS = 400;

    // Resolves the impact of a ball touching a wall whose unit normal (in the table plane, from the
    // wall towards the ball) is `normal`; nothing changes unless the ball is moving into the wall.
    static void resolve(RigidBody& ball, const Vector& normal);
};

#pragma once

#include "Common/Vector.h"
#include "Physics/Vector3d.h"

class RigidBody;

// How a ball moves on its own on the snooker table: its velocity v and its whole angular velocity
// w (three components, rad/s) give the slip of its contact point over the cloth,
// u = v + R (k x w), k the up axis, and with it one of four motions, each integrated exactly in
// closed form (the standard piecewise model of ball and cloth, as pooltool documents it; Alciatore,
// technical proof 4.1):
//  - sliding while u is not zero: friction mu_s g against u, whose direction stays fixed, changes v
//    at mu_s g and u at 7/2 mu_s g, so sliding lasts 2 |u| / (7 mu_s g);
//  - rolling: w follows v (w = k x v / R) and v falls at the rolling resistance until it is zero;
//  - spinning in place: only the vertical spin is left;
//  - at rest, asleep.
// In every motion the vertical spin runs down at 5 mu_sp g / (2R) until it is gone. A step that
// holds the end of one motion goes on in the next for the rest of its time.
class BallMotion {
public:
    enum class Phase { REST, SPINNING, ROLLING, SLIDING };

    // Below this slip the ball counts as rolling, m/s: the rounding of a rolling ball's velocity and
    // spin to single precision leaves a slip some hundred times smaller.
    static constexpr double ROLLING_SLIP = 1e-5;

    static Phase phaseOf(const RigidBody& ball);
    static bool slides(const RigidBody& ball) { return phaseOf(ball) == Phase::SLIDING; }
    // The contact point's velocity over the cloth, m/s.
    static Vector3d slip(const Vector3d& velocity, const Vector3d& angularVelocity);
    // Moves an awake ball on by duration seconds; a ball that comes to rest falls asleep.
    static void advance(RigidBody& ball, double duration);
    // The fastest the ball can go before anything else touches it, m/s: sliding friction speeds it
    // up by at most 2/7 of its slip, the other motions only slow it.
    static double topSpeed(const RigidBody& ball);
    // The most the ball's velocity can change a second before anything else touches it, m/s^2:
    // sliding friction while it slides, then the rolling resistance, nothing once it only spins.
    static double topAcceleration(const RigidBody& ball);
    // Kinetic energy per unit mass, running and turning: v^2 / 2 + (2/5) R^2 w^2 / 2, J/kg.
    static double energy(const RigidBody& ball);
    // The angular velocity of a ball rolling at velocity without vertical spin, rad/s.
    static Vector3d naturalRoll(const Vector3d& velocity);

private:
    // The step of a ball whose motion changes in it, phase by phase: the rare case, kept apart
    // from the closed forms of the common ones.
    static void advanceThroughPhases(RigidBody& ball, double duration);
};

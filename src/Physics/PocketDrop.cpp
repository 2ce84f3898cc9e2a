#include "Physics/PocketDrop.h"

#include <cmath>

#include "Common/Constants.h"
#include "Common/PocketGeometry.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Physics/Spin.h"

PocketDrop::State PocketDrop::follow(std::size_t i, const RigidBody& ball, long step, int& pocket) {
    const PocketGeometry& geometry = PocketGeometry::table();
    const Vector p = ball.getPosition();
    Fall& fall = falls[i];
    int beyond = -1;
    if (geometry.isBeyondFall(p.getX(), p.getZ(), beyond)) {
        if (fall.since == NOT_FALLING)
            fall = {step, beyond};
        pocket = fall.pocket;
        const double t = fallingFor(fall.since, step);
        const bool sunk = Spin::GRAVITY * t * t / 2 >= BALLRADIUS;
        const bool atTheBack =
            geometry.depthBeyondFall(p.getX(), p.getZ(), fall.pocket) >= geometry.backBeyondFall();
        return sunk || atTheBack ? State::IN : State::FALLING;
    }
    if (fall.since == NOT_FALLING)
        return State::ON_BED;
    pocket = fall.pocket;
    if (!climbsBack(ball, fall.pocket, fallingFor(fall.since, step)))
        return State::IN;
    fall = ON_THE_BED;
    return State::ON_BED;
}

void PocketDrop::fly(RigidBody& ball, real duration) {
    ball.updatePosition(ball.getVelocity() * duration);
}

double PocketDrop::fallingFor(long since, long step) {
    return static_cast<double>(step - since) * Physics::STEP_SECONDS;
}

// Back over the fall line after falling d for t seconds, the ball meets the slate's edge below its
// centre, on the line from the edge to the centre at theta above the horizontal, sin theta = 1 - d / R,
// moving back towards the bed at u and down at w = g t. The edge holds it and it pivots over it, as a
// ball meeting a step does: the impact keeps its angular momentum about the edge, so it turns over
// the edge at V = (u sin theta - w cos theta + (2/5) s) / (7/5), s the speed its spin would roll it
// on the bed towards it (s = u rolling). It is back on the bed if that turning lifts it the d it
// has fallen: (7/10) V^2 >= g d, its kinetic energy, running and turning about the edge, against the
// height.
bool PocketDrop::climbsBack(const RigidBody& ball, int pocket, double t) {
    const double R = BALLRADIUS;
    const double g = Spin::GRAVITY;
    const PocketGeometry::Point n = PocketGeometry::table().fallNormal(pocket);
    const double bx = -n.x; // towards the bed, horizontal
    const double bz = -n.z;
    const Vector v = ball.getVelocity();
    const Vector w = ball.getAngularVelocity();
    const double u = v.getX() * bx + v.getZ() * bz;
    // The roll towards the bed: minus the contact point's velocity from the turning, R (k x w) . b.
    const double s = -R * (w.getZ() * bx - w.getX() * bz);
    const double d = g * t * t / 2;
    if (!(u > 0) || d >= R)
        return false;
    const double sinTheta = 1 - d / R;
    const double cosTheta = std::sqrt(1 - sinTheta * sinTheta);
    const double pivot = (u * sinTheta - g * t * cosTheta + 0.4 * s) / 1.4;
    return pivot > 0 && 0.7 * pivot * pivot >= g * d;
}

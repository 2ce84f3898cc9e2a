#include "Physics/BallMotion.h"

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"
#include "Physics/RigidBody.h"
#include "Physics/Spin.h"

namespace {
const double R = BALLRADIUS;
// The cloth's figures are those of the designed table's spin (Spin.h names their sources).
const double SLIDING_DECELERATION = Spin::SLIDING_DECELERATION; // m/s^2
const double ROLLING_DECELERATION = Spin::ROLLING_DECELERATION; // m/s^2
const double SPIN_DECELERATION = Spin::SIDE_DECELERATION;       // rad/s^2, about the vertical
// A step never holds more changes of motion than sliding, rolling, spinning and rest.
const int MOST_PHASES_IN_A_STEP = 4;

struct State {
    Vector3d position;
    Vector3d velocity;
    Vector3d angularVelocity;
};

BallMotion::Phase phaseOfState(const State& s) {
    if (BallMotion::slip(s.velocity, s.angularVelocity).norm() > BallMotion::ROLLING_SLIP)
        return BallMotion::Phase::SLIDING;
    if (s.velocity.x != 0 || s.velocity.z != 0)
        return BallMotion::Phase::ROLLING;
    if (s.angularVelocity.y != 0)
        return BallMotion::Phase::SPINNING;
    return BallMotion::Phase::REST;
}

// The vertical spin after t seconds: it runs down and never turns round.
double spunDown(double spin, double t) {
    const double loss = SPIN_DECELERATION * t;
    return std::fabs(spin) <= loss ? 0 : spin - std::copysign(loss, spin);
}

// Sliding for t seconds, at most until the slip is gone. Returns the time used.
double slide(State& s, double t) {
    const Vector3d u = BallMotion::slip(s.velocity, s.angularVelocity);
    const double slipSpeed = u.norm();
    const double used = std::min(t, 2 * slipSpeed / (7 * SLIDING_DECELERATION));
    const Vector3d along = u * (1 / slipSpeed);
    const Vector3d dv = along * (-SLIDING_DECELERATION * used);
    s.position += s.velocity * used + dv * 0.5 * used;
    s.velocity += dv;
    // The friction at the contact point, -R k below the centre, turns the ball about k x u.
    const Vector3d turn = up().cross(along) * (2.5 * SLIDING_DECELERATION * used / R);
    s.angularVelocity = {s.angularVelocity.x + turn.x, spunDown(s.angularVelocity.y, used),
                         s.angularVelocity.z + turn.z};
    return used;
}

// Rolling for t seconds, at most until the ball stops. Returns the time used.
double roll(State& s, double t) {
    const double speed = s.velocity.norm();
    const double used = std::min(t, speed / ROLLING_DECELERATION);
    const Vector3d along = s.velocity * (1 / speed);
    const double speedAfter = used < t ? 0 : speed - ROLLING_DECELERATION * used;
    s.position += along * ((speed + speedAfter) * 0.5 * used);
    s.velocity = along * speedAfter;
    const Vector3d roll = BallMotion::naturalRoll(s.velocity);
    s.angularVelocity = {roll.x, spunDown(s.angularVelocity.y, used), roll.z};
    return used;
}

double spin(State& s, double t) {
    const double used = std::min(t, std::fabs(s.angularVelocity.y) / SPIN_DECELERATION);
    s.angularVelocity = {0, used < t ? 0 : spunDown(s.angularVelocity.y, used), 0};
    return used;
}

// What the fast paths below read of a ball at the start of a step: its velocity, the slip of its
// contact point (m/s) and its vertical spin after the step (rad/s), and whether that spin ends in it.
struct StepStart {
    double vx, vz, ux, uz, spinAfter;
    bool spinEnds;
    Vector angularVelocity;
};

StepStart startOf(const RigidBody& ball, double duration) {
    const Vector v = ball.getVelocity();
    const Vector w = ball.getAngularVelocity();
    const double spinAfter = spunDown(w.getY(), duration);
    const double vx = v.getX(), vz = v.getZ();
    return {vx, vz, vx + R * w.getZ(), vz - R * w.getX(), spinAfter, w.getY() != 0 && spinAfter == 0, w};
}

// Most steps of most balls are a ball rolling on, its vertical spin (if any) running down, or a ball
// spinning in place, through the whole step: the closed forms of those motions alone, with at most
// one square root.
bool rollsOrSpinsOnThroughTheStep(RigidBody& ball, const StepStart& s, double duration) {
    if (s.spinEnds || s.ux * s.ux + s.uz * s.uz > BallMotion::ROLLING_SLIP * BallMotion::ROLLING_SLIP)
        return false;
    if (s.vx == 0 && s.vz == 0) {
        ball.setAngularVelocity(Vector(0, static_cast<real>(s.spinAfter), 0));
        return s.angularVelocity.getY() != 0;
    }
    const double speed = std::sqrt(s.vx * s.vx + s.vz * s.vz);
    const double speedAfter = speed - ROLLING_DECELERATION * duration;
    if (!(speedAfter > 0))
        return false;
    const double travel = (speed + speedAfter) * 0.5 * duration / speed; // per unit of velocity
    const double kept = speedAfter / speed;
    ball.updatePosition(Vector(static_cast<real>(s.vx * travel), 0, static_cast<real>(s.vz * travel)));
    ball.setVelocity(Vector(static_cast<real>(s.vx * kept), 0, static_cast<real>(s.vz * kept)));
    ball.setAngularVelocity(Vector(static_cast<real>(s.vz * kept / R), static_cast<real>(s.spinAfter),
                                   static_cast<real>(-s.vx * kept / R)));
    return true;
}

// The same for a ball that slides through the whole step.
bool slidesOnThroughTheStep(RigidBody& ball, const StepStart& s, double duration) {
    const double slipSpeed = std::sqrt(s.ux * s.ux + s.uz * s.uz);
    if (s.spinEnds || !(slipSpeed > BallMotion::ROLLING_SLIP) || 2 * slipSpeed <= 7 * SLIDING_DECELERATION * duration)
        return false;
    const double change = SLIDING_DECELERATION * duration / slipSpeed; // per unit of slip
    const double dvx = -s.ux * change, dvz = -s.uz * change;
    ball.updatePosition(Vector(static_cast<real>((s.vx + 0.5 * dvx) * duration), 0,
                               static_cast<real>((s.vz + 0.5 * dvz) * duration)));
    ball.setVelocity(Vector(static_cast<real>(s.vx + dvx), 0, static_cast<real>(s.vz + dvz)));
    // The turn about k x u, 5/(2R) of the velocity's change per unit of it.
    const double turn = 2.5 / R;
    ball.setAngularVelocity(Vector(static_cast<real>(s.angularVelocity.getX() - dvz * turn),
                                   static_cast<real>(s.spinAfter),
                                   static_cast<real>(s.angularVelocity.getZ() + dvx * turn)));
    return true;
}
} // namespace

Vector3d BallMotion::slip(const Vector3d& velocity, const Vector3d& angularVelocity) {
    return (velocity + up().cross(angularVelocity) * R).horizontal();
}

Vector3d BallMotion::naturalRoll(const Vector3d& velocity) {
    return up().cross(velocity) * (1 / R);
}

BallMotion::Phase BallMotion::phaseOf(const RigidBody& ball) {
    if (!ball.isAwake())
        return Phase::REST;
    return phaseOfState({Vector3d(ball.getPosition()), Vector3d(ball.getVelocity()),
                         Vector3d(ball.getAngularVelocity())});
}


void BallMotion::advance(RigidBody& ball, double duration) {
    if (!ball.isAwake())
        return;
    const StepStart start = startOf(ball, duration);
    if (rollsOrSpinsOnThroughTheStep(ball, start, duration) || slidesOnThroughTheStep(ball, start, duration))
        return;
    advanceThroughPhases(ball, duration);
}

void BallMotion::advanceThroughPhases(RigidBody& ball, double duration) {
    State s{Vector3d(ball.getPosition()), Vector3d(ball.getVelocity()), Vector3d(ball.getAngularVelocity())};
    double left = duration;
    Phase phase = phaseOfState(s);
    for (int i = 0; i < MOST_PHASES_IN_A_STEP && left > 0 && phase != Phase::REST; ++i) {
        if (phase == Phase::SLIDING)
            left -= slide(s, left);
        else if (phase == Phase::ROLLING)
            left -= roll(s, left);
        else
            left -= spin(s, left);
        phase = phaseOfState(s);
    }
    ball.updatePosition((s.position - Vector3d(ball.getPosition())).toVector());
    if (phase == Phase::REST) {
        ball.setAwake(false);
        return;
    }
    ball.setVelocity(s.velocity.toVector());
    ball.setAngularVelocity(s.angularVelocity.toVector());
}

double BallMotion::topSpeed(const RigidBody& ball) {
    const Vector3d v(ball.getVelocity());
    return v.norm() + 2.0 / 7 * slip(v, Vector3d(ball.getAngularVelocity())).norm();
}

double BallMotion::topAcceleration(const RigidBody& ball) {
    switch (phaseOf(ball)) {
    case Phase::SLIDING:
        return SLIDING_DECELERATION;
    case Phase::ROLLING:
        return ROLLING_DECELERATION;
    default:
        return 0;
    }
}

double BallMotion::energy(const RigidBody& ball) {
    const Vector3d v(ball.getVelocity());
    const Vector3d w(ball.getAngularVelocity());
    return 0.5 * v.dot(v) + 0.5 * 0.4 * R * R * w.dot(w);
}

#include "Physics/RigidBody.h"

#include <cmath>

#include "Common/Constants.h"

namespace {
// Below this squared speed (m^2/s^2, about 0.0316 m/s) a ball is taken to have stopped.
const double SLEEP_SQUARED_SPEED = 0.001;
const double ROLLING_DECELERATION = Spin::ROLLING_DECELERATION;
// Balls whose centres are at most 2 * BALLRADIUS * sqrt(1.02) apart count as touching, so that a
// racked triangle (balls exactly one diameter apart, give or take rounding) is one cluster.
const double NEIGHBOUR_SQUARED_DISTANCE = 1.02 * (2 * BALLRADIUS) * (2 * BALLRADIUS);
} // namespace

// A ball nobody has numbered yet reads -1, so it cannot be mistaken for a racked ball; until its
// owner says otherwise it has the size of every ball on the table and unit mass.
RigidBody::RigidBody()
    : position(), velocity(), rotation(), inverseMass(1), radius(static_cast<real>(BALLRADIUS)), awake(false),
      motion(0), neighbors(), number(-1), inPlay(true), spin() {}

// A ball without spin takes the rolling step alone, exactly as if balls could not spin.
void RigidBody::integrate(real duration) {
    if (!awake)
        return;
    if (spin.sliding())
        slide(duration);
    else
        roll(duration);
    if (spin.side != 0)
        spinDownSide(duration);
}

void RigidBody::roll(real duration) {
    motion = calculateEnergy();
    // The sleep test uses the speed before this step's friction, and a ball that stops does not move.
    if (static_cast<double>(motion) < SLEEP_SQUARED_SPEED) {
        setAwake(false);
        return;
    }
    position += velocity * duration;
    // The squared speed just found gives the speed with no second pass over the velocity.
    velocity += frictionChange(static_cast<real>(std::sqrt(static_cast<double>(motion))), duration);
}

// A sliding ball does not stop, even at rest: its slip sets it moving. Friction acts against the
// slip, changing the velocity at SLIDING_DECELERATION and the slip 7/2 times as fast, so the slip
// dies out after 2 |u| / (7 mu g), when the velocity has changed by 2/7 of the slip; the step in
// which it would pass zero ends it there, and the ball rolls from the next step.
void RigidBody::slide(real duration) {
    motion = calculateEnergy();
    position += velocity * duration;
    const real slipSpeed = spin.slip.magnitude();
    const real slipLoss = static_cast<real>(Spin::SLIP_DECELERATION * static_cast<double>(duration));
    if (slipLoss >= slipSpeed) {
        velocity -= spin.slip * static_cast<real>(2.0 / 7.0);
        spin.slip.reset();
        return;
    }
    const Vector against = spin.slip * (1 / slipSpeed);
    velocity -= against * static_cast<real>(Spin::SLIDING_DECELERATION * static_cast<double>(duration));
    spin.slip -= against * slipLoss;
}

// Side spins down at a constant rate until it is gone; it never turns round.
void RigidBody::spinDownSide(real duration) {
    const real loss = static_cast<real>(Spin::SIDE_DECELERATION * static_cast<double>(duration));
    if (std::fabs(spin.side) <= loss)
        spin.side = 0;
    else
        spin.side -= std::copysign(loss, spin.side);
}

double RigidBody::topSpeedOnItsOwn() const {
    const double speed = velocity.magnitude();
    if (!spin.sliding())
        return speed;
    return speed + 2.0 / 7.0 * spin.slip.magnitude();
}

Vector RigidBody::calculateVelChange(real duration) const {
    return frictionChange(velocity.magnitude(), duration);
}

// Friction can stop a ball but never turn it round: a slow-down larger than the speed stops it.
Vector RigidBody::frictionChange(real speed, real duration) const {
    const real speedLoss = static_cast<real>(ROLLING_DECELERATION * static_cast<double>(duration));
    if (speedLoss >= speed)
        return -velocity;
    return -(velocity * (1 / speed)) * speedLoss;
}

real RigidBody::calculateEnergy() const {
    return velocity * velocity;
}

void RigidBody::setAwake(bool nowAwake) {
    awake = nowAwake;
    if (!nowAwake) {
        velocity.reset();
        rotation.reset();
        motion = 0;
        spin = Spin();
    }
}

void RigidBody::leavePlay() {
    setAwake(false);
    neighbors.clear();
    inPlay = false;
}

void RigidBody::returnToPlay(const Vector& centre) {
    setAwake(false);
    position = centre;
    inPlay = true;
}

void RigidBody::findNeighbors(std::vector<RigidBody*>& bodies) {
    neighbors.clear();
    for (RigidBody* other : bodies)
        if (other != this && isNeighborAt(other->position))
            neighbors.push_back(other);
}

// Each pair is measured once and written to both lists. Taking the pairs in the order of bodies,
// the first of each pair first, every list still follows that order: a list receives the balls before
// its own while those are taken, then those after it while its own are.
void RigidBody::findAllNeighbors(std::vector<RigidBody*>& bodies) {
    for (RigidBody* body : bodies)
        body->neighbors.clear();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        RigidBody* const a = bodies[i];
        for (std::size_t j = i + 1; j < bodies.size(); ++j) {
            RigidBody* const b = bodies[j];
            if (a->isNeighborAt(b->position) && a != b) {
                a->neighbors.push_back(b);
                b->neighbors.push_back(a);
            }
        }
    }
}

bool RigidBody::isNeighborAt(const Vector& centre) const {
    const Vector d = centre - position;
    // Most balls are far apart along one axis; the squared distance then cannot be within the bound.
    if (std::fabs(d.getX()) > NEIGHBOUR_REACH || std::fabs(d.getZ()) > NEIGHBOUR_REACH)
        return false;
    return static_cast<double>(d.squareMagnitude()) <= NEIGHBOUR_SQUARED_DISTANCE;
}

namespace {
// Where a neighbour lies relative to a push direction. cosine > 0 means ahead; sine >= 0 is the
// left side and sine <= 0 the right side (for a push along +z, left is towards -x).
struct Bearing {
    bool ahead;
    real sine;
};

Bearing bearingOf(const Vector& from, const Vector& to, const Vector& direction) {
    const Vector relPos = to - from;
    const real cosine = relPos * direction;
    // A neighbour in the same place as the ball has no direction and so is never ahead; testing
    // this first also keeps the unit vector below well defined.
    if (!(cosine > 0))
        return {false, 0};
    const Vector u = relPos.unit();
    return {true, direction.getX() * u.getZ() - direction.getZ() * u.getX()};
}
} // namespace

RigidBody* RigidBody::findLeft(Vector direction) {
    RigidBody* found = nullptr;
    real smallestSine = 1.0f;
    for (RigidBody* other : neighbors) {
        const Bearing bearing = bearingOf(position, other->position, direction);
        if (bearing.ahead && bearing.sine >= 0 && smallestSine > bearing.sine) {
            found = other;
            smallestSine = bearing.sine;
        }
    }
    return found;
}

RigidBody* RigidBody::findRight(Vector direction) {
    RigidBody* found = nullptr;
    real largestSine = -1.0f;
    for (RigidBody* other : neighbors) {
        const Bearing bearing = bearingOf(position, other->position, direction);
        if (bearing.ahead && bearing.sine <= 0 && bearing.sine > largestSine) {
            found = other;
            largestSine = bearing.sine;
        }
    }
    return found;
}

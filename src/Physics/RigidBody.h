#pragma once

#include <vector>

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Physics/Spin.h"

// The physical state of one ball. Its own dynamics is free rolling with a constant deceleration and,
// for a ball with spin, sliding on the cloth until it rolls; cushions, other balls and the cue act on
// it from outside through the update operations.
class RigidBody {
public:
    // Two balls whose centres are this far apart along one axis, or farther, are surely not
    // neighbours: just over the neighbour distance 2 * BALLRADIUS * sqrt(1.02), clear of rounding.
    static constexpr double NEIGHBOUR_REACH = 0.0531; // metres

    RigidBody();
    // The game's balls are drawable bodies, freed through this base by the rack that owns them.
    virtual ~RigidBody() = default;
    RigidBody(const RigidBody&) = default;
    RigidBody& operator=(const RigidBody&) = default;

    // One time step of free motion, duration in seconds: a ball without spin rolls; one that slips
    // slides until friction makes it roll, and side spins down meanwhile.
    void integrate(real duration);
    // The velocity change that rolling resistance (0.1 m/s^2) causes in duration seconds.
    Vector calculateVelChange(real duration) const;
    // The squared speed, m^2/s^2.
    real calculateEnergy() const;

    bool isAwake() const { return awake; }
    // Falling asleep also clears velocity, rotation and motion.
    void setAwake(bool nowAwake);

    Vector getPosition() const { return position; }
    Vector getVelocity() const { return velocity; }
    void updatePosition(const Vector& delta) { position += delta; }
    void updateVelocity(const Vector& delta) { velocity += delta; }
    void setVelocity(const Vector& v) { velocity = v; }
    // Falling asleep also clears the spin.
    const Spin& getSpin() const { return spin; }
    void setSpin(const Spin& s) { spin = s; }
    // Neither slip nor side: the ball moves exactly as a rolling ball.
    bool hasSpin() const { return spin.any(); }
    // On the snooker table a ball carries its whole angular velocity (BallMotion), rad/s, about
    // the world axes; on the designed table it stays zero.
    Vector getAngularVelocity() const { return rotation; }
    void setAngularVelocity(const Vector& w) { rotation = w; }
    // The fastest the ball can go before anything else touches it, m/s: sliding friction can speed
    // it up by at most 2/7 of its slip, rolling only slows it.
    double topSpeedOnItsOwn() const;
    int getNumber() const { return number; }
    void setNumber(int n) { number = n; }

    // A ball that drops into a pocket leaves play: it stops where it dropped, and is neither moved,
    // collided with nor drawn until it is put back on the table, at rest, at the given centre.
    bool isInPlay() const { return inPlay; }
    void leavePlay();
    void returnToPlay(const Vector& centre);

    // Rebuilds the list of balls touching or nearly touching this one.
    void findNeighbors(std::vector<RigidBody*>& bodies);
    // Rebuilds the lists of all the bodies, among themselves: the same lists as each body's
    // findNeighbors.
    static void findAllNeighbors(std::vector<RigidBody*>& bodies);
    // Whether a ball centred there would be on this body's list.
    bool isNeighborAt(const Vector& centre) const;
    bool isPartOfGroup() const { return neighbors.size() > 1; }
    const std::vector<RigidBody*>& getNeighbors() const { return neighbors; }
    // The neighbour ahead in the push direction nearest to straight ahead on each side, or null.
    RigidBody* findLeft(Vector direction);
    RigidBody* findRight(Vector direction);

private:
    // The friction change for a ball moving at speed (m/s), whose direction it opposes.
    Vector frictionChange(real speed, real duration) const;
    // A step of the rolling motion: the whole motion of a ball without spin.
    void roll(real duration);
    // A step of sliding: friction against the slip changes the velocity until the slip is gone.
    void slide(real duration);
    void spinDownSide(real duration);

protected:
    Vector position;  // centre, metres; y is always 0
    Vector velocity;  // metres per second
    Vector rotation;  // angular velocity on the snooker table, rad/s; cleared when the body falls asleep
    real inverseMass; // 1 / kg; every ball has the same mass, so the physics never reads it
    real radius;      // metres; the physics itself uses BALLRADIUS
    bool awake;
    real motion;                       // squared speed found by the last integrate, m^2/s^2; 0 while asleep
    std::vector<RigidBody*> neighbors; // not owned
    int number;                        // 0 to 21, given by the rack; -1 until then
    bool inPlay;                       // false from its drop into a pocket until it is put back
    Spin spin;                         // beyond natural roll; none while asleep
};

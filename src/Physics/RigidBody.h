#pragma once

#include <vector>

#include "Common/Types.h"
#include "Common/Vector.h"

// The physical state of one ball. Its own dynamics is free rolling with a constant deceleration;
// cushions, other balls and the cue act on it from outside through the update operations.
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

    // One time step of free rolling, duration in seconds.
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
    int getNumber() const { return number; }
    void setNumber(int n) { number = n; }

    // A ball that drops into a pocket leaves play: it stops where it dropped, and is neither moved,
    // collided with nor drawn until it is put back on the table, at rest, at the given centre.
    bool isInPlay() const { return inPlay; }
    void leavePlay();
    void returnToPlay(const Vector& centre);

    // Rebuilds the list of balls touching or nearly touching this one.
    void findNeighbors(std::vector<RigidBody*>& bodies);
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

protected:
    Vector position;  // centre, metres; y is always 0
    Vector velocity;  // metres per second
    Vector rotation;  // cleared when the body falls asleep
    real inverseMass; // 1 / kg; every ball has the same mass, so the physics never reads it
    real radius;      // metres; the physics itself uses BALLRADIUS
    bool awake;
    real motion;                       // squared speed found by the last integrate, m^2/s^2; 0 while asleep
    std::vector<RigidBody*> neighbors; // not owned
    int number;                        // 0 to 21, given by the rack; -1 until then
    bool inPlay;                       // false from its drop into a pocket until it is put back
};

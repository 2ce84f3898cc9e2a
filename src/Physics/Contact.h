#pragma once

#include "Common/Types.h"
#include "Common/Vector.h"

class RigidBody;

// One touch found in a physics step: a ball against a cushion (body[1] null) or against another ball.
// Every ball has the same mass, so resolution never reads a body's mass or radius.
class Contact {
public:
    Contact(Vector _normal, RigidBody* b1, RigidBody* b2);
    Contact(Vector _normal, real p, RigidBody* b1, RigidBody* b2);

    // (v0 - v1) . normal, or v0 . normal against a cushion: negative while closing, m/s.
    real calculateRelativeVelocity() const;
    // Removes the overlap, turns the closing speed into a separating one and passes a push on through
    // a cluster of touching balls. duration (seconds) enters no formula.
    void resolve(real duration);

    RigidBody* getBody(int i) const { return body[i]; }
    Vector getNormal() const { return normal; }
    real getPenetration() const { return penetration; }

    // The longest chain of hand-overs one contact may start inside a cluster. Any path that visits
    // each of the 22 balls at most once is shorter; only a push circling a ring of balls could go on
    // (carrying a vanishing part of the push), and there the last ball keeps what it was given.
    static const int MAX_GROUP_DEPTH = 24;

private:
    void resolveInterpenetration(real duration);
    void resolveVelocity(real duration);
    void resolveGroupVelocity(real duration, Vector normal, RigidBody* b);
    // Passes b's closing speed towards x on to x, if b is closing on it.
    void handOver(real duration, RigidBody* b, RigidBody* x, const Vector& towardsB) const;

    RigidBody* body[2];      // not owned
    Vector normal;           // unit, from body[1] (or the cushion) towards body[0]
    real penetration;        // overlap along the normal when built, metres
    real restitution;        // ball against ball
    real cushionRestitution; // ball against cushion
    int groupDepth;          // hand-overs between the generated contact and this one; 0 when generated
};

#pragma once

#include "Common/Types.h"
#include "Common/Vector.h"

class RigidBody;

// One touch found in a physics step: a ball against a cushion (body[1] null) or against another ball.
class Contact {
public:
    Contact(Vector _normal, RigidBody* b1, RigidBody* b2);
    Contact(Vector _normal, real p, RigidBody* b1, RigidBody* b2);

    // (v0 - v1) . normal, or v0 . normal against a cushion: negative while closing, m/s.
    real calculateRelativeVelocity() const;
    void resolve(real duration);

    RigidBody* getBody(int i) const { return body[i]; }
    Vector getNormal() const { return normal; }
    real getPenetration() const { return penetration; }

private:
    void resolveInterpenetration(real duration);
    void resolveVelocity(real duration);
    void resolveGroupVelocity(real duration, Vector normal, RigidBody* b);

    RigidBody* body[2];      // not owned
    Vector normal;           // unit, from body[1] (or the cushion) towards body[0]
    real penetration;        // overlap along the normal when built, metres
    real restitution;        // ball against ball
    real cushionRestitution; // ball against cushion
};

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
    // a cluster of touching balls. duration is the step in which the overlap arose, seconds: a ball is
    // moved back along its path by no more than it travelled in that time.
    void resolve(real duration);

    RigidBody* getBody(int i) const { return body[i]; }
    Vector getNormal() const { return normal; }
    real getPenetration() const { return penetration; }
    // A cushion contact on one of the pockets' jaws names the jaw (PocketGeometry::jawName); -1 for a
    // straight cushion or another ball.
    void setJaw(int id) { jaw = id; }
    int getJaw() const { return jaw; }
    // On the snooker table the balls carry their whole spin, and impacts are resolved by its models
    // (BallImpact, CushionImpact); off it, by the designed table's rebounds below.
    void setSnookerTable(bool on);

    // The longest chain of hand-overs one contact may start inside a cluster. Any path that visits
    // each of the 22 balls at most once is shorter; only a push circling a ring of balls could go on
    // (carrying a vanishing part of the push), and there the last ball keeps what it was given.
    static const int MAX_GROUP_DEPTH = 24;
    // The most hand-overs one contact may start in all. A split sends the push down two branches,
    // and branches that meet again reach the same ball twice, so the number of paths through a
    // packed cluster grows with every row; past this bound the balls reached last keep what they
    // were given, and the next step's contacts carry it on.
    static const int MAX_HAND_OVERS = 128;

private:
    void resolveInterpenetration(real duration);
    // The overlap with a cushion or a resting ball, undone by body[0] alone.
    void moveOutAlone(real duration);
    void resolveVelocity(real duration);
    // The same on the snooker table, once the two are known to close.
    void resolveSnookerVelocity();
    // What side does to a ball's rebound off a cushion, which it met at closingSpeed (m/s).
    void takeSideOffCushion(real closingSpeed);
    // The group step: when body[1] sits in a cluster, its push goes on to the balls ahead of it.
    void passOnThroughGroup(real duration);
    void resolveGroupVelocity(real duration, Vector normal, RigidBody* b);
    // Passes b's closing speed towards x on to x, if b is closing on it.
    void handOver(real duration, RigidBody* b, RigidBody* x) const;
    // Shares b's push between its two neighbours ahead at once, as the rack's touching triangle
    // needs. Returns false, changing nothing, when that would hand on more than came in.
    bool splitBetween(real duration, RigidBody* b, RigidBody* left, RigidBody* right) const;
    // A contact from b to x through which the walk goes on.
    Contact handOverContact(RigidBody* b, RigidBody* x) const;

    RigidBody* body[2];      // not owned
    Vector normal;           // unit, from body[1] (or the cushion) towards body[0]
    real penetration;        // overlap along the normal when built, metres
    real restitution;        // ball against ball
    real cushionRestitution; // ball against cushion
    int groupDepth;          // hand-overs between the generated contact and this one; 0 when generated
    int* handOversLeft;      // shared by every contact of one walk through a cluster; null until it starts
    int jaw;                 // the jaw struck, or -1
    bool snookerTable;       // resolved by the snooker table's ball model
};

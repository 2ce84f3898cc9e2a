#pragma once

#include <vector>

#include "Common/Constants.h"
#include "Common/Vector.h"

// The balls of a frame as the computer player sees them: plain values it can copy, change and play
// ahead without touching the game's own balls.
struct LaidBall {
    int number; // rack order: reds 0-14, then yellow, green, brown, blue, black, pink, the cue ball
    Color colour;
    Vector position; // metres, in the ball plane
    bool inPlay;
};

class RigidBody;

class Layout {
public:
    // A newly racked frame, as the rack lays it out.
    static Layout racked();
    // The game's own balls as they lie, each of the colour its number has in the rack.
    static Layout of(const std::vector<RigidBody*>& balls);

    std::vector<LaidBall> balls;

    // The white ball, or null when the layout has none.
    const LaidBall* cueBall() const;
    LaidBall* cueBall();
    const LaidBall* numbered(int number) const;
    LaidBall* numbered(int number);
    // Whether a ball could roll its centre from one point to the other without touching a ball in
    // play, the two numbered balls excepted (-1: none).
    bool isClear(const Vector& from, const Vector& to, int exceptA, int exceptB) const;
    std::vector<Vector> centresInPlay() const;
};

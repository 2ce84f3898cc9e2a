#pragma once

#include "Common/Constants.h"
#include "Common/Vector.h"

class RigidBody;

// Makes the balls of a frame for the rack. The rack owns them and frees them; what else must know
// of them (the scene that draws them) hears of them here. The plain factory makes bodies that only
// the physics sees, for a game without a window.
class BallFactory {
public:
    virtual ~BallFactory();
    // The balls of the previous frame are about to be freed: forget every one.
    virtual void forgetBalls();
    virtual RigidBody* makeBall(Color colour, const Vector& centre);
    // Every ball of the new frame has been made.
    virtual void rackComplete();
};

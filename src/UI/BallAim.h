#pragma once

#include <functional>

class Physics;
class RigidBody;

// Which ball 'b' and 'B' aim at: every ball in play, the balls on first, each kind nearest the cue
// ball first; each press steps from the ball last aimed at this shot, or starts from the first
// (going on) or the last (going back).
class BallAim {
public:
    // A new shot offers the nearest ball first again.
    void newShot() { aimedBall = -1; }
    // The ball a step (+1 on, -1 back) takes the aim to, now the one aimed at; null when none is offered.
    // isOn says which balls the rules being played have on, by ball number.
    const RigidBody* step(const Physics& physics, int step, const std::function<bool(int number)>& isOn);

private:
    int aimedBall = -1; // the number of the ball last aimed at; -1 for none this shot
};

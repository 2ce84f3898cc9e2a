#pragma once

#include <functional>

class Physics;
class RigidBody;

// Which ball 'b' and 'B' aim at: the balls on, nearest the cue ball first; each press steps from the
// ball last aimed at this shot, or starts from the nearest (going on) or the farthest (going back).
class BallAim {
public:
    // Which balls are offered, by ball number; every ball in play but the cue ball when none is given.
    void setBallsOn(std::function<bool(int number)> isOn) { ballsOn = std::move(isOn); }
    // A new shot offers the nearest ball first again.
    void newShot() { aimedBall = -1; }
    // The ball a step (+1 on, -1 back) takes the aim to, now the one aimed at; null when none is offered.
    const RigidBody* step(const Physics& physics, int step);

private:
    std::function<bool(int number)> ballsOn; // may be empty: every ball in play
    int aimedBall = -1;                      // the number of the ball last aimed at; -1 for none this shot
};

#pragma once

#include <functional>

class Physics;
class RigidBody;

// Which ball 'b' and 'B' aim at: every ball in play, the balls on first, each kind nearest the cue
// ball first; each press steps from the ball last aimed at this shot, or starts from the first
// (going on) or the last (going back).
class BallAim {
public:
    // Which balls are offered first, by ball number; the rules' balls on when none is given.
    void setBallsOn(std::function<bool(int number)> isOn) { ballsOn = std::move(isOn); }
    // A new shot offers the nearest ball first again.
    void newShot() { aimedBall = -1; }
    // The ball a step (+1 on, -1 back) takes the aim to, now the one aimed at; null when none is offered.
    // The rules say which balls are on, by ball number.
    const RigidBody* step(const Physics& physics, int step, const std::function<bool(int number)>& rulesOn);

private:
    std::function<bool(int number)> ballsOn; // may be empty: the rules' balls on
    int aimedBall = -1;                      // the number of the ball last aimed at; -1 for none this shot
};

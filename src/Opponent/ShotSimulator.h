#pragma once

#include <vector>

#include "Game/Shot.h"
#include "Opponent/Layout.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"

// Plays a shot ahead on a layout with the game's own physics: the same fixed steps, in a silent world
// of its own, in potting mode, so what it finds is what the shot will do on the table. One simulator
// serves one thread; it keeps its world and balls from shot to shot.
class ShotSimulator {
public:
    struct Result {
        ShotRecord record; // what the physics saw: the first ball struck, the balls that dropped ...
        Layout after;      // where the balls came to rest; potted balls out of play
    };

    ShotSimulator();
    ShotSimulator(const ShotSimulator&) = delete;
    ShotSimulator& operator=(const ShotSimulator&) = delete;

    // The whole shot, from the strike until every ball rests (or a minute of play has passed).
    void play(const Layout& before, const Shot& shot, Result& result);
    // The shot up to the step in which the cue ball first touches a ball: the number of that ball
    // (-1: it touched none) and the direction the ball then leaves in, a unit vector.
    int firstContact(const Layout& before, const Shot& shot, Vector& heading);

    // The deceleration of a ball rolling alone on the cloth, m/s^2, measured once with the game's
    // physics: the least speed a shot needs follows from it.
    static double rollingDeceleration();

private:
    void load(const Layout& layout);
    void strike(const Shot& shot);

    Physics world;
    std::vector<RigidBody> bodies; // the world points into it; sized once per layout
    int cueIndex;
};

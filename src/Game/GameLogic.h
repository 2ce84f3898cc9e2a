#pragma once

#include <vector>

#include "Common/Constants.h"
#include "Common/Vector.h"
#include "Game/TableLayout.h"

class BallFactory;
class Physics;
class RigidBody;

// Builds a new frame: fifteen reds in a triangle, the six colours on their spots and the cue ball
// in the D. Owns the balls of the current frame; the physics world (and whatever the factory told,
// such as the scene) only point to them.
class GameLogic {
public:
    // One ball of a new frame: its kind and where it starts.
    struct BallPlacement {
        Color color;
        Vector position;
    };
    // The balls of a new frame in rack order, which is also their numbering: fifteen reds row by
    // row, yellow, green, brown, blue, black, pink, and the cue ball last.
    static std::vector<BallPlacement> frameLayout();
    // Where the cue ball starts: on the baulk line halfway between the yellow and brown spots, in the D.
    static Vector cueBallStart();
    // The number of the cue ball, the last of the rack.
    static const int CUE_BALL = 21;

    // The factory makes the balls; the plain one when none is given. Neither is owned.
    GameLogic(Physics* physics, BallFactory* factory = nullptr);
    // Frees the balls. The physics world still points to them, so it may not be stepped afterwards.
    virtual ~GameLogic();
    // The game logic owns its frame: a copy would free it twice.
    GameLogic(const GameLogic&) = delete;
    GameLogic& operator=(const GameLogic&) = delete;

    // Clears the previous frame from the physics world and the factory, frees it and racks a new one.
    void rack();

    const std::vector<RigidBody*>& getBalls() const { return balle; }
    // The balls in play now.
    TableLayout layout() const;
    // The ball of that number, or null.
    RigidBody* ballNumbered(int number) const;
    // The colour of ball `number` of the rack; WHITE for a number outside it.
    static Color colourOf(int number);

private:
    void resetTable();
    // Creates one ball and registers it with the physics world.
    void addBall(Color colour, const Vector& position);

    Physics* physics;              // not owned
    BallFactory* factory;          // not owned
    std::vector<RigidBody*> balle; // owned, in creation order
    int num;                       // the number the next ball takes; restarts at 0 for every frame
};

#pragma once

#include <vector>

#include "Common/Constants.h"
#include "Common/Vector.h"
#include "Game/INotifiable.h"

class Ball;
class GameState;
class Physics;
class Scene;
class Table;

// Builds a new frame when the game starts: the table, fifteen reds in a triangle, the six colours
// on their spots and the cue ball in the D. Owns the balls and the table of the current frame;
// the scene and the physics world only point to them.
class GameLogic : public INotifiable {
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

    GameLogic(Physics* physics, Scene* scene);
    // Frees the balls and the table. The scene and the physics world still point to them, so
    // neither may be drawn or stepped afterwards.
    virtual ~GameLogic();
    // The game logic owns its frame: a copy would free it twice.
    GameLogic(const GameLogic&) = delete;
    GameLogic& operator=(const GameLogic&) = delete;

    // On NEW_GAME: clears the previous frame, racks a new one and moves the game on to HIT_BALL.
    void processNotification(ISubject* subject) override;

    const std::vector<Ball*>& getBalls() const { return balle; }

private:
    void resetTable();
    void makeNewTable();
    // Creates one ball and registers it with the scene and the physics world.
    void addBall(Color colour, const Vector& position);

    Physics* physics; // not owned
    Scene* scene;     // not owned
    GameState* state;
    std::vector<Ball*> balle; // owned, in creation order
    Table* table;             // owned: the table of the current frame; null before the first frame
    int num;                  // the number the next ball takes; restarts at 0 for every frame
};

#pragma once

#include <vector>

#include "Engine/INotifiable.h"

class Ball;
class GameState;
class Physics;
class Scene;
class Table;

// Builds a new frame when the game starts: the table, fifteen reds in a triangle, the six colours
// on their spots and the cue ball in the D. Owns the balls and the table of the current frame.
class GameLogic : public INotifiable {
public:
    GameLogic(Physics* physics, Scene* scene);
    virtual ~GameLogic();

    void processNotification(ISubject* subject) override;

    const std::vector<Ball*>& getBalls() const { return balle; }

private:
    void resetTable();
    void makeNewTable();

    Physics* physics;    // not owned
    Scene* scene;        // not owned
    GameState* state;
    std::vector<Ball*> balle; // owned, in creation order
    Table* table;             // owned: the table of the current frame
};

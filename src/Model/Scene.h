#pragma once

#include <vector>

#include "Common/Vector.h"

class GameObject;
class TextureManager;

// The objects of the current frame in drawing order, and the room around the table.
// The scene never deletes an object.
class Scene {
public:
    Scene();
    ~Scene();

    void reset();
    void add(GameObject* element);
    // The still picture, then the objects that move.
    void draw();
    // Every object that does not move, lit as the balls leave the lighting, then the floor and the
    // four walls.
    void drawStill();
    // The objects that move (the balls), in order; they cast the shadows.
    std::vector<GameObject*> movingObjects() const;
    void drawShadows(Vector& lightPosition);

private:
    void drawFloor();
    void drawWalls();

    std::vector<GameObject*> elements; // not owned
    TextureManager* textMan;
};

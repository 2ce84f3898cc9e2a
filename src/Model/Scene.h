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
    // Every object, then the floor and the four walls.
    void draw();
    void drawShadows(Vector& lightPosition);

private:
    void drawFloor();
    void drawWalls();

    std::vector<GameObject*> elements; // not owned
    TextureManager* textMan;
};

#pragma once

#include "Common/Vector.h"

// Everything the scene draws. Objects are destroyed through their own class, never through this base.
class GameObject {
public:
    GameObject() : visible(true) {}

    virtual void draw() = 0;
    virtual void drawShadow(Vector& lightPosition) = 0;
    virtual bool isVisible() { return visible; }
    virtual void setVisibility(bool objectVisibility) { visible = objectVisibility; }
    // Whether it draws the table's closed top, which hides part of the floor from an eye above it.
    virtual bool drawsTableTop() const { return false; }

protected:
    bool visible;
};

#pragma once

#include <vector>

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
    // Whether it moves in play (a ball does): the still picture of a camera pose leaves it out.
    virtual bool moves() const { return false; }
    // World points (metres) whose hull holds everything draw() and drawShadow() now put on the
    // picture; none when they draw nothing.
    virtual std::vector<Vector> hull() const { return {}; }
    virtual std::vector<Vector> shadowHull(const Vector& lightPosition) const {
        (void)lightPosition;
        return {};
    }

protected:
    bool visible;
};

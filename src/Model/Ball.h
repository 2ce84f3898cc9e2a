#pragma once

#include "Common/Constants.h"
#include "Model/GameObject.h"
#include "Physics/RigidBody.h"

// One snooker ball: a drawable object of the scene and a rigid body of the physics world.
class Ball final : public GameObject, public RigidBody {
public:
    Ball(Color ballColor, Vector ballPosition);
    ~Ball();

    // A lit sphere in the ball's colour, at the detail its size on the screen needs.
    void draw() override;
    // A dark disc projected from a point light onto the plane just above the cloth.
    void drawShadow(Vector& lightPosition) override;

    Color getColor() const { return color; }

private:
    Color color;
};

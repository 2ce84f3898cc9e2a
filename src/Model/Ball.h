#pragma once

#include <vector>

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
    // The shadow of the lamp at lampPosition (world, metres) on the plane just above the cloth.
    void drawShadow(Vector& lampPosition) override;
    // The outline of the lamp's shadow of the ball on the plane at height planeY, metres: points of
    // that plane round the shadow; none when the lamp is inside the ball or not above it.
    std::vector<Vector> shadowOutline(const Vector& lamp, real planeY) const;
    bool moves() const override { return true; }
    // The corners of the cube round the ball while it is drawn.
    std::vector<Vector> hull() const override;
    // The shadow's outline while it is cast, and the point under the ball.
    std::vector<Vector> shadowHull(const Vector& lampPosition) const override;
    // The lighting and material a ball is drawn with, which it leaves in force: the table, drawn
    // after the balls in the frames before the still picture was drawn on its own, was lit with it,
    // and the still picture sets it before the table so as to look the same.
    static void useMaterial();

    Color getColor() const { return color; }

private:
    Color color;
};

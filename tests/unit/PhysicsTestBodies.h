#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Common/Constants.h"
#include "Game/GameLogic.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"

// A bare ball body that a test can place, set moving and inspect. A ball set moving rolls: on the
// snooker table it turns as fast as it runs (the designed table never reads its turning).
class SimBall : public RigidBody {
public:
    explicit SimBall(const Vector& at, const Vector& moving = Vector(), int n = -1) {
        position = at;
        number = n;
        if (moving.squareMagnitude() > 0) {
            velocity = moving;
            rotation = Vector(0, 1, 0) % moving * static_cast<real>(1 / BALLRADIUS);
            awake = true;
        }
    }
    real getMotion() const { return motion; }
    // The position and velocity without a copy, for the tests that read every ball every step.
    const Vector& at() const { return position; }
    const Vector& moving() const { return velocity; }
    real getRadius() const { return radius; }
    real getInverseMass() const { return inverseMass; }
};

// The twenty-two balls of a new frame, numbered and ordered as the rack lays them out: fifteen reds
// in a triangle beyond the pink, the six colours on their spots, the cue ball in the D.
class RackedTable {
public:
    static const int BALLS = 22;
    static const int CUE_BALL = 21;

    RackedTable() {
        for (const GameLogic::BallPlacement& placement : GameLogic::frameLayout()) {
            balls.push_back(
                std::make_unique<SimBall>(placement.position, Vector(), static_cast<int>(balls.size())));
            physics.add(balls.back().get());
        }
        physics.setCueBall(balls.back().get());
    }

    Physics physics;
    std::vector<std::unique_ptr<SimBall>> balls;
};

// Each component of actual within tolerance of expected's; the whole vector is shown on a failure.
inline void expectVectorNear(const Vector& actual, const Vector& expected, real tolerance) {
    EXPECT_NEAR(actual.getX(), expected.getX(), tolerance) << actual;
    EXPECT_NEAR(actual.getY(), expected.getY(), tolerance) << actual;
    EXPECT_NEAR(actual.getZ(), expected.getZ(), tolerance) << actual;
}

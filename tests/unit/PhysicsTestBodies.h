#pragma once

#include <memory>
#include <vector>

#include "Common/Constants.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"

// A bare ball body that a test can place, set moving and inspect.
class SimBall : public RigidBody {
public:
    explicit SimBall(const Vector& at, const Vector& moving = Vector(), int n = -1) {
        position = at;
        number = n;
        if (moving.squareMagnitude() > 0) {
            velocity = moving;
            awake = true;
        }
    }
    real getMotion() const { return motion; }
    real getRadius() const { return radius; }
    real getInverseMass() const { return inverseMass; }
};

// The twenty-two balls of a new frame, numbered and ordered as the rack lays them out: fifteen reds
// in a triangle beyond the pink, the six colours on their spots, the cue ball in the D.
class RackedTable {
public:
    static const int CUE_BALL = 21;

    RackedTable() {
        rackReds();
        for (const Spot& spot : {YELLOWSPOT, GREENSPOT, BROWNSPOT, BLUESPOT, BLACKSPOT, PINKSPOT})
            addBall(Vector(std::pair<float, float>(spot)));
        addBall(Vector(static_cast<real>((YELLOWSPOT.first + BROWNSPOT.first) / 2), 0,
                       static_cast<real>(YELLOWSPOT.second)));
        physics.setCueBall(balls.back().get());
    }

    Physics physics;
    std::vector<std::unique_ptr<SimBall>> balls;

private:
    void rackReds() {
        real x = static_cast<real>(PINKSPOT.first);
        real z = static_cast<real>(PINKSPOT.second + 0.0525 + 0.01);
        for (int row = 0; row < 5; ++row) {
            for (int j = 0; j <= row; ++j)
                addBall(Vector(static_cast<real>(x + j * 0.0525), 0, z));
            x = static_cast<real>(x - BALLRADIUS);
            z = static_cast<real>(z + 0.04546633288264274);
        }
    }
    void addBall(const Vector& at) {
        balls.push_back(std::make_unique<SimBall>(at, Vector(), static_cast<int>(balls.size())));
        physics.add(balls.back().get());
    }
};

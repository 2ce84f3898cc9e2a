/*
 * Pins down how a single ball moves, slows, falls asleep and finds its neighbours, using bare
 * bodies without a physics world. Most tests build a ball from a position and perhaps a velocity,
 * call integrate with a duration in seconds and read the state back. The neighbour tests instead
 * hand findNeighbors a list of bodies, which has to happen before getNeighbors or isPartOfGroup is
 * asked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <vector>

#include "PhysicsTestBodies.h"

namespace {
// Callers pass a tolerance of 0 where a ball must not have moved at all, so that even a tiny drift
// shows.
void expectVector(const Vector& actual, real x, real y, real z, real tolerance = 1e-6f) {
    expectVectorNear(actual, Vector(x, y, z), tolerance);
}
} // namespace

TEST(RigidBodyTest, UnsetBodyIsUnnumberedBallSizedAndOfUnitMass) {
    const SimBall body{Vector()};
    EXPECT_EQ(body.getNumber(), -1);
    EXPECT_EQ(body.getRadius(), static_cast<real>(BALLRADIUS));
    EXPECT_EQ(body.getInverseMass(), 1.0f);
    EXPECT_FALSE(body.isAwake());
    EXPECT_EQ(body.getMotion(), 0.0f);
}

// Friction takes 0.1 m/s off each second, so 0.01 s turns 1 m/s into 0.999. The position uses the
// speed before that loss: 1 * 0.01 = 0.01 m. Motion is likewise the squared speed at the start of
// the step, 1.0, not the 0.998 left after it.
TEST(RigidBodyTest, RollingBallMovesWithStartSpeedThenLosesTenthOfDurationInSpeed) {
    SimBall body{Vector(), Vector(1, 0, 0)};
    body.integrate(0.01f);
    expectVector(body.getPosition(), 0.01f, 0, 0);
    expectVector(body.getVelocity(), 0.999f, 0, 0);
    EXPECT_EQ(body.getMotion(), 1.0f);
    EXPECT_TRUE(body.isAwake());
}

namespace {
// A velocity along the table plane whose float squared speed is exactly the given value (one
// component alone cannot hit every float square, two can be tuned).
Vector velocityWithSquaredSpeed(real squaredSpeed) {
    // For each sideways part the other part is solved by square root, then the next floats above
    // it are tried, since rounding may miss the wanted square by a bit. The sideways part stays
    // below 0.02, whose square is 0.0004, so the root's argument stays positive for the speeds
    // used here, the smallest square being 0.0009.
    for (real across = 0.001f; across < 0.02f; across += 0.001f) {
        real along = std::sqrt(squaredSpeed - across * across);
        for (int i = 0; i < 8; ++i, along = std::nextafter(along, 1.0f)) {
            const Vector v(across, 0, along);
            if (v.squareMagnitude() == squaredSpeed)
                return v;
        }
    }
    ADD_FAILURE() << "no velocity squares to " << squaredSpeed;
    return Vector();
}
} // namespace

// The test is strict, against the double 0.001: the float nearest to 0.001 lies just above it.
TEST(RigidBodyTest, BallFallsAsleepStrictlyBelowSquaredSpeedOfOneThousandth) {
    struct Case {
        real squaredSpeed;
        bool staysAwake;
    };
    const real nearestToThreshold = 0.001f;
    const Case cases[] = {{nearestToThreshold, true},
                          {std::nextafter(nearestToThreshold, 0.0f), false},
                          {0.0009f, false},
                          {0.0011f, true}};
    // Ten digits are needed to tell the two neighbouring floats apart in the output; the old
    // precision is put back at the end because std::cout is shared with the other tests.
    const std::streamsize oldPrecision = std::cout.precision(10);
    for (const Case& c : cases) {
        SimBall body{Vector(0.3f, 0, -0.2f), velocityWithSquaredSpeed(c.squaredSpeed)};
        std::cout << "squared speed " << body.getVelocity().squareMagnitude() << " -> ";
        body.integrate(0.01f);
        std::cout << (body.isAwake() ? "awake" : "asleep") << '\n';
        EXPECT_EQ(body.isAwake(), c.staysAwake) << c.squaredSpeed;
        // Sleep is decided before the ball is moved: a ball that falls asleep keeps its exact
        // place and loses its remaining velocity.
        if (!c.staysAwake) {
            expectVector(body.getPosition(), 0.3f, 0, -0.2f, 0);
            expectVector(body.getVelocity(), 0, 0, 0, 0);
            EXPECT_EQ(body.getMotion(), 0.0f);
        }
    }
    std::cout.precision(oldPrecision);
}

TEST(RigidBodyTest, SleepingBallIsNotMovedByIntegrate) {
    SimBall body{Vector(0.1f, 0, 0.2f)};
    body.integrate(1000.0f);
    expectVector(body.getPosition(), 0.1f, 0, 0.2f, 0);
    EXPECT_FALSE(body.isAwake());
}

TEST(RigidBodyTest, WakingChangesNothingElseAndAStillBallFallsAsleepAgainWithoutMoving) {
    SimBall body{Vector(0.1f, 0, 0.2f)};
    body.setAwake(true);
    expectVector(body.getVelocity(), 0, 0, 0, 0);
    EXPECT_TRUE(body.isAwake());
    body.integrate(0.5f);
    EXPECT_FALSE(body.isAwake());
    expectVector(body.getPosition(), 0.1f, 0, 0.2f, 0);
}

// A step whose slow-down exceeds the ball's speed stops it where the step takes it; it falls asleep
// at its next step.
TEST(RigidBodyTest, FrictionStopsABallInsteadOfTurningItRound) {
    SimBall body{Vector(), Vector(0.04f, 0, 0)};
    // One second of friction would take off 0.1 m/s, more than the 0.04 the ball has, and leave it
    // rolling backwards at 0.06. The velocity has to be cut to zero instead, while the step still
    // carries the ball its full 0.04 m.
    body.integrate(1.0f);
    std::cout << "velocity after 1 s from 0.04 m/s: " << body.getVelocity() << '\n';
    expectVector(body.getVelocity(), 0, 0, 0, 0);
    expectVector(body.getPosition(), 0.04f, 0, 0);
    body.integrate(1.0f);
    EXPECT_FALSE(body.isAwake());
    expectVector(body.getPosition(), 0.04f, 0, 0);
}

// Friction acts against the direction of travel, and a zero velocity has none: dividing it by its
// own length would give NaN, which would then spread to the position.
TEST(RigidBodyTest, BallAtRestHasNoFrictionAndNoNaN) {
    SimBall body{Vector()};
    const Vector change = body.calculateVelChange(0.01f);
    std::cout << "friction on a ball at rest: " << change << '\n';
    expectVector(change, 0, 0, 0, 0);
}

TEST(RigidBodyTest, BallIsPartOfAGroupOnlyWithTwoOrMoreNeighbours) {
    const real diameter = static_cast<real>(2 * BALLRADIUS);
    for (int neighbourCount = 0; neighbourCount <= 3; ++neighbourCount) {
        SimBall centre{Vector()};
        std::vector<SimBall> around;
        around.reserve(3);
        const Vector places[] = {Vector(diameter, 0, 0), Vector(-diameter, 0, 0), Vector(0, 0, diameter)};
        for (int i = 0; i < neighbourCount; ++i)
            around.emplace_back(places[i]);
        // The pointers are taken once all the balls are in the vector, as growing it could move
        // them. The centre is in the list as well, so with no balls around it the expected count
        // of 0 shows that a ball is not its own neighbour.
        std::vector<RigidBody*> bodies{&centre};
        for (SimBall& b : around)
            bodies.push_back(&b);
        centre.findNeighbors(bodies);
        EXPECT_EQ(centre.getNeighbors().size(), static_cast<std::size_t>(neighbourCount));
        EXPECT_EQ(centre.isPartOfGroup(), neighbourCount >= 2) << neighbourCount;
    }
}

// Neighbours are balls within 2 * BALLRADIUS * sqrt(1.02) (about 0.05302 m) of each other.
TEST(RigidBodyTest, NeighboursAreBallsWithinTwoPercentOfTouchingInSquaredDistance) {
    struct Case {
        real distance;
        bool neighbour;
    };
    // The squared limit is 0.0525 * 0.0525 * 1.02 = 0.0028114: 0.0530 squares to 0.0028090 and is
    // inside, 0.05303 to 0.0028122 and is outside. Two balls at distance 0 still count, so a ball
    // cannot leave itself out by distance alone.
    const Case cases[] = {{0.0f, true},    {0.05f, true},     {0.0525f, true},
                          {0.0530f, true}, {0.05303f, false}, {0.06f, false}};
    for (const Case& c : cases) {
        SimBall a{Vector()};
        SimBall b{Vector(0, 0, c.distance)};
        std::vector<RigidBody*> bodies{&a, &b};
        a.findNeighbors(bodies);
        b.findNeighbors(bodies);
        EXPECT_EQ(a.getNeighbors().size() == 1, c.neighbour) << c.distance;
        EXPECT_EQ(b.getNeighbors().size() == 1, c.neighbour) << c.distance;
    }
}

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

#include "Game/GameLogic.h"
#include "Model/Ball.h"
#include "Model/Scene.h"
#include "PhysicsTestBodies.h"
#include "support/CoutCapture.h"

TEST(PhysicsWorldTest, StrikeGivesTheCueBallMinusNormalTimesSpeed) {
    Physics world;
    SimBall cue{Vector(0.1f, 0, 0.2f)};
    world.add(&cue);
    world.setCueBall(&cue);
    world.hitCueBall(Vector(0, 0, -1), 1.1f, Vector());
    EXPECT_TRUE(cue.isAwake());
    EXPECT_EQ(cue.getVelocity().getX(), 0.0f);
    EXPECT_EQ(cue.getVelocity().getZ(), 1.1f);
}

TEST(PhysicsWorldTest, StrikeWithoutCueBallIsReportedAndIgnored) {
    Physics world;
    CoutCapture out;
    world.hitCueBall(Vector(0, 0, -1), 1, Vector());
    EXPECT_EQ(out.text(), "PHYSICS:: NO CUE BALL TO STRIKE\n");
}

// A stream buffer that keeps what is written and counts how often it is flushed.
class FlushCounter : public std::stringbuf {
public:
    int flushes = 0;

protected:
    int sync() override {
        ++flushes;
        return std::stringbuf::sync();
    }
};

// On a terminal the listing must show at once and never run into the next line printed.
TEST(PhysicsWorldTest, DebugListsEveryPositionOnOneLineAndFlushesIt) {
    Physics world;
    SimBall a{Vector(0, 0, 0)};
    SimBall b{Vector(1, 0, 2)};
    world.add(&a);
    world.add(&b);
    FlushCounter counter;
    std::streambuf* const previous = std::cout.rdbuf(&counter);
    world.debug();
    std::cout.rdbuf(previous);
    EXPECT_EQ(counter.str(), "[0 0 0][1 0 2]\n");
    EXPECT_GE(counter.flushes, 1);
}

// A ball is in a pocket strictly inside 0.05 m of its centre; a sleeping ball there is reported too.
// The distance is measured in three dimensions: the ball is set off vertically so that it comes out
// exact in float arithmetic.
TEST(PhysicsWorldTest, BallIsReportedStrictlyWithinPocketRadiusOfEachOfTheSixPockets) {
    const real x = static_cast<real>(TABLEWIDTH / 2);
    const real z = static_cast<real>(TABLELENGTH / 2);
    const Vector pockets[] = {Vector(x, 0, z),   Vector(x, 0, -z), Vector(-x, 0, z),
                              Vector(-x, 0, -z), Vector(x, 0, 0),  Vector(-x, 0, 0)};
    for (const Vector& pocket : pockets) {
        for (const real distance : {0.0499f, 0.05f}) {
            Physics world;
            SimBall driver{Vector(), Vector(0.5f, 0, 0), 1}; // keeps the world stepping
            SimBall potted{pocket + Vector(0, distance, 0), Vector(), 7};
            world.add(&driver);
            world.add(&potted);
            CoutCapture out;
            world.physicsUpdate(500);
            const bool reported = out.text() == "IS IN POCKET: 7\n";
            EXPECT_EQ(reported, distance < 0.05f) << pocket << " at " << distance << ": " << out.text();
            if (!reported) {
                EXPECT_EQ(out.text(), "");
            }
        }
    }
}

TEST(PhysicsWorldTest, PocketIsReportedOncePerCallHoweverManyStepsItHolds) {
    Physics world;
    SimBall driver{Vector(), Vector(0.5f, 0, 0), 1};
    SimBall potted{Vector(static_cast<real>(TABLEWIDTH / 2), 0, 0.01f), Vector(), 4};
    world.add(&driver);
    world.add(&potted);
    CoutCapture out;
    world.physicsUpdate(10 * 500);
    world.physicsUpdate(3 * 500);
    EXPECT_EQ(out.text(), "IS IN POCKET: 4\nIS IN POCKET: 4\n");
}

TEST(PhysicsWorldTest, UpdateAdvancesMovingBallsByTheElapsedTimeInFixedSteps) {
    Physics world;
    SimBall ball{Vector(), Vector(1, 0, 0)};
    world.add(&ball);
    world.physicsUpdate(16000);
    const real expected = 0.016f - 0.5f * 0.1f * 0.016f * (0.016f - Physics::STEP_SECONDS);
    std::cout << "after 16 ms at 1 m/s: x = " << ball.getPosition().getX() << ", speed "
              << ball.getVelocity().getX() << '\n';
    EXPECT_NEAR(ball.getPosition().getX(), expected, 1e-7f);
    EXPECT_NEAR(ball.getVelocity().getX(), 1 - 0.1f * 0.016f, 1e-6f);
}

TEST(PhysicsWorldTest, TimeShorterThanAStepWaitsForTheNextCall) {
    Physics sliced;
    Physics whole;
    SimBall a{Vector(), Vector(1, 0, 0.5f)};
    SimBall b{Vector(), Vector(1, 0, 0.5f)};
    sliced.add(&a);
    whole.add(&b);
    sliced.physicsUpdate(300);
    EXPECT_EQ(a.getPosition().getX(), 0.0f);
    sliced.physicsUpdate(300);
    sliced.physicsUpdate(400);
    whole.physicsUpdate(1000);
    EXPECT_GT(a.getPosition().getX(), 0.0f);
    EXPECT_EQ(a.getPosition().getX(), b.getPosition().getX());
    EXPECT_EQ(a.getPosition().getZ(), b.getPosition().getZ());
}

TEST(PhysicsWorldTest, StalledFrameSimulatesAtMostAQuarterSecond) {
    for (const real elapsed : {1e9f, std::numeric_limits<real>::infinity()}) {
        Physics world;
        SimBall ball{Vector(), Vector(1, 0, 0)};
        world.add(&ball);
        world.physicsUpdate(elapsed);
        std::cout << "elapsed " << elapsed << " us: ball moved " << ball.getPosition().getX() << " m\n";
        EXPECT_NEAR(ball.getPosition().getX(), 0.25f - 0.05f * 0.25f * 0.25f, 1e-4f);
    }
}

TEST(PhysicsWorldTest, NegativeOrNaNElapsedTimeIsReportedAndSimulatesNothing) {
    for (const real elapsed : {-16000.0f, std::numeric_limits<real>::quiet_NaN()}) {
        Physics world;
        SimBall ball{Vector(), Vector(1, 0, 0)};
        world.add(&ball);
        CoutCapture out;
        world.physicsUpdate(elapsed);
        EXPECT_EQ(out.text().rfind("PHYSICS:: IGNORING ELAPSED TIME ", 0), 0u) << out.text();
        EXPECT_EQ(ball.getPosition().getX(), 0.0f);
        EXPECT_TRUE(ball.isAwake());
    }
}

// The world only reports that the shot is over; the game's state is the match's to change.
TEST(PhysicsWorldTest, CallWithNoBallAwakeEndsTheShotEvenWithoutTimeForAStep) {
    Physics world;
    SimBall resting{Vector()};
    world.add(&resting);
    CoutCapture out;
    world.physicsUpdate(100);
    EXPECT_TRUE(world.isAnimationFinished());
    EXPECT_EQ(out.text(), "");
}

TEST(PhysicsWorldTest, ShotEndsAfterTheFirstStepWithNoBallAwake) {
    Physics world;
    SimBall ball{Vector(), Vector(0.0317f, 0, 0)}; // just above the sleep threshold
    world.add(&ball);
    world.physicsUpdate(500);
    EXPECT_FALSE(world.isAnimationFinished());
    world.physicsUpdate(5 * 500);
    EXPECT_TRUE(world.isAnimationFinished());
    EXPECT_FALSE(ball.isAwake());
    // Two steps of rolling, and the third, in which it falls asleep.
    EXPECT_NEAR(world.getLastShot().duration, 3 * Physics::STEP_SECONDS, 1e-9);
}

// The time left over when a shot ends is dropped: the next strike starts with an empty clock.
TEST(PhysicsWorldTest, NewStrikeStartsFromAnEmptyAccumulator) {
    Physics world;
    SimBall cue{Vector()};
    world.add(&cue);
    world.setCueBall(&cue);
    world.hitCueBall(Vector(0, 0, -1), 1, Vector());
    world.physicsUpdate(499);
    EXPECT_EQ(cue.getPosition().getZ(), 0.0f);
    world.hitCueBall(Vector(), 1, Vector());
    world.physicsUpdate(499);
    EXPECT_EQ(cue.getPosition().getZ(), 0.0f);
    world.physicsUpdate(1);
    EXPECT_GT(cue.getPosition().getZ(), 0.0f);
}

TEST(PhysicsWorldTest, ResetEmptiesTheWorldAndForgetsTheCueBall) {
    Physics world;
    SimBall ball{Vector(), Vector(1, 0, 0)};
    world.add(&ball);
    world.setCueBall(&ball);
    world.reset();
    EXPECT_TRUE(world.isAnimationFinished());
    CoutCapture out;
    world.debug();
    world.hitCueBall(Vector(0, 0, -1), 1, Vector());
    EXPECT_EQ(out.text(), "\nPHYSICS:: NO CUE BALL TO STRIKE\n") << "an empty listing, then no strike";
    expectVectorNear(ball.getVelocity(), Vector(1, 0, 0), 0);
}

// A frame may be racked from any play state, a shot or a pause included: the world lets go of the
// old frame's balls and cue ball first, so that only the new frame's balls are listed, struck and
// stepped (the old ones are freed by then).
TEST(PhysicsWorldTest, FrameRackedFromAnyPlayStateReplacesTheBallsAndTheCueBall) {
    Physics world;
    GameLogic logic{&world};
    logic.rack();
    for (int frame = 0; frame < 4; ++frame) {
        CoutCapture out;
        world.hitCueBall(Vector(0, 0, -1), 1, Vector());
        world.physicsUpdate(20 * 500);
        logic.rack();
        std::ostringstream expected;
        for (const RigidBody* ball : logic.getBalls())
            expected << ball->getPosition();
        expected << '\n';
        const std::string printed = out.text();
        world.debug();
        EXPECT_EQ(out.text().substr(printed.size()), expected.str()) << "frame " << frame;
        world.hitCueBall(Vector(0, 0, -1), 1, Vector());
        EXPECT_TRUE(logic.getBalls().back()->isAwake()) << "frame " << frame;
        EXPECT_EQ(printed.find("NO CUE BALL"), std::string::npos) << "frame " << frame;
    }
}

// Balls of a new frame may be made where freed ones were, at the same spot: they still get their
// neighbours, and a push still passes through them.
TEST(PhysicsWorldTest, NewFrameInTheOldFramesMemoryStillFindsItsNeighbours) {
    const real diameter = static_cast<real>(2 * BALLRADIUS);
    const real rowSpacing = diameter * std::sqrt(3.0f) / 2;
    const Vector places[] = {Vector(0, 0, 0), Vector(-diameter / 2, 0, rowSpacing),
                             Vector(diameter / 2, 0, rowSpacing), Vector(0, 0, -0.5f)};
    SimBall balls[] = {SimBall{places[0]}, SimBall{places[1]}, SimBall{places[2]}, SimBall{places[3]}};
    Physics world;
    for (int frame = 0; frame < 2; ++frame) {
        world.forgetFrame();
        for (int i = 0; i < 4; ++i) {
            balls[i] = SimBall{places[i]}; // a new ball in the old one's memory
            world.add(&balls[i]);
        }
        world.setCueBall(&balls[3]);
        world.hitCueBall(Vector(0, 0, -1), 2, Vector());
        world.physicsUpdate(0.3e6f);
        EXPECT_TRUE(balls[1].isAwake()) << "frame " << frame;
        EXPECT_TRUE(balls[2].isAwake()) << "frame " << frame;
    }
}

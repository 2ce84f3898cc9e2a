#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <vector>

#include "Common/Vector.h"
#include "Engine/Engine.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Model/Ball.h"
#include "Physics/Physics.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

namespace {

std::vector<Vector> positionsOf(const std::vector<RigidBody*>& balls) {
    std::vector<Vector> positions;
    for (const RigidBody* ball : balls)
        positions.push_back(ball->getPosition());
    return positions;
}

int ballsMovedSince(const std::vector<RigidBody*>& balls, const std::vector<Vector>& before) {
    int moved = 0;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const Vector p = balls[i]->getPosition();
        if (p.getX() != before[i].getX() || p.getY() != before[i].getY() || p.getZ() != before[i].getZ())
            ++moved;
    }
    return moved;
}

// The whole engine, as the game builds it, driven through its own key and idle entry points.
TEST(PausedShotTest, NoBallMovesWhileAShotIsPausedAndTheShotGoesOnAfterResuming) {
    const SavedGlState savedGl;
    // The state lines and the texture report are not under test here.
    std::unique_ptr<CoutCapture> console(new CoutCapture);

    const RackedEngine engine;
    GameState* state = engine->getState();
    ASSERT_EQ(GameState::HIT_BALL, state->getCurrentState());
    const std::vector<RigidBody*>& balls = engine->getLogic()->getBalls();
    ASSERT_EQ(22u, balls.size());
    engine->idle(); // aiming: starts the physics stopwatch, as the main loop does

    engine->handleKeyboardEvent('h', 0, 0);
    ASSERT_EQ(GameState::ANIMATION, state->getCurrentState());
    engine->handleKeyboardEvent('p', 0, 0);
    ASSERT_EQ(GameState::PAUSE_ANI, state->getCurrentState());

    const std::vector<Vector> paused = positionsOf(balls);
    for (int i = 0; i < 1000; ++i)
        engine->idle();
    EXPECT_EQ(0, ballsMovedSince(balls, paused));
    EXPECT_EQ(GameState::PAUSE_ANI, state->getCurrentState());
    EXPECT_TRUE(balls[21]->isAwake()) << "the struck cue ball keeps its speed through the pause";

    engine->handleKeyboardEvent('p', 0, 0);
    ASSERT_EQ(GameState::ANIMATION, state->getCurrentState());
    // The first steps may be shorter than the clock's microsecond; wait for motion, not for time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int idleCalls = 0;
    while (ballsMovedSince(balls, paused) == 0 && std::chrono::steady_clock::now() < giveUp) {
        engine->idle();
        ++idleCalls;
    }
    const Vector cue = balls[21]->getPosition();
    console.reset();
    std::cout << ballsMovedSince(balls, paused) << " balls moved after " << idleCalls << " idle calls\n";
    EXPECT_GT(ballsMovedSince(balls, paused), 0);
    EXPECT_GT(cue.getZ(), paused[21].getZ()) << "the cue ball rolls on towards the top cushion";
}

} // namespace

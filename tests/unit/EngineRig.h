#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Engine.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Game/PracticeRules.h"
#include "Model/Ball.h"
#include "Physics/Physics.h"
#include "Render/PauseOrbit.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"

// A fresh engine of its own, with the game state its session owns, its components built and
// subscribed as in the game but without a window, brought to the main menu as init() and run() bring
// it. It frees the engine when it goes.
class EngineRig {
public:
    EngineRig() {
        const CoutCapture quiet;
        engine = new Engine();
        state = engine->getState();
        state->setCurrentState(GameState::INIT);
        state->setCurrentState(GameState::MAIN_MENU);
    }
    ~EngineRig() { delete engine; }
    EngineRig(const EngineRig&) = delete;
    EngineRig& operator=(const EngineRig&) = delete;

    void press(const std::string& keys) {
        for (const char key : keys)
            engine->handleKeyboardEvent(static_cast<unsigned char>(key), 0, 0);
    }
    // Frames of about 60 Hz until the shot ends; a shot ends well within a simulated minute.
    void playShot() {
        for (int frame = 0; frame < 60 * 60 && state->getCurrentState() == GameState::ANIMATION; ++frame)
            engine->getMatch()->advance(16667);
        ASSERT_EQ(state->getCurrentState(), GameState::HIT_BALL);
    }
    Ball* ball(int number) const {
        return dynamic_cast<Ball*>(engine->getLogic()->getBalls().at(static_cast<std::size_t>(number)));
    }
    // Sets a ball down at rest somewhere else, as for a practice shot.
    void place(int number, const Vector& centre) { engine->getPhysics()->returnToPlay(ball(number), centre); }
    int ballsInPlay() const {
        int count = 0;
        for (const RigidBody* b : engine->getLogic()->getBalls())
            count += b->isInPlay() ? 1 : 0;
        return count;
    }

    Engine* engine = nullptr;
    GameState* state = nullptr; // the engine's
};

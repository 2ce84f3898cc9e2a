#include <gtest/gtest.h>

#include <cstdlib>

#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Physics/Physics.h"
#include "Render/Camera.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"

namespace {

const unsigned char ESCAPE = 27;

// Runs in a child process: brings a handler to `target`, presses the escape key, and ends with
// exit code 0 if the key left the process running. The camera is never moved: no GL call is made.
void pressEscapeIn(GameState::State target) {
    GameState* state = GameState::getInstance();
    // Held from a static, so that the leak checker of a sanitizer build finds nothing to report
    // when exit() runs: its own exit code must not pass for the game's.
    static Physics* const physics = new Physics();
    static EventHandler* handler =
        new EventHandler(new Match(physics, new GameLogic(physics), state), physics, new Camera(), state);
    state->subscribe(handler);
    const CoutCapture quiet; // the state lines, and "ALERT" before any table is active
    if (target != GameState::BEFORE_GAME) {
        state->setCurrentState(GameState::BALL_IN_HOLE);
        state->setCurrentState(GameState::INIT);
        state->setCurrentState(target);
    }
    handler->handleKeyboardEvent(ESCAPE, 0, 0);
    std::exit(0);
}

TEST(EscapeKeyTest, EndsTheProcessWithCode1OnlyWhilePaused) {
    const struct {
        GameState::State state;
        int exitCode;
    } cases[] = {
        {GameState::BEFORE_GAME, 0}, // no table yet: "ALERT"
        {GameState::MAIN_MENU, 0},   {GameState::HIT_BALL, 0},  {GameState::ANIMATION, 0},
        {GameState::PAUSE_HIT, 1},   {GameState::PAUSE_ANI, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(pressEscapeIn(c.state), ::testing::ExitedWithCode(c.exitCode), "")
            << "escape in state " << int(c.state);
    }
}

} // namespace

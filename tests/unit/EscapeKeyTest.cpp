#include <gtest/gtest.h>

#include "BareKeyHandler.h"
#include "Game/GameState.h"

namespace {

// The escape key asks the session to leave the game in a pause only; the game's main loop then
// returns and the game ends with exit code 1 once it has freed the engine (the end-to-end tests run
// that on the real game). Before any table is active the key prints "ALERT" and asks nothing.
TEST(EscapeKeyTest, AsksToLeaveTheGameOnlyWhilePaused) {
    const struct {
        GameState::State state;
        bool leaves;
    } cases[] = {
        {GameState::MAIN_MENU, false}, {GameState::HIT_BALL, false}, {GameState::ANIMATION, false},
        {GameState::PAUSE_HIT, true},  {GameState::PAUSE_ANI, true},
    };
    for (const auto& c : cases) {
        BareKeyHandler game;
        game.state->setCurrentState(c.state);
        game.handler.handleKeyboardEvent(EventHandler::ESCAPE, 0, 0);
        EXPECT_EQ(game.session.isQuitAsked(), c.leaves) << "escape in state " << GameState::nameOf(c.state);
    }
}

} // namespace

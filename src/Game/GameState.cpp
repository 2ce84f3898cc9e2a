/*
 * Keeps a state change, its console line and its notification in one fixed order.
 */
#include "Game/GameState.h"

#include <iostream>

namespace {
const char* const names[8] = {"INIT",      "MAIN_MENU", "NEW_GAME", "HIT_BALL",
                              "ANIMATION", "PAUSE",     "PAUSE",    "BALL_IN_HOLE"};
} // namespace

const char* GameState::nameOf(State state) {
    if (state < INIT || state > BALL_IN_HOLE)
        return "BEFORE_GAME";
    return names[state];
}

void GameState::setCurrentState(State state) {
    if (state == currentState)
        return;
    // Stored before the notification, so observers that read the state get the new one.
    currentState = state;
    std::cout << "STATE:: " << nameOf(state) << '\n';
    notifySubscribers();
}

#pragma once

#include "Game/IObservable.h"

// The one value that drives the game, owned by the session that plays it. Every change is printed and
// pushed at once to the observers.
class GameState : public IObservable {
public:
    enum State {
        BEFORE_GAME = -1, // the state exists; nothing has started
        INIT = 0,         // the window exists; textures and display lists are being set up
        MAIN_MENU = 1,
        NEW_GAME = 2,    // a frame is being racked, within one key event
        HIT_BALL = 3,    // every ball at rest; the player aims
        ANIMATION = 4,   // a shot is running
        PAUSE_HIT = 5,   // paused while aiming
        PAUSE_ANI = 6,   // paused during a shot
        BALL_IN_HOLE = 7 // declared; nothing enters it
    };

    GameState() : currentState(BEFORE_GAME) {}
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    State getCurrentState() const { return currentState; }
    // Setting the state that is already current does nothing. Otherwise prints "STATE:: " and the
    // state's name, then notifies every observer before it returns.
    void setCurrentState(State state);

    // The printed name of a state; both pauses are "PAUSE".
    static const char* nameOf(State state);

private:
    State currentState;
};

#pragma once

#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Physics/Physics.h"
#include "Render/Camera.h"
#include "Session/Session.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"

// The key handler over a bare game (physics, camera, rack and session; no window), subscribed to the
// game state and brought through INIT as the game starts, its console lines kept quiet. It leaves the
// state at the main menu and unsubscribes when it goes, so the next test finds the state as it was.
class BareKeyHandler {
public:
    BareKeyHandler()
        : state(GameState::getInstance()), logic(&physics), session(&physics, &logic, state),
          handler(&session, &camera) {
        state->subscribe(&handler);
        state->setCurrentState(GameState::BALL_IN_HOLE);
        state->setCurrentState(GameState::INIT);
    }
    ~BareKeyHandler() {
        state->setCurrentState(GameState::MAIN_MENU);
        state->unSubscribe(&handler);
    }
    BareKeyHandler(const BareKeyHandler&) = delete;
    BareKeyHandler& operator=(const BareKeyHandler&) = delete;

    GameState* const state;
    const CoutCapture quiet;
    Physics physics;
    Camera camera;
    GameLogic logic;
    Session session;
    EventHandler handler;
};

#pragma once

#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Physics/Physics.h"
#include "Render/Camera.h"
#include "Session/Session.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"

// The key handler over a bare game (physics, camera, rack and session; no window), subscribed to the
// session's game state and brought through INIT as the game starts, its console lines kept quiet.
class BareKeyHandler {
public:
    BareKeyHandler()
        : logic(&physics), session(&physics, &logic), state(&session.getState()), handler(&session, &camera) {
        state->subscribe(&handler);
        state->setCurrentState(GameState::INIT);
    }
    ~BareKeyHandler() { state->unSubscribe(&handler); }
    BareKeyHandler(const BareKeyHandler&) = delete;
    BareKeyHandler& operator=(const BareKeyHandler&) = delete;

    const CoutCapture quiet;
    Physics physics;
    Camera camera;
    GameLogic logic;
    Session session;
    GameState* const state; // the session's
    EventHandler handler;
};

#pragma once

#include "Common/Vector.h"

class Shot;

// Hears what happened in a session, after it happened. Each event is told to every listener in the
// order they were added; a listener hears only what it overrides.
class SessionListener {
public:
    virtual ~SessionListener() = default;
    virtual void frameRacked() {}
    // A seat's turn at the table begins: after a rack, and after every shot judged.
    virtual void turnBegan(int /*seat*/) {}
    virtual void shotStruck(const Shot& /*shot*/) {}
    virtual void shotJudged() {}
    virtual void frameOver() {}
    virtual void matchOver() {}
    // The shot in hand was given a direction (unit, in the table plane) the view does not show yet:
    // by the computer or the coach. The view follows it.
    virtual void aimSet(const Vector& /*direction*/) {}
    // The player asked to leave the game.
    virtual void quitAsked() {}
};

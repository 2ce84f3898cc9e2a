#pragma once

#include "Physics/ShotRecord.h"

class Shot;

// The rules a match is played by: they judge every shot once its balls have come to rest, put back
// on the table what goes back, and say who plays next. The practice table is one set; a frame for
// two players is another.
class Rules {
public:
    virtual ~Rules() = default;
    // A new frame has been racked.
    virtual void newFrame() = 0;
    // The cue ball is about to be struck with the shot: the balls lie as the shot finds them.
    virtual void shotStarted(const Shot&) {}
    // Whether a shot may be played now (not once a frame is over).
    virtual bool mayStrike() const { return true; }
    // Every ball of the shot is at rest: judge it and put back what goes back before the next shot.
    virtual void shotEnded(const ShotRecord& record) = 0;
    // The player to play next, from 0.
    virtual int playerToPlay() const = 0;
    // The rules of the game being played, when these only stand in for them for a while (a replay);
    // else these themselves.
    virtual const Rules& standingFor() const { return *this; }
};

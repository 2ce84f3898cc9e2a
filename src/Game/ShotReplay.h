#pragma once

#include "Game/Rules.h"
#include "Game/ShotFile.h"

class GameLogic;
class GameState;
class Match;
class Physics;

// Plays a shot again, bit for bit: the balls go back where they lay before it, and the match strikes
// the same shot as it strikes any other, through the same fixed steps of the same physics. No one
// judges it: while it runs the match's rules are this replay, which at the end puts the table back
// as it was before the replay began (or, for a shot file, leaves it where the shot left it) and
// hands the match its own rules back.
class ShotReplay : public Rules {
public:
    static const char* const START_LINE;
    static const char* const END_LINE;
    static const char* const NOTHING_TO_REPLAY_LINE;

    // None is owned; the state is the game's, which a shot is played again from aiming only.
    ShotReplay(Match* match, Physics* physics, GameLogic* logic, const GameState* state);

    // From aiming, plays `shot` again from its layout; afterwards the table is as it is now.
    void playAgain(const ShotFile::Setup& shot);
    // From aiming, plays a shot file; afterwards the balls lie where it left them.
    void playFile(const ShotFile::Setup& shot);
    bool isRunning() const { return judged != nullptr; }
    // A shot of the frame played again, as opposed to a shot file's shot, which is a new one.
    bool isPlayingAgain() const { return isRunning() && putBackAfter; }

    // A frame racked during the replay (from its pause) ends it: the frame's own rules take over.
    void newFrame() override;
    void shotEnded(const ShotRecord& record) override;
    int playerToPlay() const override;
    // While it runs, the match's own rules, whose mode the picture shows.
    const Rules& standingFor() const override;

private:
    void start(const ShotFile::Setup& shot);
    void handBack();

    Match* match;      // not owned
    Physics* physics;  // not owned
    GameLogic* logic;  // not owned
    const GameState* state; // not owned
    Rules* judged;     // the match's own rules while a replay runs, else null; not owned
    bool putBackAfter; // the table goes back to `after` when the replay ends
    ShotFile::Setup after;
};

#pragma once

#include <string>

#include "Common/Types.h"
#include "Game/DrillRules.h"
#include "Game/Shot.h"
#include "Physics/ShotRecord.h"

class Drill;
class FrameForTwo;
class GameLogic;
class GameState;
class Physics;
class PracticeRules;
class Rules;
struct SavedMatch;

// The one owner of a shot and its end. It keeps the shot in hand, racks frames, strikes, steps the
// physics while the shot runs and, once every ball is at rest, hands the shot's record to the rules,
// which judge it and put back what goes back; only then does the game return to aiming. In practice
// a match has one player and the practice rules.
class Match {
public:
    Match(Physics* physics, GameLogic* logic, GameState* state);
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // The shot the aiming keys edit; its direction is taken when it is struck.
    Shot& shotInHand() { return inHand; }
    const Shot& shotInHand() const { return inHand; }

    // A new frame: NEW_GAME, the rack and the rules' new frame, then HIT_BALL, one change after the
    // other, so that every observer sees both.
    void rack();
    // From aiming: ANIMATION, then the physics strikes the cue ball with the shot. Anywhere else it
    // does nothing.
    void strike(const Shot& shot);
    // While the shot runs: advances the physics by the real time elapsed, microseconds; the step
    // after which every ball is at rest ends the shot.
    void advance(real elapsedMicroSec);
    // Racks so far; a new number tells a drawing that the frame's balls are new.
    int getFrameNumber() const { return frames; }

    const ShotRecord& lastShot() const;
    // The last shot struck, as the physics was handed it; the default shot before the first.
    const Shot& lastStruck() const { return struck; }
    Rules& getRules() const { return *rules; }
    // The rules the match is played by from the next frame on; not owned. Null: the practice rules.
    void setRules(Rules* played);
    PracticeRules& getPractice() const { return *practice; }
    // Frames of snooker between two players, played from the next rack on; practice from 'y'.
    FrameForTwo& getFrameForTwo() const { return *frameForTwo; }
    void playFramesForTwo();
    // Takes up a match of frames for two left in another run, racked as it was left. False, with the
    // reason, when it cannot be; a new frame for two is racked instead.
    bool resumeFramesForTwo(const SavedMatch& saved, std::string& why);
    void playPractice() { setRules(nullptr); }
    // The practice drills, played from the next rack on once chosen.
    Drill& getDrill() const { return *drill; }
    void playDrill(DrillRules::Kind kind);
    // Practice, one player: the only play that may take a shot back. A replay of a practice shot is
    // practice too.
    bool isPractice() const;
    bool isFramesForTwo() const;
    bool isDrill() const;

private:
    void endShot();

    Physics* physics;        // not owned
    GameLogic* logic;        // not owned
    GameState* state;        // not owned
    PracticeRules* practice; // owned
    FrameForTwo* frameForTwo; // owned
    Drill* drill;             // owned
    Rules* rules;            // the practice rules or another set, not owned
    Shot inHand;
    Shot struck;
    int frames;
};

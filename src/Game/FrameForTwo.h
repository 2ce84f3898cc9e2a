#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "Game/FrameRules.h"
#include "Game/Rules.h"
#include "Game/Statistics.h"
#include "Game/TableLayout.h"

class GameLogic;
class Physics;
class RigidBody;
struct SavedMatch;

// A match of frames of snooker between two players at one keyboard, best of N frames. The frame
// rules judge every shot; this puts the balls where the judgement says (colours re-spotted, the cue
// ball in hand in the D, the balls put back after a miss), carries out the choices of the player
// coming in after a foul, and writes the console lines of the frame:
//   TURN:: PLAYER n        a visit begins (players are 1 and 2)
//   FOUL:: <WHAT> <penalty>
//   MISS
//   FREE BALL
//   TOUCHING BALL          the cue ball rests against a ball for the next shot
//   SCORE:: a b            after every shot
//   FRAME:: PLAYER n WINS a b
class FrameForTwo : public Rules {
public:
    // The shot preview in a frame for two: as in practice, only the ghost ball and the start of
    // the object ball's path, or none.
    enum class Preview { WHOLE, SHORT, OFF };
    // The draws for the re-spotted black come from this seed, so that a frame replays alike.
    static constexpr std::uint32_t LOTS_SEED = 2026;
    // One press moves the cue ball in hand this far, metres.
    static constexpr real IN_HAND_STEP = 0.01f;
    // The longest match offered: best of this many frames.
    static constexpr int LONGEST_MATCH = 9;

    FrameForTwo(Physics* physics, GameLogic* logic);

    void newFrame() override;
    // No frames won and no figures: the next frame racked begins a match.
    void newMatch();
    void shotStarted(const Shot& shot) override;
    void shotEnded(const ShotRecord& record) override;
    int playerToPlay() const override { return rules.state().toPlay; }
    bool mayStrike() const override;

    // Best of 1, 3, 5 ... frames; the next choice after n, round to 1 after the longest.
    void setBestOf(int frames) { bestOf = frames; }
    int getBestOf() const { return bestOf; }
    static int nextBestOf(int frames);
    const std::array<int, FrameRules::PLAYERS>& getFramesWon() const { return framesWon; }
    bool isMatchOver() const;
    Preview getPreview() const { return preview; }
    void setPreview(Preview setting) { preview = setting; }
    static Preview nextPreview(Preview setting);
    static const char* nameOf(Preview setting);

    const FrameRules& getRules() const { return rules; }
    // Asked whether a snookered striker who missed could have hit a ball on (not owned; null: never
    // a miss when snookered).
    void setEscapeSearch(EscapeSearch* search) { rules.setEscapeSearch(search); }
    // What the last shot brought: the foul and its penalty, free ball, miss, the frame's result.
    const std::string& getMessage() const { return message; }

    // After a foul, the player coming in makes the offender play again, from where the balls lie
    // or, after a miss, with the balls put back. False when the choice is not open.
    bool offenderPlaysAgain();
    bool putBallsBack();
    // Names the next ball that can be nominated (the colours after a red, any ball with a free
    // ball), round to none after the last. False when nothing can be nominated.
    bool nominateNext();
    // The player to play gives the frame to the other.
    void concede();

    bool isBallInHand() const { return rules.state().cueBallInHand && !rules.state().over; }
    // The cue ball in hand goes there, if it lies in the D and touches no ball; else nothing moves.
    bool placeCueBallAt(const Vector& centre);
    // Moves the cue ball in hand by (across, along) metres, as placeCueBallAt.
    bool moveCueBallInHand(real across, real along);

    // The balls in play now.
    TableLayout layoutNow() const;

    // Each player's figures, frame by frame, since the match began.
    const Statistics& getStatistics() const { return statistics; }
    // The clock that times the players' visits, seconds; a steady clock unless set.
    void setClock(std::function<double()> seconds);

    // The match as it stands, between shots, to be taken up again exactly (the computer's part is
    // the caller's to fill in).
    SavedMatch saved() const;
    // Takes up a match saved(): the frame racked, the balls go where it says. False, with the
    // reason, when it cannot arise; nothing is changed then.
    bool resume(const SavedMatch& match, std::string& why);

private:
    void respot(const FrameRules::Judgement& judgement);
    void putCueBallInTheD();
    void putBack(const TableLayout& layout);
    void printJudgement(const FrameRules::Judgement& judgement) const;
    void describe(const FrameRules::Judgement& judgement);
    void printTurn() const;
    void recordFrameEnd();
    RigidBody* cueBall() const;

    Physics* physics; // not owned
    GameLogic* logic; // not owned
    FrameRules rules;
    TableLayout beforeShot; // the balls as the shot in play found them
    TableLayout beforeFoul; // ... and as the last foul found them, for putting them back
    int bestOf;
    std::array<int, FrameRules::PLAYERS> framesWon;
    int framesPlayed;
    Preview preview;
    std::string message;
    Statistics statistics;
    FrameRules::State rulesBeforeShot;
    Vector struckDirection; // of the shot in play, unit
    std::function<double()> clock;
    double visitTimedFrom; // the clock when the time at the table last went to a player, seconds
};

#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "Common/Vector.h"
#include "Opponent/Player.h"

class FrameForTwo;
class Opponent;
class Session;

// The computer's seat in a frame against it. On its turn, while aiming, it first takes the decisions
// of a player: after a foul, whether to play on, have the offender play again or have the balls put
// back; with the cue ball in hand, where to put it in the D; to concede, once it needs snookers. Then
// it thinks on a thread of its own, on copies of the layout and the rules' state, while the view goes
// behind the cue ball; turns the aim to its choice, waits a moment and strikes, with its level's
// execution error. Every move goes to the session as a command from its seat, as a person's would.
// The skip key strikes at once, as soon as it has chosen. A plan that a rack, a concession or a
// change of mode makes stale is cancelled: its thread runs on to its end on its own copies, and
// what it chose is never played.
class ComputerSeat {
public:
    // The computer is the second player.
    static constexpr int COMPUTER = 1;
    // The aim turns to the computer's choice in this long, then it waits this long before the strike.
    static constexpr double TURN_SECONDS = 1.2;
    static constexpr double PAUSE_SECONDS = 0.8;
    static constexpr int DEFAULT_LEVEL = 3;

    explicit ComputerSeat(Session* session);
    // Waits for every plan still running, cancelled or not.
    ~ComputerSeat();
    ComputerSeat(const ComputerSeat&) = delete;
    ComputerSeat& operator=(const ComputerSeat&) = delete;

    int getLevel() const { return level; }
    // 1 to 5, round to 1 after 5: the level of the next frame against the computer.
    void nextLevel();
    // A level kept in the options; one out of range gives the nearest.
    void setLevel(int chosen);
    // The frames from the next rack on are against the computer (true) or not; cancels any plan.
    void setPlaying(bool on);
    bool isPlaying() const { return playing; }
    // It is the computer's turn in a frame against it that is not over.
    bool isComputersTurn() const;

    // Moves the computer's visit on; `now` is a steady clock, seconds. Called while aiming.
    void idle(double now);
    // The strike comes at once, as soon as the computer has chosen (waiting for it if need be).
    void skipWait(double now);
    // Waits until the computer has chosen its shot, if it is thinking.
    void waitForChoice();
    // Gives up the visit in hand: a plan being thought is never played, and the next visit starts
    // from its decisions with an opponent of its own.
    void cancel();
    // Whether a plan is being thought for the visit in hand.
    bool isThinking() const;

private:
    enum class Phase { READY, THINKING, TURNING, PAUSING };

    // The decisions before a shot; false when they ended the computer's turn or the frame.
    bool decide();
    void startThinking(double now);
    void aimAt(double fraction);
    void strike();
    void forgetFinishedPlans();
    FrameForTwo& frames() const;

    Session* session; // not owned: the computer's moves go through its gate
    int level;
    bool playing;
    // Of the current frame; shared with the thread that thinks with it, which may outlive its visit.
    std::shared_ptr<Opponent> opponent;
    std::future<Player::Choice> thinking;
    std::vector<std::future<Player::Choice>> cancelled; // plans given up, still running
    Phase phase;
    Player::Choice choice;
    Vector aimBefore;  // the shot direction when the computer started turning the aim
    double phaseStart; // seconds, on the clock idle is given
    int frameNumber;   // the match's rack the opponent was made for; -1 for none
};

#pragma once

#include <cstdint>
#include <future>
#include <memory>

#include "Common/Vector.h"
#include "Opponent/Player.h"

class EventHandler;
class FrameForTwo;
class Match;
class Opponent;
class Physics;

// Plays the computer's visits in a frame against it, on the table the player sees. On its turn, while
// aiming, it first takes the decisions of a player: after a foul, whether to play on, have the
// offender play again or have the balls put back; with the cue ball in hand, where to put it in the
// D; to concede, once it needs snookers. Then it thinks on a thread of its own while the camera goes
// behind the cue ball, turns the aim to its choice, waits a moment and strikes, with its level's
// execution error. The skip key strikes at once, as soon as it has chosen.
class ComputerTurn {
public:
    // The computer is the second player.
    static constexpr int COMPUTER = 1;
    // The aim turns to the computer's choice in this long, then it waits this long before the strike.
    static constexpr double TURN_SECONDS = 1.2;
    static constexpr double PAUSE_SECONDS = 0.8;
    static constexpr int DEFAULT_LEVEL = 3;

    ComputerTurn(Match* match, Physics* physics, EventHandler* aiming);
    ~ComputerTurn();
    ComputerTurn(const ComputerTurn&) = delete;
    ComputerTurn& operator=(const ComputerTurn&) = delete;

    int getLevel() const { return level; }
    // 1 to 5, round to 1 after 5: the level of the next frame against the computer.
    void nextLevel();
    // The frames from the next rack on are against the computer (true) or not.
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

private:
    enum class Phase { READY, THINKING, TURNING, PAUSING };

    // The decisions before a shot; false when they ended the computer's turn or the frame.
    bool decide();
    void settle();
    void startThinking(double now);
    void aimAt(double fraction);
    void strike();
    FrameForTwo& frames() const;

    Match* match;          // not owned
    Physics* physics;      // not owned
    EventHandler* aiming;  // not owned: turns the shot and the camera with it
    int level;
    bool playing;
    std::unique_ptr<Opponent> opponent; // of the current frame; only the thinking thread uses it meanwhile
    std::future<Player::Choice> thinking;
    Phase phase;
    Player::Choice choice;
    Vector aimBefore; // the shot direction when the computer started turning the aim
    double phaseStart; // seconds, on the clock idle is given
    int frameNumber;   // the match's rack the opponent was made for
};

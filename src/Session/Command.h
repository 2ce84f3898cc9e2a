#pragma once

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Game/DrillRules.h"
#include "Game/Shot.h"
#include "Opponent/CueStroke.h"

// One move of a player, as a value: what a key, the mouse or the computer asks the session to do.
// The session alone decides whether the seat that makes it may make it now (Session::submit).
struct Command {
    enum class Kind {
        // The main menu: a mode, and the settings of the next frames.
        PLAY_PRACTICE,
        PLAY_FRAMES_FOR_TWO,
        PLAY_THE_COMPUTER,
        NEXT_COMPUTER_LEVEL,
        NEXT_BEST_OF,
        NEXT_PREVIEW,
        NEXT_DIFFICULTY, // of the person's cue
        PLAY_DRILL,      // `drill`
        RESUME_MATCH,    // the match left, from its file
        TOURNAMENT,      // the tournament kept, or a new draw
        PLAY_TOURNAMENT_TIE, // the person's next tie in it (a new draw once it is over)
        // The shot in hand, while aiming.
        AIM,          // `direction`: where the cue ball goes; `fromView`: the view already shows it
        RAISE_POWER,  // x1.1
        LOWER_POWER,  // x0.9
        SET_POWER,    // `speed`, m/s
        MOVE_TIP,     // by (`across`, `along`) steps of the tip
        CENTRE_TIP,   // and the cue back to level
        RAISE_CUE,    // the cue's elevation up a step (Shot::ELEVATION_STEP)
        LOWER_CUE,    // and down
        SET_SHOT,     // the speed, tip and elevation of `shot` (its direction goes through AIM)
        // `shot` when `withShot`, else the shot in hand through the person's cue, `stroke` its faults
        STRIKE,
        COACH,        // the top level's choice for the seat's position becomes the shot in hand
        // A frame for two.
        OFFENDER_AGAIN,
        PUT_BALLS_BACK,
        NOMINATE,
        CONCEDE,
        PLACE_CUE_BALL, // the cue ball in hand to `point`, on the cloth
        MOVE_CUE_BALL,  // the cue ball in hand by (`across`, `along`) metres
        // Practice.
        TOGGLE_POTTING,
        UNDO,
        // The frame's shots.
        REPLAY,
        SAVE,
        // The table and the game.
        RACK,
        PAUSE, // into a pause, or out of it
        QUIT,  // from a pause
        LEAVE, // from a pause back to the main menu, a match of frames not yet decided kept
    };

    Kind kind;
    Vector direction; // AIM
    bool fromView = false;
    Vector point; // PLACE_CUE_BALL, metres
    real speed = 0; // SET_POWER, m/s
    real across = 0; // MOVE_TIP (steps), MOVE_CUE_BALL (metres)
    real along = 0;
    Shot shot; // SET_SHOT, STRIKE
    bool withShot = false;
    CueStroke::Faults stroke; // STRIKE by the person's cue: none for the strike key
    DrillRules::Kind drill = DrillRules::Kind::LINE_UP; // PLAY_DRILL

    explicit Command(Kind k) : kind(k) {}

    static Command aim(const Vector& towards, bool shownAlready) {
        Command c(Kind::AIM);
        c.direction = towards;
        c.fromView = shownAlready;
        return c;
    }
    static Command power(real metresPerSecond) {
        Command c(Kind::SET_POWER);
        c.speed = metresPerSecond;
        return c;
    }
    static Command tip(int acrossSteps, int upSteps) {
        Command c(Kind::MOVE_TIP);
        c.across = static_cast<real>(acrossSteps);
        c.along = static_cast<real>(upSteps);
        return c;
    }
    static Command placeCueBall(const Vector& onCloth) {
        Command c(Kind::PLACE_CUE_BALL);
        c.point = onCloth;
        return c;
    }
    static Command moveCueBall(real acrossMetres, real alongMetres) {
        Command c(Kind::MOVE_CUE_BALL);
        c.across = acrossMetres;
        c.along = alongMetres;
        return c;
    }
    static Command paceAndTip(const Shot& of) {
        Command c(Kind::SET_SHOT);
        c.shot = of;
        return c;
    }
    static Command drillOf(DrillRules::Kind kind) {
        Command c(Kind::PLAY_DRILL);
        c.drill = kind;
        return c;
    }
    static Command strokeOf(const CueStroke::Faults& faults) {
        Command c(Kind::STRIKE);
        c.stroke = faults;
        return c;
    }
    static Command strike(const Shot& played) {
        Command c(Kind::STRIKE);
        c.shot = played;
        c.withShot = true;
        return c;
    }
};

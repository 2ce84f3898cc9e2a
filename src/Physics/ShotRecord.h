#pragma once

#include <vector>

#include "Common/Types.h"
#include "Common/Vector.h"

// One thing that happened to the balls during a shot, with the time from the strike.
struct ShotEvent {
    enum class Kind { BALL, CUSHION, POCKET };
    double time; // seconds from the strike to the start of the step in which it happened
    Kind kind;
    int a;      // the ball's number (for BALL, the first of the two)
    int b;      // BALL: the other ball's number; CUSHION: -1, or on the potting table the jaw struck
                // (PocketGeometry::jawName); POCKET: the pocket's index in POCKETS
    real speed; // the speed at which the two closed, m/s; 0 for a pocket
};

// What one shot did, from the strike until every ball is at rest. The physics only reports: what the
// shot means for the players is for the rules to judge.
struct ShotRecord {
    Vector aim;                           // the direction the cue ball was struck in, unit; zero before
    int firstStruck = -1;                 // the first ball the cue ball touched; -1 while none
    std::vector<int> firstStruckTogether; // every ball the cue ball met in the step of that first contact
    std::vector<int> potted;              // the balls that dropped, in the order they dropped
    std::vector<ShotEvent> events;        // impacts and drops, in time order
    double duration = 0;                  // seconds of play from the strike until every ball rested
    bool miscue = false;                  // the cue tip slipped off the ball (snooker table only)
    // Indexed by ball number: the least distance between the centres of the cue ball and that ball
    // from the strike until every ball rested, metres, as the steps found them; infinite for the cue
    // ball itself and for a ball not in play. Empty when no cue ball was struck.
    std::vector<double> cueBallNearest;
};

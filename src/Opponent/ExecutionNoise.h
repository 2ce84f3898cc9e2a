#pragma once

#include "Game/Shot.h"

class SeededRandom;

// How far a player's stroke strays from the shot it means to play: Gaussian errors on the direction
// and on the speed. The figures of the computational pool tournaments (FastFiz's noise model, used
// by PickPocket and CueCard) are 0.1 degree on the aim and 0.075 m/s on the speed.
struct ExecutionNoise {
    static constexpr double TOURNAMENT_AIM_DEGREES = 0.1;
    static constexpr double TOURNAMENT_SPEED = 0.075; // m/s

    double aimDegrees = TOURNAMENT_AIM_DEGREES; // standard deviation of the direction
    double speed = TOURNAMENT_SPEED;            // standard deviation of the speed, m/s

    // A cue without error: every deviation zero.
    static ExecutionNoise none() { return {0, 0}; }
    bool isNone() const { return aimDegrees == 0 && speed == 0; }

    // The shot as it is played: the direction turned and the speed changed by one draw each, the
    // speed kept within the strike's limits. A cue without error plays the shot as it is meant, and
    // draws nothing.
    Shot apply(const Shot& meant, SeededRandom& random) const;
};

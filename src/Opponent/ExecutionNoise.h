#pragma once

#include "Common/Constants.h"
#include "Game/Shot.h"

class SeededRandom;

// How far a player's stroke strays from the shot it means to play: Gaussian errors on the direction,
// the speed, the tip's two offsets and the cue's elevation. The figures of the computational pool
// tournaments (FastFiz's noise model, used by PickPocket and CueCard) are 0.1 degree on the aim,
// 0.075 m/s on the speed, 0.5 mm on each tip offset and 0.125 degree on the elevation.
struct ExecutionNoise {
    static constexpr double TOURNAMENT_AIM_DEGREES = 0.1;
    static constexpr double TOURNAMENT_SPEED = 0.075;                     // m/s
    static constexpr double TOURNAMENT_TIP = 0.0005 / BALLRADIUS;          // 0.5 mm, in ball radii
    static constexpr double TOURNAMENT_ELEVATION_DEGREES = 0.125;

    double aimDegrees = TOURNAMENT_AIM_DEGREES;             // standard deviation of the direction
    double speed = TOURNAMENT_SPEED;                        // standard deviation of the speed, m/s
    double tip = TOURNAMENT_TIP;                            // of each tip offset, ball radii
    double elevationDegrees = TOURNAMENT_ELEVATION_DEGREES; // of the cue's elevation

    // A cue with these errors of aim and speed, and the tip's and the elevation's errors in the same
    // proportion to the tournament figures as its aim's.
    static ExecutionNoise scaledFromAim(double aimDegrees, double speed) {
        const double scale = aimDegrees / TOURNAMENT_AIM_DEGREES;
        return {aimDegrees, speed, TOURNAMENT_TIP * scale, TOURNAMENT_ELEVATION_DEGREES * scale};
    }
    // A cue without error: every deviation zero.
    static ExecutionNoise none() { return {0, 0, 0, 0}; }
    bool isNone() const { return aimDegrees == 0 && speed == 0 && tip == 0 && elevationDegrees == 0; }

    // The shot as it is played: the direction turned, the speed, the tip's side and height and the
    // elevation changed by one draw each, in that order; the speed kept within the strike's limits, the
    // elevation at or above level (a tip pushed past the miscue limit miscues on the snooker table). A
    // cue without error plays the shot as it is meant, and draws nothing.
    Shot apply(const Shot& meant, SeededRandom& random) const;
};

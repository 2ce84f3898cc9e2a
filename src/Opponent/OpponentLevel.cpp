#include "Opponent/OpponentLevel.h"

#include <algorithm>

// The top level has the tournament cue; each level below strays about half as far again and looks less
// far ahead, with fewer paces and spins to play position with, so that every level is clearly the
// stronger of two neighbours. How they choose: level 1, a beginner, plays a pot whenever it sees one
// and safe only when it sees none; level 2 plays safe too, by points; from level 3, a club player, they
// play for the frame, looking one shot ahead for position; the top level also refines its pace and spin.
OpponentLevel OpponentLevel::of(int level) {
    switch (std::clamp(level, LOWEST, HIGHEST)) {
    case 1:
        return {ExecutionNoise::scaledFromAim(0.5, 0.2), 4, 3, 2, 2, 3, 3, 0.2, 0, 1, false, false};
    case 2:
        return {ExecutionNoise::scaledFromAim(0.33, 0.15), 6, 4, 3, 3, 4, 4, 0.4, 0, 2, true, false};
    case 3:
        return {ExecutionNoise::scaledFromAim(0.22, 0.12), 10, 5, 3, 4, 8, 8, 0.7, 0, 3, true, true};
    case 4:
        return {ExecutionNoise::scaledFromAim(0.15, 0.1), 10, 6, 3, 5, 12, 16, 0.9, 0, 4, true, true};
    default:
        return {ExecutionNoise(), 12, 9, 5, 6, 16, 24, 1.0, 5, 8, true, true};
    }
}

OpponentLevel OpponentLevel::byPoints(int level) {
    OpponentLevel byPoints = of(level);
    byPoints.playsSafe = true;
    byPoints.playsForTheFrame = false;
    return byPoints;
}

OpponentLevel OpponentLevel::lookingTwoShotsAhead(int level) {
    OpponentLevel twoShotsAhead = of(level);
    twoShotsAhead.lookedAhead = LOOKED_AHEAD;
    return twoShotsAhead;
}

#pragma once

#include <cstdint>

#include "Opponent/ExecutionNoise.h"
#include "Opponent/Layout.h"
#include "Opponent/ShotSimulator.h"

class Referee;

// The worth of a position judged by the next shot itself, as the computer player would play it at
// a small budget: the likeliest few pots by geometry, at a few paces and spins, each aimed and played
// ahead as meant, and the best of them again a few times with the cue's error. Geometry alone
// judges a pot by the line to the pocket; played ahead, the pot also shows where the cue ball goes
// (in-offs, kisses, throw, cushions) and the position it leaves in turn.
class NextShotSearch {
public:
    struct Budget {
        int pots = 3;      // the likeliest by geometry, played ahead
        int speeds = 3;    // paces of each (the first of SPEEDS)
        int tips = 2;      // tips at each pace (the first of TIPS)
        int finalists = 2; // the best of them by their clean runs, played again with noise
        int runs = 6;      // noisy runs of each finalist
    };

    // The points the player to play may count on from this layout by its best pot: the mean over the
    // best finalist's noisy runs of the points each scored, less any penalty, and for a run that
    // keeps the visit going the next pot's worth from where the cue ball stopped (Opponent::bestNextPot).
    // Never below 0 (it can always play safe); 0 when no pot is on. Follows from the seed alone. The
    // shots it played ahead are added to shotsPlayed.
    static double worth(const Layout& layout, const Referee& referee, const ExecutionNoise& noise,
                        const Budget& budget, std::uint64_t seed, ShotSimulator& simulator, int& shotsPlayed);
};

#pragma once

#include <vector>

#include "Game/FrameRules.h"

// The chance that a player wins the frame from where it stands: the lead, the points still on the
// table, the reds left and whose turn it is. A logistic curve of the lead measured against the
// spread of what the points left can still bring,
//     chance = 1 / (1 + exp(-z)),
//     z = (lead + leadPerRed * reds / 15) * points ahead / sqrt(pointsLeft + spread) ± (turn + turnPerRed * reds / 15),
// the turn's worth added for the player to play and taken off for the other. Its figures are
// fitted to the positions of the computer's own self-play duels (scripts/make-frame-win-table) and
// shipped in FrameWinFit.inc. Both players' chances add up to 1, the chance grows with the lead and,
// for the player ahead, falls as more points are left.
class FrameWinChance {
public:
    struct Fit {
        double lead = 0;       // weight of the lead over the root of the points left (reds gone)
        double leadPerRed = 0; // how that weight changes from no reds left to 15
        double spread = 1;     // points added to the points left under the root, > 0
        double turn = 0;       // worth of being the one to play, in the logistic's units (reds gone)
        double turnPerRed = 0; // how that worth changes from no reds left to 15
        int frames = 0;        // the self-play frames it was fitted to
        int positions = 0;     // and the positions in them
    };

    // One position of a frame seen by the player to play, and whether that player won the frame.
    struct Position {
        int lead = 0;
        int pointsLeft = 0;
        int redsLeft = 0;
        bool won = false;
    };


    // The figures the game ships with.
    static const Fit& shipped();
    // The chance that `player` (0 or 1) wins the frame in this state, by the shipped figures: 1 or 0
    // once the frame is over.
    static double of(const FrameRules::State& state, int player);
    // `lead` may hold points expected beyond the scores (say, the next pot's worth).
    static double of(const Fit& fit, double lead, int pointsLeft, int redsLeft, bool toPlay);
    // The chance from the lead alone, the turn's worth left out: for a player that counts what the
    // next visit is worth itself (as points in `lead`).
    static double ofLead(const Fit& fit, double lead, int pointsLeft, int redsLeft);
    // The figures that make these positions likeliest (maximum likelihood), the spread chosen from a
    // range of values; frames is only recorded.
    static Fit fitted(const std::vector<Position>& positions, int frames);

private:
    static double leadWeight(const Fit& fit, int redsLeft);
    static double zOfLead(const Fit& fit, double lead, int pointsLeft, int redsLeft);
};

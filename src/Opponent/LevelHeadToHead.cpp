/*
 * Adds up the log-odds of the duels between neighbouring levels into a strength for each level,
 * and turns the difference of two strengths into a chance through the logistic function.
 */
#include "Opponent/LevelHeadToHead.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Opponent/OpponentLevel.h"

namespace {
// Frames won by each level against the level below, of DUEL_FRAMES (levels 2 to 5 against 1 to 4).
const int DUEL_FRAMES = 20;
const std::array<int, 4> WON_AGAINST_THE_LEVEL_BELOW = {{18, 19, 19, 20}};

double logit(double share) {
    return std::log(share / (1 - share));
}
} // namespace

double LevelHeadToHead::strength(int level) {
    const int clamped = std::clamp(level, OpponentLevel::LOWEST, OpponentLevel::HIGHEST);
    double above = 0;
    for (int step = OpponentLevel::LOWEST; step < clamped; ++step) {
        const double won = WON_AGAINST_THE_LEVEL_BELOW[static_cast<std::size_t>(step - OpponentLevel::LOWEST)];
        // 18 of 20 gives 18.5 / 21, log-odds ln 7.4 or about 2.0; level 1 takes no step and stays
        // at 0.
        above += logit((won + 0.5) / (DUEL_FRAMES + 1.0));
    }
    return above;
}

double LevelHeadToHead::frameChance(int a, int b) {
    return 1 / (1 + std::exp(strength(b) - strength(a)));
}

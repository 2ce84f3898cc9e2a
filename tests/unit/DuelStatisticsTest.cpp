#include <gtest/gtest.h>

#include "Opponent/Duel.h"

// The duel keeps the game's statistics of each side: its score, fouls, highest break and centuries
// are theirs, so they agree with the frames' scores and with the duel's own count of the breaks and
// the shots.
TEST(DuelStatisticsTest, TheDuelsStatisticsAgreeWithItsOwnFigures) {
    Duel duel("ghost", "ghost", 3, 1);
    duel.play(3, nullptr);
    ASSERT_EQ(duel.getStatistics().frames().size(), 3u);
    const Statistics::Pair match = duel.getStatistics().match();
    for (std::size_t side = 0; side < 2; ++side) {
        const Duel::Side& figures = duel.getSides()[side];
        int points = 0;
        for (const auto& score : duel.getFrameScores())
            points += score[side];
        EXPECT_EQ(match[side].points, points);
        EXPECT_LE(match[side].fouls, figures.shots);
        EXPECT_LE(match[side].highestBreak, figures.breakPoints);
        EXPECT_GE(match[side].highestBreak * figures.breaks, figures.breakPoints)
            << "no break above the highest";
        EXPECT_LE(match[side].centuries, figures.breaks);
        EXPECT_LE(match[side].potsMade, match[side].potsAttempted);
        EXPECT_LE(match[side].longPotsMade, match[side].longPotsAttempted);
        EXPECT_LE(match[side].safetiesLeavingNoPot, match[side].safeties);
        EXPECT_GT(match[side].potsAttempted + match[side].safeties + match[side].fouls, 0);
    }
}

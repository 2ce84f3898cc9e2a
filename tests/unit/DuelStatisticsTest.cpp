#include <gtest/gtest.h>

#include "Opponent/Duel.h"

// The duel keeps the game's statistics of each side beside its own figures: where both count the
// same thing (the score, the fouls, the highest break, the centuries) they agree.
TEST(DuelStatisticsTest, TheDuelsStatisticsAgreeWithItsOwnFigures) {
    Duel duel("ghost", "ghost", 3, 1);
    duel.play(3, nullptr);
    ASSERT_EQ(duel.getStatistics().frames().size(), 3u);
    const Statistics::Pair match = duel.getStatistics().match();
    for (std::size_t side = 0; side < 2; ++side) {
        const Duel::Side& figures = duel.getSides()[side];
        EXPECT_EQ(match[side].points, figures.points);
        EXPECT_EQ(match[side].fouls, figures.fouls);
        EXPECT_EQ(match[side].highestBreak, figures.highestBreak);
        EXPECT_EQ(match[side].centuries, figures.centuries);
        EXPECT_LE(match[side].potsMade, match[side].potsAttempted);
        EXPECT_LE(match[side].longPotsMade, match[side].longPotsAttempted);
        EXPECT_LE(match[side].safetiesLeavingNoPot, match[side].safeties);
        EXPECT_GT(match[side].potsAttempted + match[side].safeties + match[side].fouls, 0);
    }
}

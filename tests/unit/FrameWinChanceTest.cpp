#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/FrameRules.h"
#include "Opponent/FrameWinChance.h"
#include "Opponent/SeededRandom.h"

namespace {
const int MOST_POINTS = 147;

FrameRules::State frameAt(int scoreA, int scoreB, int reds, int toPlay) {
    FrameRules::State state;
    state.scores = {scoreA, scoreB};
    state.redsLeft = reds;
    state.toPlay = toPlay;
    state.cueBallInHand = false;
    return state;
}
// lower <= higher, and strictly while neither is certain in double.
::testing::AssertionResult ordered(double lower, double higher) {
    if (lower > higher || (lower > 1e-9 && higher < 1 - 1e-9 && !(lower < higher)))
        return ::testing::AssertionFailure() << lower << " is not below " << higher;
    return ::testing::AssertionSuccess();
}
} // namespace

// The shipped chance grows with the lead at every number of points and reds left, for either player to
// play; and for the player ahead it shrinks as more points are left (for the one behind it grows).
TEST(FrameWinChanceTest, GrowsWithTheLeadAndFallsTowardsEvenWithThePointsLeft) {
    const FrameWinChance::Fit& fit = FrameWinChance::shipped();
    for (int reds = 0; reds <= FrameRules::REDS; reds += 3) {
        for (const bool toPlay : {true, false}) {
            for (int left = 0; left <= MOST_POINTS; left += 7) {
                for (int lead = -MOST_POINTS; lead < MOST_POINTS; ++lead)
                    ASSERT_TRUE(ordered(FrameWinChance::of(fit, lead, left, reds, toPlay),
                                        FrameWinChance::of(fit, lead + 1, left, reds, toPlay)))
                        << "lead " << lead << ", " << left << " left, " << reds << " reds";
            }
            for (const int lead : {-60, -20, -5, -1, 1, 5, 20, 60}) {
                for (int left = 0; left < MOST_POINTS; ++left) {
                    const double fewer = FrameWinChance::of(fit, lead, left, reds, toPlay);
                    const double more = FrameWinChance::of(fit, lead, left + 1, reds, toPlay);
                    ASSERT_TRUE(lead > 0 ? ordered(more, fewer) : ordered(fewer, more))
                        << "lead " << lead << ", " << left << " left, " << reds << " reds";
                }
            }
        }
    }
}

// The two players' chances add up to one in every state of a frame, the one to play being either, and
// a frame that is over has gone to its winner.
TEST(FrameWinChanceTest, IsSymmetricBetweenThePlayers) {
    for (int reds = 0; reds <= FrameRules::REDS; reds += 5) {
        for (int a = 0; a <= 120; a += 8) {
            for (int b = 0; b <= 120; b += 12) {
                for (const int toPlay : {0, 1}) {
                    const FrameRules::State state = frameAt(a, b, reds, toPlay);
                    EXPECT_NEAR(FrameWinChance::of(state, 0) + FrameWinChance::of(state, 1), 1.0, 1e-12)
                        << a << '-' << b << ", " << reds << " reds, player " << toPlay << " to play";
                    const FrameRules::State mirrored = frameAt(b, a, reds, 1 - toPlay);
                    EXPECT_NEAR(FrameWinChance::of(state, 0), FrameWinChance::of(mirrored, 1), 1e-12);
                }
            }
        }
    }
    FrameRules::State over = frameAt(40, 70, 0, 0);
    over.over = true;
    over.winner = 1;
    EXPECT_EQ(FrameWinChance::of(over, 1), 1.0);
    EXPECT_EQ(FrameWinChance::of(over, 0), 0.0);
}

// Being to play counts for something, and a lead counts for more when fewer points are left.
TEST(FrameWinChanceTest, ALeadLateInTheFrameIsWorthMoreThanEarly) {
    const FrameWinChance::Fit& fit = FrameWinChance::shipped();
    EXPECT_GT(FrameWinChance::of(fit, 0, MOST_POINTS, FrameRules::REDS, true), 0.5);
    EXPECT_LT(FrameWinChance::of(fit, 0, MOST_POINTS, FrameRules::REDS, false), 0.5);
    EXPECT_GT(FrameWinChance::of(fit, 20, 27, 0, false), FrameWinChance::of(fit, 20, MOST_POINTS, FrameRules::REDS, false));
    // Needing snookers: 30 behind with 27 on the table.
    EXPECT_LT(FrameWinChance::of(fit, -30, 27, 0, true), 0.25);
}

// Without the turn's worth, the chance from the lead alone lies between the two players' and is even
// at level scores; once nothing is left the lead decides.
TEST(FrameWinChanceTest, TheLeadAloneLiesBetweenTheChancesOfThePlayerToPlayAndTheOther) {
    const FrameWinChance::Fit& fit = FrameWinChance::shipped();
    for (int reds = 0; reds <= FrameRules::REDS; reds += 5) {
        const int left = 27 + 8 * reds;
        EXPECT_DOUBLE_EQ(FrameWinChance::ofLead(fit, 0, left, reds), 0.5);
        for (const double lead : {-30.0, -4.5, 6.0, 45.0}) {
            const double alone = FrameWinChance::ofLead(fit, lead, left, reds);
            EXPECT_LT(FrameWinChance::of(fit, lead, left, reds, false), alone) << lead << ", " << reds << " reds";
            EXPECT_GT(FrameWinChance::of(fit, lead, left, reds, true), alone) << lead << ", " << reds << " reds";
            EXPECT_NEAR(alone + FrameWinChance::ofLead(fit, -lead, left, reds), 1.0, 1e-12);
        }
    }
    EXPECT_EQ(FrameWinChance::ofLead(fit, 3, 0, 0), 1.0);
    EXPECT_EQ(FrameWinChance::of(fit, -3, 0, 0, true), 0.0);
}

// Positions drawn from known figures give those figures back.
TEST(FrameWinChanceTest, TheFitFindsTheFiguresThePositionsWereDrawnFrom) {
    FrameWinChance::Fit truth;
    truth.lead = 0.8;
    truth.leadPerRed = -0.3;
    truth.spread = 8;
    truth.turn = 0.25;
    truth.turnPerRed = -0.15;
    SeededRandom random(2027);
    std::vector<FrameWinChance::Position> positions;
    for (int i = 0; i < 20000; ++i) {
        FrameWinChance::Position position;
        position.redsLeft = static_cast<int>(random.uniform() * 16);
        position.pointsLeft = static_cast<int>(random.uniform() * MOST_POINTS);
        position.lead = static_cast<int>(std::lround((random.uniform() - 0.5) * 120));
        position.won = random.uniform() <
                       FrameWinChance::of(truth, position.lead, position.pointsLeft, position.redsLeft, true);
        positions.push_back(position);
    }
    const FrameWinChance::Fit fit = FrameWinChance::fitted(positions, 77);
    EXPECT_NEAR(fit.lead, truth.lead, 0.1);
    EXPECT_NEAR(fit.leadPerRed, truth.leadPerRed, 0.15);
    EXPECT_NEAR(fit.turn, truth.turn, 0.08);
    EXPECT_NEAR(fit.turnPerRed, truth.turnPerRed, 0.12);
    EXPECT_GE(fit.spread, 4);
    EXPECT_LE(fit.spread, 16);
    EXPECT_EQ(fit.frames, 77);
    EXPECT_EQ(fit.positions, 20000);
}

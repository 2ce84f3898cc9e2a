#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/FrameRules.h"
#include "Opponent/EscapeFinder.h"
#include "Opponent/FrameReferee.h"
#include "Opponent/Layout.h"
#include "Opponent/Opponent.h"
#include "Opponent/PotGeometry.h"
#include "Opponent/ShotSimulator.h"
#include "Opponent/SwerveFinder.h"
#include "Physics/CueStrike.h"
#include "unit/OpponentFixtures.h"

namespace {
using namespace fixtures;

// The blue and the black in line in front of the cue ball with a colour on: the pink stands clear.
Layout pinkClearBesideTheBlue() {
    Layout layout;
    layout.balls.push_back(ball(18, BLUE, 0, 0));
    layout.balls.push_back(ball(19, BLACK, 0, -0.25f));
    layout.balls.push_back(ball(20, PINK, -0.3f, 0.9f));
    layout.balls.push_back(ball(CUE, WHITE, 0, -0.5f));
    return layout;
}

// The cue ball's first impact, a ball's number, or -1 for a cushion (or a jaw), -2 for none.
int firstImpactOfTheCueBall(const ShotRecord& record) {
    for (const ShotEvent& event : record.events)
        if (event.a == CUE || (event.kind == ShotEvent::Kind::BALL && event.b == CUE))
            return event.kind == ShotEvent::Kind::CUSHION ? -1 : event.a == CUE ? event.b : event.a;
    return -2;
}
} // namespace

// No shot struck at the centre finds the red, off the cushions or not, so every escape the top level
// could play so fouls: it raises the cue, with side inside the miscue limit by its margin, mostly
// to swerve round the black onto the red before any cushion (a gentler swerve off the top cushion
// is found too), and its own stroke, with its execution error, strikes the red first.
TEST(SwerveTest, TheTopLevelSwervesRoundABallInTheWayWhereNoPlainShotEscapes) {
    const Layout layout = redBehindTheBlackCueBallHemmedIn();
    const FrameRules::State lastRed = frameWith(1);
    EscapeFinder plain;
    ASSERT_FALSE(plain.findsEscape(lastRed, FrameReferee::tableLayoutOf(layout)));
    const double reach = CueStrike::MISCUE_OFFSET - 2.5 * ExecutionNoise::TOURNAMENT_TIP; // ball radii
    const int seeds = 6;
    int roundTheBlack = 0;
    int hits = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        Opponent opponent(OpponentLevel::HIGHEST, static_cast<std::uint64_t>(seed));
        const Player::Choice choice = opponent.choose(layout, FrameReferee(lastRed));
        EXPECT_GT(choice.shot.getElevation(), 0) << "seed " << seed;
        EXPECT_LE(choice.shot.getElevation(), CueStrike::MAX_ELEVATION_DEGREES) << "seed " << seed;
        EXPECT_NE(choice.shot.getTip().getX(), 0) << "seed " << seed;
        EXPECT_LE(std::hypot(choice.shot.getTip().getX(), choice.shot.getTip().getY()), reach + 1e-6)
            << "seed " << seed;
        EXPECT_EQ(choice.target, 0) << "seed " << seed;
        EXPECT_EQ(playedAsMeant(layout, choice.shot).record.firstStruck, 0) << "seed " << seed;
        roundTheBlack += firstImpactOfTheCueBall(playedAsMeant(layout, choice.shot).record) == 0 ? 1 : 0;
        hits += playedAsMeant(layout, opponent.strike(choice.shot)).record.firstStruck == 0 ? 1 : 0;
    }
    EXPECT_GT(roundTheBlack, seeds / 2);
    EXPECT_GE(hits, seeds - 1);
}

// Where a ball on can be struck straight, at both its edges, the cue stays level: a pot, a colour
// clear beside two in line, the break-off.
TEST(SwerveTest, NoLevelRaisesTheCueWhereABallOnIsInPlainSight) {
    const struct {
        const char* name;
        Layout layout;
        FrameRules::State frame;
    } cases[] = {
        {"easy pot", easyPot(), frameWith(1)},
        {"pink clear beside the blue", pinkClearBesideTheBlue(), frameWith(0, FrameRules::On::anyColour())},
        {"break-off", Layout::racked(), FrameRules::State()},
    };
    for (const auto& c : cases)
        for (const int level : {OpponentLevel::LOWEST, OpponentLevel::HIGHEST}) {
            Opponent opponent(level, 3);
            const Player::Choice choice = opponent.choose(c.layout, FrameReferee(c.frame));
            EXPECT_EQ(choice.shot.getElevation(), 0) << c.name << ", level " << level;
        }
}

// The tries are played ahead on the threads, each writing its own first contact: the swerve chosen must
// not depend on how they were shared.
TEST(SwerveTest, TheSameSeedSwervesTheSameOnAnyNumberOfThreads) {
    const Layout layout = redBehindTheBlackCueBallHemmedIn();
    Opponent oneThread(OpponentLevel::HIGHEST, 42, 1);
    Opponent twoThreads(OpponentLevel::HIGHEST, 42, 2);
    const Player::Choice a = oneThread.choose(layout, FrameReferee(frameWith(1)));
    const Player::Choice b = twoThreads.choose(layout, FrameReferee(frameWith(1)));
    EXPECT_GT(a.shot.getElevation(), 0);
    EXPECT_EQ(a.shot.getElevation(), b.shot.getElevation());
    EXPECT_EQ(a.shot.getTip().getX(), b.shot.getTip().getX());
    EXPECT_EQ(a.shot.getDirection().getX(), b.shot.getDirection().getX());
    EXPECT_EQ(a.shot.getDirection().getZ(), b.shot.getDirection().getZ());
    EXPECT_EQ(a.shot.getSpeed(), b.shot.getSpeed());
    EXPECT_EQ(a.expected, b.expected);
}

// Of the tries that struck the ball, each run of neighbouring directions gives one swerve, halfway
// between its first and last: a run never reaches across to the next elevation, side or speed.
TEST(SwerveTest, TheFinderKeepsTheMiddleOfEachRunOfHits) {
    const SwerveFinder finder(Vector(0, 0, -0.5f), Vector(0, 0, 0.7f), 0.45f);
    const int run = SwerveFinder::TURNS;
    const auto heading = [&](int index) { return finder.tryNumbered(index).getDirection(); };
    const struct {
        const char* name;
        std::vector<int> hits;       // the tries that struck the ball
        std::vector<double> middles; // the swerves kept, as a try's index (halves between two)
    } cases[] = {
        {"none", {}, {}},
        {"one", {5}, {5}},
        {"three in a row", {5, 6, 7}, {6}},
        {"two in a row", {5, 6}, {5.5}},
        {"two runs", {2, 3, 4, 9}, {3, 9}},
        {"across the end of a run of tries", {run - 2, run - 1, run, run + 1}, {run - 1.5, run + 0.5}},
        {"the very last try", {SwerveFinder::TRIES - 1}, {SwerveFinder::TRIES - 1}},
    };
    for (const auto& c : cases) {
        std::vector<bool> struck(SwerveFinder::TRIES, false);
        for (const int hit : c.hits)
            struck[static_cast<std::size_t>(hit)] = true;
        const std::vector<Shot> kept = finder.middlesOfHits(struck);
        ASSERT_EQ(kept.size(), c.middles.size()) << c.name;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const int below = static_cast<int>(std::floor(c.middles[i]));
            const int above = static_cast<int>(std::ceil(c.middles[i]));
            const Shot& low = finder.tryNumbered(below);
            const double halfway = PotGeometry::angleBetween(heading(below), heading(above)) / 2;
            EXPECT_NEAR(PotGeometry::angleBetween(heading(below), kept[i].getDirection()), halfway, 1e-6)
                << c.name;
            EXPECT_EQ(kept[i].getElevation(), low.getElevation()) << c.name;
            EXPECT_EQ(kept[i].getTip().getX(), low.getTip().getX()) << c.name;
            EXPECT_EQ(kept[i].getSpeed(), low.getSpeed()) << c.name;
        }
    }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Game/FrameRules.h"
#include "Opponent/Duel.h"
#include "Opponent/FrameReferee.h"
#include "Opponent/Layout.h"
#include "Opponent/NextShotSearch.h"
#include "Opponent/Opponent.h"
#include "Opponent/PotGeometry.h"
#include "Opponent/SeededRandom.h"
#include "Opponent/ShotSimulator.h"
#include "Physics/CueStrike.h"
#include "unit/OpponentFixtures.h"

namespace {
using namespace fixtures;
using fixtures::frameWith;

// A colour is on after a red; a red lies between the cue ball and the colours, right in front.
Layout redInFrontOfTheColours() {
    Layout layout;
    layout.balls.push_back(ball(1, RED, 0, -0.2f));
    layout.balls.push_back(ball(18, BLUE, 0, 0));
    layout.balls.push_back(ball(20, PINK, -0.3f, 0.9f));
    layout.balls.push_back(ball(CUE, WHITE, 0, -0.5f));
    return layout;
}

// The last red with the cue ball come to rest against it from below, the pink beyond it: every shot
// into the red is a push, and only one played away from it is fair (it counts as striking the red).
Layout cueBallAgainstTheLastRed() {
    Layout layout;
    layout.balls.push_back(ball(0, RED, 0.1f, 0.6f));
    layout.balls.push_back(ball(20, PINK, static_cast<real>(PINKSPOT.first), static_cast<real>(PINKSPOT.second)));
    layout.balls.push_back(ball(CUE, WHITE, 0.1f, static_cast<real>(0.6 - 2 * BALLRADIUS - 0.0002)));
    return layout;
}

// The cue ball close to a corner pocket, the red straight up the table from it.
Layout cueBallByThePocket() {
    Layout layout;
    layout.balls.push_back(ball(0, RED, -0.75f, 0.6f));
    layout.balls.push_back(ball(CUE, WHITE, -0.82f, -1.70f));
    return layout;
}

// A red a long way up the table from the cue ball, near the top cushion, the colours on their spots:
// a long pot into a top corner, or a safety off the red back to baulk.
Layout longPotUpTheTable() {
    Layout layout;
    layout.balls.push_back(ball(0, RED, -0.35f, 1.4f));
    layout.balls.push_back(ball(15, YELLOW, static_cast<real>(YELLOWSPOT.first), static_cast<real>(YELLOWSPOT.second)));
    layout.balls.push_back(ball(16, GREEN, static_cast<real>(GREENSPOT.first), static_cast<real>(GREENSPOT.second)));
    layout.balls.push_back(ball(17, BROWN, static_cast<real>(BROWNSPOT.first), static_cast<real>(BROWNSPOT.second)));
    layout.balls.push_back(ball(18, BLUE, 0, 0));
    layout.balls.push_back(ball(19, BLACK, static_cast<real>(BLACKSPOT.first), static_cast<real>(BLACKSPOT.second)));
    layout.balls.push_back(ball(20, PINK, static_cast<real>(PINKSPOT.first), static_cast<real>(PINKSPOT.second)));
    layout.balls.push_back(ball(CUE, WHITE, 0.5f, -1.25f));
    return layout;
}

// The frame at a layout's red with the scores given.
FrameRules::State frameWith(int reds, int striker, int other) {
    FrameRules::State state = frameWith(reds);
    state.scores = {striker, other};
    return state;
}

bool contains(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}
} // namespace

TEST(OpponentTest, EveryLevelFindsAnEasyPotAndItsShotPotsTheBall) {
    const Layout layout = easyPot();
    for (int level = OpponentLevel::LOWEST; level <= OpponentLevel::HIGHEST; ++level) {
        Opponent opponent(level, 1);
        const Player::Choice choice = opponent.choose(layout, FrameReferee(frameWith(1)));
        EXPECT_EQ(choice.kind, Player::Choice::Kind::POT) << "level " << level;
        EXPECT_EQ(choice.target, 0) << "level " << level;
        EXPECT_EQ(choice.pocket, 0) << "level " << level;
        EXPECT_TRUE(contains(playedAsMeant(layout, choice.shot).record.potted, 0)) << "level " << level;
    }
}

// The corrected aim, played as meant, sends the object ball into the pocket on cuts of 20 to 60 degrees,
// struck with screw and follow as well as at the centre.
TEST(OpponentTest, TheCorrectedAimPotsCutBallsWhenPlayedAsMeant) {
    const struct {
        real x, z;
        int pocket;
    } pots[] = {{0.4f, 0.15f, 4}, {-0.6f, 0.9f, 2}, {0.3f, 0.2f, 4}, {0.2f, 1.4f, 0}, {0.6f, 0.0f, 1}};
    ShotSimulator simulator;
    for (const auto& pot : pots) {
        Layout layout;
        layout.balls.push_back(ball(0, RED, pot.x, pot.z));
        layout.balls.push_back(ball(CUE, WHITE, 0.05f, 0.7f));
        const Vector cue = layout.cueBall()->position;
        const double cut = std::acos(PotGeometry::cutCosine(cue, layout.numbered(0)->position,
                                                            PotGeometry::pocketAim(pot.pocket))) * 180 / PI;
        EXPECT_GT(cut, 20) << pot.x << ' ' << pot.z;
        EXPECT_LT(cut, 60) << pot.x << ' ' << pot.z;
        for (const real speed : {2.5f, 3.5f, 5.0f}) {
            for (const real tip : {0.0f, -0.45f, 0.4f}) {
                const Shot shot(Vector(0, 0, 1), speed, Vector(0, tip, 0));
                Shot aimed = shot;
                aimed.setDirection(Opponent::potAim(layout, 0, pot.pocket, shot, simulator));
                EXPECT_TRUE(contains(playedAsMeant(layout, aimed).record.potted, 0))
                    << pot.x << ' ' << pot.z << " at " << speed << " m/s, tip " << tip;
            }
        }
    }
}

// The red on the lip of a corner pocket, the cue ball straight behind it: a centre-ball strike at the
// pace of the pot follows the red in, and only a hard one stops short of the pocket. The top level
// plays it with screw, drawing the cue ball back out towards the black.
TEST(OpponentTest, TheTopLevelScrewsBackWhereFollowingThroughWouldGoInOff) {
    const Vector pocket = PotGeometry::pocketAim(0);
    const Vector back = Vector(-1, 0, -1.5f).unit();
    Layout layout;
    layout.balls.push_back({0, RED, pocket + back * 0.12f, true});
    layout.balls.push_back(ball(19, BLACK, static_cast<real>(BLACKSPOT.first), static_cast<real>(BLACKSPOT.second)));
    layout.balls.push_back({CUE, WHITE, pocket + back * 0.5f, true});
    Opponent opponent(OpponentLevel::HIGHEST, 3);
    const Player::Choice choice = opponent.choose(layout, FrameReferee(frameWith(1)));
    const ShotSimulator::Result result = playedAsMeant(layout, choice.shot);
    EXPECT_EQ(result.record.potted, std::vector<int>{0});
    EXPECT_LT(choice.shot.getTip().getY(), 0);
}

TEST(OpponentTest, ASnookeredCueBallStillStrikesTheBallOnFirst) {
    const Layout layout = snookeredBehindTheBlack();
    ASSERT_FALSE(layout.isClear(layout.cueBall()->position, layout.numbered(0)->position, CUE, 0));
    for (const int level : {OpponentLevel::LOWEST, OpponentLevel::HIGHEST}) {
        Opponent opponent(level, 5);
        const Player::Choice choice = opponent.choose(layout, FrameReferee(frameWith(1)));
        EXPECT_EQ(choice.kind, Player::Choice::Kind::SAFETY) << "level " << level;
        EXPECT_EQ(playedAsMeant(layout, choice.shot).record.firstStruck, 0) << "level " << level;
    }
}

TEST(OpponentTest, NeverPlaysAFoulWhereALegalShotIsThere) {
    const struct {
        const char* name;
        Layout layout;
        FrameRules::State frame;
    } cases[] = {
        {"easy pot", easyPot(), frameWith(1)},
        {"snookered behind the black", snookeredBehindTheBlack(), frameWith(1)},
        {"a colour on with a red in the way", redInFrontOfTheColours(), frameWith(1, FrameRules::On::anyColour())},
        {"cue ball beside a pocket", cueBallByThePocket(), frameWith(1)},
        {"cue ball against the last red", cueBallAgainstTheLastRed(), frameWith(1)},
    };
    for (const auto& c : cases) {
        for (int level = OpponentLevel::LOWEST; level <= OpponentLevel::HIGHEST; level += 2) {
            Opponent opponent(level, 11);
            const FrameReferee referee(c.frame);
            const Player::Choice choice = opponent.choose(c.layout, referee);
            const ShotSimulator::Result result = playedAsMeant(c.layout, choice.shot);
            FrameReferee judge(c.frame);
            Layout after = result.after;
            EXPECT_EQ(judge.judge(c.layout, result.record, after).penalty, 0)
                << c.name << ", level " << level << ", first struck " << result.record.firstStruck;
        }
    }
}

// The planning shares its work between threads: the choice must not depend on how. The break-off
// tries safeties only; at a pot the top level also refines the pace and spin of its best pots.
TEST(OpponentTest, TheSameSeedGivesTheSameChoiceOnAnyNumberOfThreads) {
    const struct {
        int level;
        Layout layout;
        FrameRules::State frame;
    } cases[] = {{3, Layout::racked(), FrameRules::State()}, {OpponentLevel::HIGHEST, easyPot(), frameWith(1)}};
    for (const auto& c : cases) {
        Opponent oneThread(c.level, 42, 1);
        Opponent twoThreads(c.level, 42, 2);
        Opponent otherSeed(c.level, 43, 2);
        for (int shot = 0; shot < 2; ++shot) {
            const FrameReferee referee{c.frame};
            const Player::Choice a = oneThread.choose(c.layout, referee);
            const Player::Choice b = twoThreads.choose(c.layout, referee);
            EXPECT_EQ(a.shot.getDirection().getX(), b.shot.getDirection().getX()) << "level " << c.level;
            EXPECT_EQ(a.shot.getDirection().getZ(), b.shot.getDirection().getZ()) << "level " << c.level;
            EXPECT_EQ(a.shot.getSpeed(), b.shot.getSpeed()) << "level " << c.level;
            EXPECT_EQ(a.shot.getTip().getY(), b.shot.getTip().getY()) << "level " << c.level;
            EXPECT_EQ(a.expected, b.expected) << "level " << c.level;
            const Shot struckA = oneThread.strike(a.shot);
            const Shot struckB = twoThreads.strike(b.shot);
            EXPECT_EQ(struckA.getDirection().getX(), struckB.getDirection().getX()) << "level " << c.level;
            EXPECT_EQ(struckA.getSpeed(), struckB.getSpeed()) << "level " << c.level;
            EXPECT_NE(struckA.getSpeed(), otherSeed.strike(a.shot).getSpeed()) << "level " << c.level;
        }
    }
}

namespace {
// A duel short enough for the test suite: frames cut short after a few dozen shots.
const int SHORT_FRAME_SHOTS = 24;

Duel shortDuel(std::uint64_t seed, int frames) {
    Duel duel("1", "ghost", seed, 2, SHORT_FRAME_SHOTS);
    duel.play(frames, nullptr);
    return duel;
}
} // namespace

// The same long pot: at level scores early in a frame the top level mostly plays safe, but 34 behind
// with 35 points left, needing nearly all of them, it plays the pot every time.
TEST(OpponentTest, TheTopLevelPlaysTheLongPotWhenItNeedsThePointsAndPlaysSafeEarly) {
    const Layout layout = longPotUpTheTable();
    const int seeds = 3;
    int safeEarly = 0;
    int potsNeedingThePoints = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        Opponent early(OpponentLevel::HIGHEST, static_cast<std::uint64_t>(seed));
        safeEarly += early.choose(layout, FrameReferee(frameWith(15, 0, 0))).kind == Player::Choice::Kind::SAFETY ? 1 : 0;
        Opponent behind(OpponentLevel::HIGHEST, static_cast<std::uint64_t>(seed));
        const Player::Choice choice = behind.choose(layout, FrameReferee(frameWith(1, 0, 34)));
        potsNeedingThePoints += choice.kind == Player::Choice::Kind::POT ? 1 : 0;
    }
    EXPECT_GT(safeEarly, seeds / 2);
    EXPECT_EQ(potsNeedingThePoints, seeds);
}

// The reds racked, a colour on and the cue ball just above the black: no red could be potted next, so
// the top level pots the black with follow and runs the cue ball on into the pack, leaving a red on.
TEST(OpponentTest, TheTopLevelCannonsIntoThePackOffTheBlackWhenNoRedIsOn) {
    Layout layout = Layout::racked();
    layout.cueBall()->position = Vector(0.25f, 0, 1.25f);
    const FrameRules::State redsNext = frameWith(15);
    const double aimSigma = ExecutionNoise::TOURNAMENT_AIM_DEGREES * PI / 180;
    ASSERT_EQ(Opponent::bestNextPot(layout, FrameReferee(redsNext), aimSigma), 0) << "a red is on already";
    for (const std::uint64_t seed : {1, 2}) {
        Opponent opponent(OpponentLevel::HIGHEST, seed);
        const Player::Choice choice = opponent.choose(layout, FrameReferee(frameWith(15, FrameRules::On::anyColour())));
        ASSERT_EQ(choice.kind, Player::Choice::Kind::POT) << "seed " << seed;
        EXPECT_EQ(choice.target, 19) << "seed " << seed;
        const ShotSimulator::Result result = playedAsMeant(layout, choice.shot);
        EXPECT_TRUE(contains(result.record.potted, 19)) << "seed " << seed;
        const bool intoThePack = std::any_of(result.record.events.begin(), result.record.events.end(), [](const ShotEvent& e) {
            return e.kind == ShotEvent::Kind::BALL && (e.a == CUE || e.b == CUE) && std::min(e.a, e.b) < FrameRules::REDS;
        });
        EXPECT_TRUE(intoThePack) << "seed " << seed;
        EXPECT_GT(Opponent::bestNextPot(result.after, FrameReferee(redsNext), aimSigma), 0) << "seed " << seed;
    }
}

// Level 1 plays a pot whenever it sees one; the levels above play safe here, where the pot is poor.
TEST(OpponentTest, LevelOneNeverPlaysSafeOnPurposeWhereTheLevelsAboveDo) {
    Layout layout = longPotUpTheTable();
    layout.numbered(0)->position = Vector(-0.3f, 0, 1.6f);
    layout.cueBall()->position = Vector(0.5f, 0, -1.1f);
    for (int level = OpponentLevel::LOWEST; level <= OpponentLevel::HIGHEST; level += 2) {
        Opponent opponent(level, 1);
        const Player::Choice choice = opponent.choose(layout, FrameReferee(frameWith(15, 0, 0)));
        EXPECT_EQ(choice.kind, level == 1 ? Player::Choice::Kind::POT : Player::Choice::Kind::SAFETY) << "level " << level;
    }
}

TEST(OpponentTest, ADuelsFiguresAddUpToItsFrames) {
    const int frames = 2;
    const Duel duel = shortDuel(7, frames);
    const auto& sides = duel.getSides();
    const Statistics::Pair statistics = duel.getStatistics().match();
    ASSERT_EQ(duel.getFrameScores().size(), static_cast<std::size_t>(frames));
    EXPECT_EQ(sides[0].framesWon + sides[1].framesWon, frames);
    for (std::size_t s = 0; s < 2; ++s) {
        int points = 0;
        for (const auto& score : duel.getFrameScores())
            points += score[s];
        EXPECT_EQ(statistics[s].points, points) << "side " << s;
        EXPECT_LE(sides[s].potsMade, sides[s].potsAttempted) << "side " << s;
        EXPECT_EQ(sides[s].potsAttempted + sides[s].safeties, sides[s].shots) << "side " << s;
        EXPECT_LE(sides[s].breakPoints, statistics[s].points) << "side " << s;
        EXPECT_LE(statistics[s].highestBreak, sides[s].breakPoints) << "side " << s;
        EXPECT_GE(statistics[s].highestBreak * sides[s].breaks, sides[s].breakPoints)
            << "no break above the highest";
        EXPECT_GT(sides[s].shots, 0) << "side " << s;
    }
    for (std::size_t f = 0; f < duel.getFrameScores().size(); ++f) {
        const auto& score = duel.getFrameScores()[f];
        EXPECT_NE(score[0], score[1]) << "frame " << f << " should not need the tie rule";
    }
}

TEST(OpponentTest, TheSameSeedPlaysTheSameFrame) {
    const Duel first = shortDuel(99, 1);
    const Duel again = shortDuel(99, 1);
    EXPECT_EQ(first.getFrameScores(), again.getFrameScores());
    for (std::size_t s = 0; s < 2; ++s) {
        EXPECT_EQ(first.getSides()[s].shots, again.getSides()[s].shots);
        EXPECT_EQ(first.getSides()[s].potsMade, again.getSides()[s].potsMade);
        EXPECT_EQ(first.getStatistics().match()[s].fouls, again.getStatistics().match()[s].fouls);
    }
}

TEST(OpponentTest, PlayersAreNamedByTheirLevelOrGhost) {
    for (const std::string name : {"1", "2", "3", "4", "5", "1p", "5p", "1a", "5a", "ghost"})
        EXPECT_NE(Duel::playerNamed(name, 1, 1), nullptr) << name;
    for (const std::string name :
         {"0", "6", "", "Ghost", "55", "x", "p", "6p", "6a", "5q", "5pp", "5pa", "a"})
        EXPECT_EQ(Duel::playerNamed(name, 1, 1), nullptr) << name;
}

// The black alone, the frame won whatever happens (96-14), the cue ball off the side cushion: every
// shot is worth the same to the top level, and the one it plays is among its most refined, strong
// follow. The tip it means stays far enough inside the miscue limit that its own tip error seldom
// takes the stroke past it (the refining steps once took it to the limit, and half the strokes
// miscued).
TEST(OpponentTest, TheTopLevelsTipStaysInsideTheMiscueLimitByItsMargin) {
    Layout layout;
    layout.balls.push_back(ball(19, BLACK, static_cast<real>(BLACKSPOT.first), static_cast<real>(BLACKSPOT.second)));
    layout.balls.push_back(ball(CUE, WHITE, 0.80255f, 0.18261f));
    FrameRules::State blackBall = frameWith(0, FrameRules::On::colourInTurn(BLACK));
    blackBall.scores = {96, 14};
    const double reach = CueStrike::MISCUE_OFFSET - 2.5 * ExecutionNoise::TOURNAMENT_TIP; // ball radii
    for (const std::uint64_t seed : {1, 2, 3, 4}) {
        Opponent opponent(OpponentLevel::HIGHEST, seed);
        const Player::Choice choice = opponent.choose(layout, FrameReferee(blackBall));
        EXPECT_LE(std::fabs(choice.shot.getTip().getY()), reach) << "seed " << seed;
        EXPECT_FALSE(playedAsMeant(layout, choice.shot).record.miscue) << "seed " << seed;
    }
}

// Well ahead with three reds left, the nearest red a long way up the table behind the black: a thin
// safety off it would often miss it altogether at level 3's cue. A miss is put back for the striker to
// play again, so its penalty counts twice, and the safety level 3 plays hits the red on nearly every
// stroke (it once chose one that missed it on half of them).
TEST(OpponentTest, LevelThreeDoesNotRiskAMissThatWouldBePutBack) {
    Layout layout;
    layout.balls.push_back(ball(0, RED, 0.66538f, -0.81675f));
    layout.balls.push_back(ball(3, RED, -0.35793f, 1.65565f));
    layout.balls.push_back(ball(10, RED, -0.03514f, 1.75712f));
    layout.balls.push_back(ball(15, YELLOW, -0.38774f, -1.15406f));
    layout.balls.push_back(ball(16, GREEN, 0.74368f, -1.39090f));
    layout.balls.push_back(ball(17, BROWN, 0.41459f, -1.59044f));
    layout.balls.push_back(ball(18, BLUE, 0.61761f, -0.48597f));
    layout.balls.push_back(ball(19, BLACK, static_cast<real>(BLACKSPOT.first), static_cast<real>(BLACKSPOT.second)));
    layout.balls.push_back(ball(20, PINK, -0.00632f, -1.74410f));
    layout.balls.push_back(ball(CUE, WHITE, 0.39742f, 0.78433f));
    const FrameRules::State ahead = frameWith(3, 46, 8);
    const OpponentLevel level = OpponentLevel::of(3);
    const int strokes = 40;
    ShotSimulator simulator;
    for (const std::uint64_t seed : {1, 2, 3}) {
        Opponent opponent(3, seed);
        const Player::Choice choice = opponent.choose(layout, FrameReferee(ahead));
        SeededRandom cue(seed);
        int fouls = 0;
        for (int stroke = 0; stroke < strokes; ++stroke) {
            ShotSimulator::Result result;
            simulator.play(layout, level.noise.apply(choice.shot, cue), result);
            FrameReferee judge(ahead);
            Layout after = result.after;
            fouls += judge.judge(layout, result.record, after).penalty > 0 ? 1 : 0;
        }
        EXPECT_LE(fouls, strokes / 10) << "seed " << seed;
    }
}

// Two reds left, one 65 cm out from a baulk corner pocket with the cue ball above it, the other by a
// top corner pocket; the black and the pink on their spots. The red is potted with screw at pace, and
// the cue ball runs up the table towards the colours. Where it stops, geometry sees a black on from
// many places, but played ahead the black is easy from some and hard from others: the top level
// looking two shots ahead leaves a position whose next shot is worth more, measured by a far larger
// search of it, than the same level judging the leave by geometry alone.
TEST(OpponentTest, LookingTwoShotsAheadTheTopLevelLeavesABetterNextShotThanByGeometryAlone) {
    Layout layout;
    layout.balls.push_back(ball(0, RED, 0.544f, -1.237f));
    layout.balls.push_back(ball(1, RED, -0.713f, 1.356f));
    layout.balls.push_back(
        ball(19, BLACK, static_cast<real>(BLACKSPOT.first), static_cast<real>(BLACKSPOT.second)));
    layout.balls.push_back(
        ball(20, PINK, static_cast<real>(PINKSPOT.first), static_cast<real>(PINKSPOT.second)));
    layout.balls.push_back(ball(CUE, WHITE, 0.069f, -0.78f));
    const FrameRules::State twoRedsLeft = frameWith(2);
    const OpponentLevel twoShotsAhead = OpponentLevel::lookingTwoShotsAhead(OpponentLevel::HIGHEST);
    NextShotSearch::Budget thorough;
    thorough.pots = 6;
    thorough.tips = 3;
    thorough.finalists = 4;
    thorough.runs = 40;
    ShotSimulator simulator;
    const auto worthOfTheLeave = [&](Opponent& opponent) {
        const Player::Choice choice = opponent.choose(layout, FrameReferee(twoRedsLeft));
        ShotSimulator::Result result;
        simulator.play(layout, choice.shot, result);
        FrameReferee next(twoRedsLeft);
        if (!next.judge(layout, result.record, result.after).visitGoesOn)
            return -1.0;
        int shots = 0;
        return NextShotSearch::worth(result.after, next, twoShotsAhead.noise, thorough, 99, simulator, shots);
    };
    for (const std::uint64_t seed : {1, 2}) {
        Opponent lookingAhead(OpponentLevel::HIGHEST, twoShotsAhead, seed);
        Opponent geometryAlone(OpponentLevel::HIGHEST, seed);
        const double ahead = worthOfTheLeave(lookingAhead);
        const double geometry = worthOfTheLeave(geometryAlone);
        // Points of the next shot: a black, and the red after it, are worth 12 at most.
        EXPECT_GT(ahead, geometry + 2) << "seed " << seed;
    }
}

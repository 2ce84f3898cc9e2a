/*
 * Plays random frames for two through FrameRules with no engine or physics: strokes and the
 * positions they leave are made up, and only the rulings are real. One random generator feeds
 * every helper, so their order of calls decides what is played. In each round a stroke is drawn
 * from the state and layout, the balls are moved, the rules judge, and respots, the incoming
 * player's choice and a cue ball in hand shape the next layout. The layout is kept here, so it
 * must follow each ruling before the next stroke is judged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Game/FrameRules.h"
#include "Game/GameLogic.h"
#include "Game/Respotter.h"

#include "RackedLayout.h"

namespace {
using Choice = FrameRules::Choice;
const int CUE = GameLogic::CUE_BALL;

// A random place on the cloth, clear of every other ball.
Vector freePlace(std::mt19937& random, const TableLayout& layout) {
    // Both ranges stop one ball radius short of the edges, since a place is the centre of a ball.
    std::uniform_real_distribution<double> x(-TABLEWIDTH / 2 + BALLRADIUS, TABLEWIDTH / 2 - BALLRADIUS);
    std::uniform_real_distribution<double> z(-TABLELENGTH / 2 + BALLRADIUS, TABLELENGTH / 2 - BALLRADIUS);
    std::vector<Vector> occupied;
    for (const BallAt& b : layout)
        occupied.push_back(b.centre);
    // Draws again until a place is free; each rejected draw uses up random numbers and so shifts
    // everything that follows.
    for (;;) {
        const Vector place(static_cast<real>(x(random)), 0, static_cast<real>(z(random)));
        if (Respotter::isFree(place, occupied))
            return place;
    }
}

// What a random stroke did: the cue ball meets a ball on most of the time, sometimes another ball
// or two at once or nothing; balls drop at random, the ball on more often; the cue ball now and then.
ShotRecord randomShot(std::mt19937& random, const FrameRules::State& state, const TableLayout& layout) {
    std::uniform_real_distribution<double> chance(0, 1);
    std::vector<int> on, others;
    // The cue ball goes into neither list, so it cannot be struck first.
    for (const BallAt& b : layout)
        if (b.colour != WHITE)
            (FrameRules::isOn(state, b.colour) ? on : others).push_back(b.number);
    // Needs a list with something in it: size() - 1 wraps round when it is empty.
    auto pick = [&](const std::vector<int>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    ShotRecord shot;
    // One roll splits the cases: below 0.75 a ball on, up to 0.92 another ball, the rest nothing.
    // With no ball on, a roll of 0.5 falls through to the second case.
    const double roll = chance(random);
    if (roll < 0.75 && !on.empty())
        shot.firstStruck = pick(on);
    else if (roll < 0.92 && !others.empty())
        shot.firstStruck = pick(others);
    if (shot.firstStruck >= 0) {
        shot.firstStruckTogether = {shot.firstStruck};
        if (chance(random) < 0.05)
            shot.firstStruckTogether.push_back(pick(chance(random) < 0.5 || others.empty() ? on : others));
        if (chance(random) < 0.5)
            shot.potted.push_back(shot.firstStruck);
    }
    // The ball struck first had its own chance to drop above; leaving it out here keeps a number
    // from being potted twice.
    for (const BallAt& b : layout)
        if (b.colour != WHITE && b.number != shot.firstStruck && chance(random) < 0.03)
            shot.potted.push_back(b.number);
    if (chance(random) < 0.08)
        shot.potted.push_back(CUE);
    return shot;
}

// The balls as the shot left them: the potted ones gone, one or two others moved anywhere.
TableLayout afterShot(std::mt19937& random, const TableLayout& before, const ShotRecord& shot) {
    TableLayout after;
    for (const BallAt& b : before)
        if (std::find(shot.potted.begin(), shot.potted.end(), b.number) == shot.potted.end())
            after.push_back(b);
    // Zero, one or two moves. The same ball can be drawn twice, and the cue ball may be moved too.
    std::uniform_int_distribution<int> moved(0, 2);
    for (int n = moved(random); n > 0 && !after.empty(); --n) {
        const std::size_t which = std::uniform_int_distribution<std::size_t>(0, after.size() - 1)(random);
        BallAt ball = after[which];
        // Taken out before the new place is sought, so that its old position does not count as
        // occupied.
        after.erase(after.begin() + static_cast<long>(which));
        ball.centre = freePlace(random, after);
        after.push_back(ball);
    }
    return after;
}

TableLayout respotted(TableLayout layout, const FrameRules::Judgement& j) {
    for (const FrameRules::Respot& r : j.respots) {
        // Any ball already carrying this number goes first, so a respot never leaves two of the
        // same ball.
        layout.erase(std::remove_if(layout.begin(), layout.end(), [&](const BallAt& b) { return b.number == r.number; }),
                     layout.end());
        layout.push_back({r.number, r.colour, r.place});
    }
    return layout;
}

void placeCueBallInHand(TableLayout& layout) {
    std::vector<Vector> occupied;
    for (const BallAt& b : layout)
        if (b.colour != WHITE)
            occupied.push_back(b.centre);
    // Works whether the cue ball was potted or is still on the table: either way exactly one is
    // left.
    layout.erase(std::remove_if(layout.begin(), layout.end(), [](const BallAt& b) { return b.colour == WHITE; }),
                 layout.end());
    layout.push_back({CUE, WHITE, Respotter::cueBallPlace(occupied)});
}

struct SoakFigures {
    int shots = 0;
    int frames = 0;
    int fouls = 0;
    int freeBalls = 0;
    int misses = 0;
    int putBacks = 0;
    int respottedBlacks = 0;
    int thirdMisses = 0;
};

// Frames for two of random strokes, the player coming in after a foul choosing at random: every
// penalty lies between 4 and 7, no score ever falls, the points left never rise but by a free ball
// (which the rules add to the table), every state the frame passes through could arise, and every
// frame ends by a rule, its winner ahead unless a third miss gave it away.
TEST(FrameRulesSoakTest, RandomFramesForTwoKeepTheRules) {
    const int SHOTS = 12000;
    // A cap that turns a frame without end into a failure of the assertion after the loop, not a
    // hang.
    const int LONGEST_FRAME = 3000; // strokes
    // A fixed seed, so that a failing shot number comes up again on the next run.
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> chance(0, 1);
    SoakFigures figures;
    // Tested only between frames: the last one is played out, so the total can pass SHOTS.
    while (figures.shots < SHOTS) {
        FrameRules rules(static_cast<std::uint32_t>(figures.frames + 7));
        rules.newFrame(figures.frames % 2);
        TableLayout layout = rack();
        rules.cueBallPlaced();
        int strokes = 0;
        for (; !rules.state().over && strokes < LONGEST_FRAME; ++strokes, ++figures.shots) {
            // A copy, to compare with the state once play() has judged the stroke.
            const FrameRules::State before = rules.state();
            ASSERT_EQ(FrameRules::whyImpossible(before, layout), "") << "shot " << figures.shots;
            const ShotRecord shot = randomShot(random, before, layout);
            const TableLayout after = afterShot(random, layout, shot);
            const FrameRules::Judgement j = rules.play(layout, shot, after);
            const FrameRules::State& now = rules.state();
            for (int p = 0; p < 2; ++p)
                ASSERT_GE(now.scores[p], before.scores[p]) << "shot " << figures.shots;
            if (j.foul) {
                ++figures.fouls;
                ASSERT_GE(j.foul->penalty, 4);
                ASSERT_LE(j.foul->penalty, 7);
                ASSERT_EQ(j.points, 0);
            }
            // Any scoring stroke with a free ball is excused from the check on points left.
            const bool freeBallPotted = before.freeBall && j.points > 0;
            if (!freeBallPotted && !now.over) {
                ASSERT_LE(FrameRules::pointsRemaining(now), FrameRules::pointsRemaining(before))
                    << "shot " << figures.shots << " on " << before.on.name() << " -> " << now.on.name();
            }
            figures.freeBalls += j.freeBall ? 1 : 0;
            figures.misses += j.miss ? 1 : 0;
            figures.respottedBlacks += j.blackRespotted ? 1 : 0;
            TableLayout next = respotted(after, j);
            if (now.choosing) {
                const std::vector<Choice> open = rules.choices();
                const Choice choice = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random)];
                ASSERT_TRUE(rules.choose(choice));
                if (choice == Choice::PUT_BACK) {
                    ++figures.putBacks;
                    // The layout still holds the position before the stroke, so this undoes the
                    // shot and its respots together.
                    next = layout;
                }
            }
            layout = next;
            // Asked after the choice, which may have changed the state. A potted cue ball is
            // missing from the layout until it is placed here.
            if (rules.state().cueBallInHand) {
                placeCueBallInHand(layout);
                rules.cueBallPlaced();
            }
        }
        ASSERT_TRUE(rules.state().over) << "frame " << figures.frames << " still going after " << strokes;
        const FrameRules::State& end = rules.state();
        const int loser = 1 - end.winner;
        if (end.misses >= FrameRules::MISSES_TO_LOSE)
            ++figures.thirdMisses;
        else
            ASSERT_GT(end.scores[end.winner], end.scores[loser]) << "frame " << figures.frames;
        ++figures.frames;
    }
    std::cout << figures.shots << " strokes, " << figures.frames << " frames, " << figures.fouls << " fouls, "
              << figures.freeBalls << " free balls, " << figures.misses << " misses (" << figures.putBacks
              << " put back, " << figures.thirdMisses << " frames lost on the third), " << figures.respottedBlacks
              << " re-spotted blacks\n";
    // Without these the test could pass having never reached the rarer rulings. The cap alone
    // would allow as few as 12000 / 3000 = 4 frames, so more than 10 also shows that frames end
    // well before it.
    EXPECT_GT(figures.freeBalls, 0);
    EXPECT_GT(figures.putBacks, 0);
    EXPECT_GT(figures.frames, 10);
}
} // namespace

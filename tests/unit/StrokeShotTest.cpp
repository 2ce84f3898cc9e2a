#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineRig.h"
#include "Opponent/CueStroke.h"
#include "Opponent/HumanCue.h"
#include "Physics/Physics.h"
#include "Session/Session.h"

// A shot struck by a stroke of the mouse's middle button, through the whole engine: it strikes where
// the push comes through, strays as the person's cue does with the stroke's faults, and its replay
// plays it again step for step.

namespace {
using Sample = CueStroke::Sample;

struct BallAt {
    float x, z;
    bool inPlay;
    bool operator==(const BallAt& o) const { return x == o.x && z == o.z && inPlay == o.inPlay; }
};
using BallsNow = std::vector<BallAt>;

BallsNow layoutOf(const EngineRig& rig) {
    BallsNow layout;
    for (const RigidBody* ball : rig.engine->getLogic()->getBalls())
        layout.push_back({ball->getPosition().getX(), ball->getPosition().getZ(), ball->isInPlay()});
    return layout;
}

std::vector<BallsNow> playStepByStep(EngineRig& rig) {
    std::vector<BallsNow> steps;
    for (int i = 0; i < 600000 && rig.state->getCurrentState() == GameState::ANIMATION; ++i) {
        rig.engine->getMatch()->advance(static_cast<real>(Physics::STEP_MICROSECONDS));
        steps.push_back(layoutOf(rig));
    }
    EXPECT_EQ(rig.state->getCurrentState(), GameState::HIT_BALL);
    return steps;
}

class StrokeShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CoutCapture quiet;
        rig.press("y");
        rig.engine->getEventHandler()->setClock([this] { return milliseconds; });
    }
    // The middle button down at (x, y), then the pointer through the samples, milliseconds from now;
    // the button stays down.
    void stroke(int x, int y, const std::vector<Sample>& moves) {
        const CoutCapture quiet;
        rig.engine->handleMouseEvent(GLUT_MIDDLE_BUTTON, GLUT_DOWN, x, y);
        const int start = milliseconds;
        for (const Sample& move : moves) {
            milliseconds = start + move.milliseconds;
            rig.engine->handleMouseMotion(move.x, move.y, false);
        }
    }
    // A hand's stroke from (400, 300): drawn back 120 pixels in 0.3 s, then pushed through speeding
    // up evenly, the pointer straying `wander` pixels to the right at most, halfway through.
    static std::vector<Sample> handStroke(int wander) {
        std::vector<Sample> moves;
        for (int i = 1; i <= 30; ++i)
            moves.push_back({400, 300 + 4 * i, 10 * i});
        for (int i = 1; i <= 40; ++i) {
            const double share = i / 36.0;
            const int sideways = static_cast<int>(std::lround(wander * std::sin(3.14159265 * std::min(share, 1.0))));
            moves.push_back({400 + sideways, 420 - static_cast<int>(std::lround(121 * share * share)), 300 + 8 * i});
        }
        return moves;
    }
    void release() { rig.engine->handleMouseEvent(GLUT_MIDDLE_BUTTON, GLUT_UP, 400, 300); }
    GameState::State now() const { return rig.state->getCurrentState(); }

    EngineRig rig;
    int milliseconds = 1000;
};
} // namespace

// The cue follows the pointer back; the push strikes as it comes through where the button went
// down, and the shot played is the person's cue's for the stroke's faults, drawn from the frame's
// seed: the same as a fresh cue of the same seed gives for the same samples.
TEST_F(StrokeShotTest, ThePushStrikesTheShotTheStrokesSamplesMake) {
    rig.engine->getSession()->getHumanCue().setDifficulty(HumanCue::Difficulty::CLUB);
    const Shot aimed = rig.engine->getSession()->shotInHand();
    EXPECT_EQ(rig.engine->getEventHandler()->strokeDrawnBack(), -1);
    std::vector<Sample> moves = handStroke(9);
    const std::vector<Sample> drawBack(moves.begin(), moves.begin() + 30);
    stroke(400, 300, drawBack);
    EXPECT_EQ(rig.engine->getEventHandler()->strokeDrawnBack(), 120);
    EXPECT_EQ(now(), GameState::HIT_BALL);
    {
        const CoutCapture quiet;
        for (std::size_t i = 30; i < moves.size() && now() == GameState::HIT_BALL; ++i) {
            milliseconds = 1000 + moves[i].milliseconds;
            rig.engine->handleMouseMotion(moves[i].x, moves[i].y, false);
        }
    }
    ASSERT_EQ(now(), GameState::ANIMATION) << "the push came through";
    EXPECT_EQ(rig.engine->getEventHandler()->strokeDrawnBack(), -1);
    release();

    CueStroke same;
    same.begin({400, 300, 1000});
    for (const Sample& move : moves)
        if (!same.isStruck())
            same.add({move.x, move.y, 1000 + move.milliseconds});
    ASSERT_TRUE(same.isStruck());
    EXPECT_GT(same.faults().wander, 0.02);
    HumanCue fresh;
    fresh.setDifficulty(HumanCue::Difficulty::CLUB);
    const Shot expected = fresh.strike(aimed, rig.engine->getMatch()->getFrameNumber(), same.faults());
    const Shot played = rig.engine->getMatch()->lastStruck();
    EXPECT_EQ(played.getDirection().getX(), expected.getDirection().getX());
    EXPECT_EQ(played.getDirection().getZ(), expected.getDirection().getZ());
    EXPECT_EQ(played.getSpeed(), expected.getSpeed());
    EXPECT_EQ(played.getTip().getX(), expected.getTip().getX());
    EXPECT_NE(played.getDirection().getX(), aimed.getDirection().getX()) << "the club cue strays";

    // The replay plays the stroke's shot again, step for step.
    const std::vector<BallsNow> original = playStepByStep(rig);
    std::vector<BallsNow> replayed;
    {
        const CoutCapture quiet;
        rig.press("r");
        replayed = playStepByStep(rig);
    }
    EXPECT_GT(original.size(), 100u);
    EXPECT_TRUE(original == replayed) << "the replay of a stroke's shot is the shot";
}

// A draw back shorter than 20 pixels, a stroke let go before its push comes through, and a stroke
// begun where the seat may not aim strike nothing; at the assisted difficulty a straight smooth stroke
// plays the shot exactly as aimed.
TEST_F(StrokeShotTest, OnlyAPushThroughAfterAFullDrawBackStrikes) {
    stroke(400, 300, {{400, 315, 10}, {400, 299, 20}});
    EXPECT_EQ(now(), GameState::HIT_BALL) << "15 pixels back";
    release();
    stroke(400, 300, {{400, 360, 10}, {400, 330, 20}});
    release();
    {
        const CoutCapture quiet;
        rig.engine->handleMouseMotion(400, 290, false);
    }
    EXPECT_EQ(now(), GameState::HIT_BALL) << "let go before the push came through";
    {
        const CoutCapture quiet;
        rig.press("p");
    }
    stroke(400, 300, {{400, 360, 10}, {400, 290, 20}});
    release();
    {
        const CoutCapture quiet;
        rig.press("p");
    }
    EXPECT_EQ(now(), GameState::HIT_BALL) << "begun in the pause";

    const Shot aimed = rig.engine->getSession()->shotInHand();
    stroke(400, 300, handStroke(0));
    ASSERT_EQ(now(), GameState::ANIMATION);
    release();
    const Shot played = rig.engine->getMatch()->lastStruck();
    EXPECT_EQ(played.getDirection().getX(), aimed.getDirection().getX());
    EXPECT_EQ(played.getDirection().getZ(), aimed.getDirection().getZ());
    EXPECT_EQ(played.getSpeed(), aimed.getSpeed());
}

#include <gtest/gtest.h>

#include <memory>

#include "EngineRig.h"
#include "Session/Session.h"
#include "Game/FrameForTwo.h"
#include "Session/ComputerSeat.h"

namespace {
// A frame against the computer. The player breaks off, with the aim the rack leaves; the computer is
// the second player.
class ComputerSeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CoutCapture quiet;
        rig.press("c");
    }
    ComputerSeat& computer() const { return *rig.engine->getComputer(); }
    FrameForTwo& frames() const { return rig.engine->getMatch()->getFrameForTwo(); }
    // The player breaks off gently into the reds, a fair shot that pots nothing: the table is the
    // computer's, with no foul to decide on.
    bool playerGivesTheTableAway() {
        const CoutCapture quiet;
        const Vector cue = rig.ball(21)->getPosition();
        rig.engine->getEventHandler()->getView().aimAlong((rig.ball(10)->getPosition() - cue).unit());
        rig.press("1h");
        rig.playShot();
        return computer().isComputersTurn() && !frames().getRules().state().choosing;
    }
    GameState::State stateAfterIdle(double at) {
        const CoutCapture quiet;
        computer().idle(at);
        return rig.state->getCurrentState();
    }
    EngineRig rig;
};
} // namespace

TEST_F(ComputerSeatTest, TheComputerPlaysItsVisitAtTheGamesPace) {
    ASSERT_TRUE(computer().isPlaying());
    ASSERT_FALSE(rig.engine->getMatch()->isPractice());
    EXPECT_FALSE(computer().isComputersTurn()) << "the player breaks off";
    ASSERT_TRUE(playerGivesTheTableAway());
    // Clock readings a little past each step, clear of the rounding of the sums.
    const double chosen = 100.125;
    const double turned = chosen + ComputerSeat::TURN_SECONDS + 0.125;
    const double struck = turned + ComputerSeat::PAUSE_SECONDS + 0.125;
    EXPECT_EQ(stateAfterIdle(100), GameState::HIT_BALL) << "it starts thinking";
    computer().waitForChoice();
    EXPECT_EQ(stateAfterIdle(chosen), GameState::HIT_BALL) << "it has chosen and starts turning the aim";
    const Vector before = rig.engine->getSession()->shotInHand().getDirection();
    EXPECT_EQ(stateAfterIdle(chosen + ComputerSeat::TURN_SECONDS / 2), GameState::HIT_BALL);
    const Vector halfway = rig.engine->getSession()->shotInHand().getDirection();
    EXPECT_EQ(stateAfterIdle(turned), GameState::HIT_BALL) << "the pause";
    const Vector chosenAim = rig.engine->getSession()->shotInHand().getDirection();
    EXPECT_GT((halfway - before).magnitude(), 0) << "the aim turns";
    EXPECT_GT((chosenAim - halfway).magnitude(), 0) << "the aim turns on to the choice";
    EXPECT_EQ(stateAfterIdle(turned + ComputerSeat::PAUSE_SECONDS / 2), GameState::HIT_BALL);
    EXPECT_EQ(stateAfterIdle(struck), GameState::ANIMATION) << "the strike";
}

TEST_F(ComputerSeatTest, OnTheComputersTurnThePlayersKeysWaitAndTheStrikeKeySkipsTheWait) {
    ASSERT_TRUE(playerGivesTheTableAway());
    const int scoreBefore = frames().getRules().state().scores[0];
    {
        const CoutCapture quiet;
        rig.press("Zo<>");
    }
    EXPECT_FALSE(frames().getRules().state().over) << "the player cannot concede for the computer";
    EXPECT_TRUE(rig.engine->getPhysics()->isPottingMode()) << "the potting key waits too";
    EXPECT_EQ(frames().getRules().state().scores[0], scoreBefore);
    {
        const CoutCapture quiet;
        rig.press("h");
    }
    EXPECT_EQ(rig.state->getCurrentState(), GameState::ANIMATION);
}

TEST(ComputerMenuTest, PracticeAndFramesForTwoHaveNoComputer) {
    for (const char* start : {"y", "2"}) {
        EngineRig rig;
        const CoutCapture quiet;
        rig.engine->getComputer()->setPlaying(true);
        rig.press(start);
        EXPECT_FALSE(rig.engine->getComputer()->isPlaying()) << start;
    }
}

TEST(ComputerLevelTest, TheLevelKeyGoesRoundTheFiveLevels) {
    EngineRig rig;
    const CoutCapture quiet;
    EXPECT_EQ(rig.engine->getComputer()->getLevel(), ComputerSeat::DEFAULT_LEVEL);
    for (const int expected : {4, 5, 1, 2, 3}) {
        rig.press("l");
        EXPECT_EQ(rig.engine->getComputer()->getLevel(), expected);
    }
}

// The engine goes (as the game's does once its main loop returns) while the computer is thinking:
// the thread runs on its own copies to its end and the engine waits for it; nothing is left behind
// for the leak checker of the sanitizer build.
TEST(ComputerSeatEngineTest, TheEngineIsFreedWhileTheComputerThinks) {
    auto rig = std::make_unique<EngineRig>();
    const CoutCapture quiet;
    rig->press("c");
    const Vector cue = rig->ball(21)->getPosition();
    rig->engine->getEventHandler()->getView().aimAlong((rig->ball(10)->getPosition() - cue).unit());
    rig->press("1h");
    rig->playShot();
    ASSERT_TRUE(rig->engine->getComputer()->isComputersTurn());
    rig->engine->getSession()->idle(100);
    ASSERT_TRUE(rig->engine->getComputer()->isThinking());
    rig.reset();
}

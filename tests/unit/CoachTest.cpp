/*
 * Checks the coach's advice on one prepared practice position: that the key turns it into the
 * current aim and a console line, that the shot pots the red, and that asking twice gives the same
 * answer. The fixture works out the expected choice by calling Coach directly on the engine's
 * table and rules, then compares it with what the key press leaves in the session.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineRig.h"
#include "Game/PracticeRules.h"
#include "Opponent/BreakReferee.h"
#include "Render/Camera.h"
#include "Session/Coach.h"
#include "Session/Session.h"

namespace {
const int CUE = 21;

// A racked practice frame in potting mode, with a red set up for an easy pot into the top right corner.
class CoachTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CoutCapture quiet;
        rig.press("yo");
        // Placed after the keys, since racking sets out the balls. The red lies 0.25 across and
        // 0.35 along from the cue ball, about 0.43 away.
        rig.place(0, Vector(0.6f, 0, 1.45f));
        rig.place(CUE, Vector(0.35f, 0, 1.1f));
    }
    Player::Choice advice() const {
        return Coach::advise(*rig.engine->getPhysics(), BreakReferee(rig.engine->getMatch()->getPractice().getRules()));
    }
    EngineRig rig;
};
} // namespace

TEST_F(CoachTest, TheCoachKeySetsTheComputersShotAsTheAimAndSaysWhatItIs) {
    // Taken before the key press, so both choices start from the same position; the comparison
    // relies on the advice being repeatable.
    const Player::Choice expected = advice();
    ASSERT_EQ(expected.kind, Player::Choice::Kind::POT);
    std::string printed;
    {
        const CoutCapture capture;
        rig.press("i");
        printed = capture.text();
    }
    const Shot aimed = rig.engine->getSession()->shotInHand();
    EXPECT_NEAR(aimed.getDirection().getX(), expected.shot.getDirection().getX(), 1e-6);
    EXPECT_NEAR(aimed.getDirection().getZ(), expected.shot.getDirection().getZ(), 1e-6);
    EXPECT_EQ(aimed.getSpeed(), expected.shot.getSpeed());
    EXPECT_NE(printed.find(Coach::describe(expected) + "\n"), std::string::npos) << printed;
    // rfind from position 0 can match only at the start, making this a prefix test. The 0 after
    // POT is the red placed in SetUp.
    EXPECT_EQ(Coach::describe(expected).rfind("COACH:: POT 0 INTO POCKET ", 0), 0u) << Coach::describe(expected);
}

TEST_F(CoachTest, TheAdvisedShotPotsTheRedWhenStruck) {
    {
        const CoutCapture quiet;
        // The first key takes the advised aim and the second strikes with it.
        rig.press("ih");
        rig.playShot();
    }
    EXPECT_FALSE(rig.ball(0)->isInPlay());
    // One red potted fairly scores 1; a foul would leave the break at 0.
    EXPECT_EQ(rig.engine->getMatch()->getPractice().getRules().getBreak(), 1);
}

TEST_F(CoachTest, TheSamePositionIsAlwaysAdvisedTheSameWay) {
    const Player::Choice first = advice();
    const Player::Choice again = advice();
    EXPECT_EQ(first.shot.getDirection().getX(), again.shot.getDirection().getX());
    EXPECT_EQ(first.shot.getDirection().getZ(), again.shot.getDirection().getZ());
    EXPECT_EQ(first.shot.getSpeed(), again.shot.getSpeed());
}

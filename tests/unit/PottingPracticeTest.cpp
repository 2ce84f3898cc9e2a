#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EngineRig.h"
#include "Game/Respotter.h"
#include "PhysicsTestBodies.h"

namespace {

// The ball numbers of the rack.
const int RED_0 = 0;
const int BLUE_BALL = 18;
const int PINK_BALL = 20;
const int CUE = 21;

// The lines the practice adds, and the pocket reports.
std::vector<std::string> practiceLines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("POTTED:: ", 0) == 0 || line.rfind("IS IN POCKET: ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// A racked frame with potting mode on. A camera that was never set looks along +x, so the cue ball
// leaves along +x: balls on the line z = 0 run at the middle pocket at x = +0.889.
class PracticeRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CoutCapture quiet;
        rig.press("yo");
    }
    void shoot() {
        rig.press("h");
        rig.playShot();
    }
    const BreakRules& rules() const { return rig.engine->getPractice()->getRules(); }

    EngineRig rig;
};

TEST_F(PracticeRulesTest, RedPottedScoresAndStaysDownThenANewFrameKeepsTheBest) {
    rig.place(CUE, Vector(0.3f, 0, 0));
    rig.place(RED_0, Vector(0.5f, 0, 0));
    CoutCapture out;
    shoot();
    EXPECT_EQ(practiceLines(out.text()),
              (std::vector<std::string>{"IS IN POCKET: 0", "POTTED:: RED 0 BREAK: 1"}));
    EXPECT_FALSE(rig.ball(RED_0)->isInPlay());
    EXPECT_EQ(rig.ballsInPlay(), 21);
    EXPECT_EQ(rules().getBreak(), 1);
    EXPECT_EQ(rules().ballOnName(), "COLOUR");

    rig.press("n");
    EXPECT_EQ(rig.ballsInPlay(), 22);
    EXPECT_EQ(rules().getBreak(), 0);
    EXPECT_EQ(rules().getBest(), 1);
    EXPECT_EQ(rules().ballOnName(), "RED");
}

// The blue struck first with a red on: a spoiled shot. It comes back, but a red has been put on its
// spot, and every other spot holds its own colour: it goes up the table from its spot to the first
// free place.
TEST_F(PracticeRulesTest, ColourStruckOutOfTurnComesBackPastItsTakenSpot) {
    rig.place(CUE, Vector(0.3f, 0, 0));
    rig.place(BLUE_BALL, Vector(0.5f, 0, 0));
    rig.place(RED_0, Respotter::spotOf(BLUE));
    CoutCapture out;
    shoot();
    EXPECT_EQ(practiceLines(out.text()),
              (std::vector<std::string>{"IS IN POCKET: 18", "POTTED:: BLUE 18 BREAK: 0"}));
    EXPECT_TRUE(rig.ball(BLUE_BALL)->isInPlay());
    const Vector blue = rig.ball(BLUE_BALL)->getPosition();
    EXPECT_EQ(blue.getX(), 0.0f);
    EXPECT_NEAR(blue.getZ(), 2 * BALLRADIUS + Respotter::CLEARANCE, Respotter::SEARCH_STEP);
    EXPECT_EQ(rules().getBreak(), 0);
    EXPECT_EQ(rules().ballOnName(), "RED");
}

TEST_F(PracticeRulesTest, CueBallPottedComesBackToItsStartingPlaceAndReportsOnce) {
    rig.place(CUE, Vector(0.6f, 0, 0));
    CoutCapture out;
    shoot();
    EXPECT_EQ(practiceLines(out.text()),
              (std::vector<std::string>{"IS IN POCKET: 21", "POTTED:: WHITE 21 BREAK: 0"}));
    EXPECT_TRUE(rig.ball(CUE)->isInPlay());
    expectVectorNear(rig.ball(CUE)->getPosition(), GameLogic::cueBallStart(), 0);
}

// Switching the mode off puts nothing back, and with it off a shot is not judged; switched on again,
// the practice carries on from where it was.
TEST_F(PracticeRulesTest, ModeOffPutsNothingBackAndOnAgainCarriesOn) {
    rig.place(CUE, Vector(0.3f, 0, 0));
    rig.place(PINK_BALL, Vector(0.5f, 0, 0));
    rig.place(RED_0, Vector(0.3f, 0, -0.5f));
    {
        CoutCapture quiet;
        shoot();
    }
    ASSERT_TRUE(rig.ball(PINK_BALL)->isInPlay()) << "a colour potted out of turn comes back";
    rig.place(CUE, Vector(0.3f, 0, 0));
    rig.place(RED_0, Vector(0.5f, 0, 0));
    {
        CoutCapture quiet;
        shoot();
    }
    ASSERT_FALSE(rig.ball(RED_0)->isInPlay());
    CoutCapture out;
    rig.press("o");
    EXPECT_EQ(out.text(), "POTTING:: OFF\n");
    EXPECT_FALSE(rig.ball(RED_0)->isInPlay());
    rig.press("o");
    EXPECT_EQ(rules().getBreak(), 1);
    EXPECT_EQ(rules().ballOnName(), "COLOUR");
}

} // namespace

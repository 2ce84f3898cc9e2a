#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EngineRig.h"
#include "Game/FrameForTwo.h"
#include "Game/Shot.h"
#include "UI/FrameMenu.h"
#include "UI/Scoreboard.h"

namespace {
const int CUE = 21;
const int BROWN_BALL = 17;

// The lines of a frame for two.
std::vector<std::string> frameLines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    const char* const starts[] = {"TURN:: ", "FOUL:: ", "MISS", "FREE BALL", "SCORE:: ", "FRAME:: "};
    for (std::string line; std::getline(in, line);)
        for (const char* start : starts)
            if (line.rfind(start, 0) == 0)
                lines.push_back(line);
    return lines;
}

// A frame for two from the main menu. A camera that was never set looks along +x, so the cue ball
// leaves along +x: on the line z = 0 it runs at the middle pocket at x = +0.889.
class FrameForTwoTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoutCapture out;
        rig.press("2");
        started = out.text();
    }
    void shoot() {
        rig.press("h");
        rig.playShot();
    }
    FrameForTwo& frames() const { return rig.engine->getMatch()->getFrameForTwo(); }
    const FrameRules::State& state() const { return frames().getRules().state(); }

    EngineRig rig;
    std::string started;
};

TEST_F(FrameForTwoTest, FrameStartsWithPlayerOneFromHandAndTheScoreboardSaysSo) {
    EXPECT_FALSE(rig.engine->getMatch()->isPractice());
    EXPECT_EQ(frameLines(started), (std::vector<std::string>{"TURN:: PLAYER 1"}));
    EXPECT_TRUE(rig.engine->getPhysics()->isPottingMode());
    EXPECT_EQ(Scoreboard::linesOf(frames()),
              (std::vector<std::string>{"> PLAYER 1: 0", "PLAYER 2: 0", "BREAK: 0", "ON: RED", "REMAINING: 147",
                                        "FRAMES: 0-0 (BEST OF 1)", "BALL IN HAND: 'I' 'J' 'K' 'L'"}));
}

// The cue ball run into a middle pocket touching nothing: an in-off and a miss. The cue ball comes
// back in the D, in hand for player 2, and goes only where it lies in the D and touches no ball;
// the balls put back bring it back where it was, player 1 to play again, the penalty kept.
TEST_F(FrameForTwoTest, InOffGivesBallInHandAndAMissCanBePutBack) {
    const Vector start(0.7f, 0, 0);
    rig.place(CUE, start);
    CoutCapture out;
    shoot();
    EXPECT_EQ(frameLines(out.text()),
              (std::vector<std::string>{"FOUL:: IN-OFF 4", "MISS", "SCORE:: 0 4", "TURN:: PLAYER 2"}));
    EXPECT_TRUE(rig.ball(CUE)->isInPlay());
    EXPECT_TRUE(FrameRules::isInD(rig.ball(CUE)->getPosition()));
    EXPECT_TRUE(frames().isBallInHand());
    EXPECT_EQ(frames().getMessage(), "FOUL: IN-OFF 4 MISS");

    EXPECT_FALSE(frames().placeCueBallAt(rig.ball(BROWN_BALL)->getPosition() + Vector(0.03f, 0, 0)))
        << "touching the brown";
    EXPECT_FALSE(frames().placeCueBallAt(Vector(0, 0, static_cast<real>(BAULK + 0.05)))) << "beyond the baulk line";
    const Vector inD(0.1f, 0, static_cast<real>(BAULK - 0.1));
    EXPECT_TRUE(frames().placeCueBallAt(inD));
    EXPECT_EQ(rig.ball(CUE)->getPosition().getX(), inD.getX());
    rig.press("K");
    EXPECT_NEAR(rig.ball(CUE)->getPosition().getZ(), inD.getZ() - FrameForTwo::IN_HAND_STEP, 1e-6);

    CoutCapture back;
    rig.press("R");
    EXPECT_EQ(frameLines(back.text()), (std::vector<std::string>{"TURN:: PLAYER 1"}));
    EXPECT_EQ(rig.ball(CUE)->getPosition().getX(), start.getX());
    EXPECT_EQ(state().toPlay, 0);
    EXPECT_EQ(state().scores, (std::array<int, 2>{{0, 4}}));
    EXPECT_FALSE(frames().isBallInHand());
}

// After a foul the player coming in may make the offender play again; the choice is gone once
// made, and the keys of a frame do nothing in practice.
TEST_F(FrameForTwoTest, OffenderPlaysAgainOnlyWhenAFoulOpensTheChoice) {
    CoutCapture none;
    rig.press("OR");
    EXPECT_TRUE(frameLines(none.text()).empty()) << "no foul yet";
    rig.place(CUE, Vector(0.7f, 0, 0));
    shoot();
    CoutCapture again;
    rig.press("OO");
    EXPECT_EQ(frameLines(again.text()), (std::vector<std::string>{"TURN:: PLAYER 1"}));
    EXPECT_EQ(state().toPlay, 0);
    EXPECT_TRUE(frames().isBallInHand()) << "from hand after the in-off";
}

// A foul that leaves the player coming in snookered gives a free ball, which 'v' names while the
// choice is still open; the offender sent back to the table takes the free ball and its name away.
TEST_F(FrameForTwoTest, TheFreeBallIsNominatedBeforeTheChoiceAndGoesWithTheOffender) {
    const int RED_BALL = 0, GREEN_BALL = 16, BLACK_BALL = 19;
    for (RigidBody* ball : rig.engine->getLogic()->getBalls())
        if (ball->getNumber() != CUE && ball->getNumber() != RED_BALL && ball->getNumber() != GREEN_BALL &&
            ball->getNumber() != BLACK_BALL)
            ball->leavePlay();
    rig.place(CUE, Vector(0, 0, -1));
    rig.place(GREEN_BALL, Vector(0, 0, -0.9f)); // hides the red from the cue ball
    rig.place(RED_BALL, Vector(0, 0, 0.5f));
    CoutCapture out;
    frames().shotStarted(Shot());
    frames().shotEnded(ShotRecord()); // no ball struck
    ASSERT_TRUE(state().choosing);
    ASSERT_TRUE(state().freeBall);
    rig.press("v");
    EXPECT_EQ(state().nominated, std::optional<Color>(GREEN));
    rig.press("O");
    EXPECT_EQ(state().toPlay, 0);
    EXPECT_FALSE(state().freeBall);
    EXPECT_FALSE(state().nominated);
}

// A cue ball that comes to rest against a ball is said to touch it, on the console and the
// scoreboard; played away from a touching red, striking nothing, the shot is fair.
TEST_F(FrameForTwoTest, ACueBallRestingAgainstABallIsSaidToTouchItAndMayBePlayedAway) {
    const Vector red = rig.ball(0)->getPosition();
    rig.place(CUE, red - Vector(0, 0, static_cast<real>(2 * BALLRADIUS)));
    CoutCapture out;
    frames().shotStarted(Shot());
    frames().shotEnded(ShotRecord());
    const std::string text = out.text();
    EXPECT_EQ(text.find("FOUL::"), std::string::npos) << text;
    EXPECT_NE(text.find("TOUCHING BALL\nSCORE:: 0 0\n"), std::string::npos) << text;
    EXPECT_EQ(frames().getMessage(), "TOUCHING BALL");
    EXPECT_EQ(state().toPlay, 1);
}

// Conceding ends the frame for the other player; no shot is played after it. In a match of three
// frames the next is broken off by player 2; once the match is decided the next starts afresh.
TEST_F(FrameForTwoTest, ConcededFrameGoesToTheOtherPlayerAndTheNextIsBrokenByPlayerTwo) {
    frames().setBestOf(3);
    CoutCapture out;
    rig.press("Z");
    EXPECT_EQ(frameLines(out.text()), (std::vector<std::string>{"FRAME:: PLAYER 2 WINS 0 0"}));
    EXPECT_EQ(frames().getFramesWon(), (std::array<int, 2>{{0, 1}}));
    rig.press("h");
    EXPECT_EQ(rig.state->getCurrentState(), GameState::HIT_BALL) << "no shot once the frame is over";
    CoutCapture next;
    rig.press("n");
    EXPECT_EQ(frameLines(next.text()), (std::vector<std::string>{"TURN:: PLAYER 2"}));
    EXPECT_EQ(frames().getFramesWon(), (std::array<int, 2>{{0, 1}}));
    rig.press("ZnZ");
    EXPECT_TRUE(frames().isMatchOver());
    rig.press("n");
    EXPECT_EQ(frames().getFramesWon(), (std::array<int, 2>{{0, 0}})) << "a new match";
    EXPECT_EQ(state().toPlay, 0);
}

TEST(FrameMenuTest, MenuShowsTheChoicesAndTheirKeysCycleThem) {
    EngineRig rig;
    FrameForTwo& frames = rig.engine->getMatch()->getFrameForTwo();
    const CoutCapture quiet;
    rig.press("ff");
    EXPECT_EQ(frames.getBestOf(), 5);
    rig.press("fff");
    EXPECT_EQ(frames.getBestOf(), 1) << "round to 1 after best of 9";
    rig.press("g");
    EXPECT_EQ(FrameMenu::linesOf(frames),
              (std::vector<std::string>{"Press '2' to start a frame for two players",
                                        "Press 'f' for the frames of a match: best of 1",
                                        "Press 'g' for the preview in frames for two: SHORT"}));
    rig.press("y");
    EXPECT_TRUE(rig.engine->getMatch()->isPractice());
}
} // namespace

/*
 * Racks a snooker frame by way of the main menu and checks the result: where the balls stand, how
 * they are numbered, that the logic and the physics world hold the same balls in the same order,
 * and that a strike moves the white alone. The fixture wires the objects anew for each test and
 * racks in SetUp, so a test body begins with a frame waiting for its strike. Tests pick balls by
 * their index in rack order: 0 to 14 are the reds with the apex first, 15 the yellow, 17 the
 * brown, 20 the pink and 21 the white.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Constants.h"
#include "Common/Vector.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Model/Ball.h"
#include "Model/Scene.h"
#include "Model/SceneBallFactory.h"
#include "Physics/Physics.h"
#include "support/CoutCapture.h"

namespace {

const double DIAMETER = 2 * BALLRADIUS; // metres between two touching centres

double distance(const Ball* a, const Ball* b) {
    return (a->getPosition() - b->getPosition()).magnitude();
}

// The physics world, the scene, the game logic and the match as the engine wires them, with the
// main menu shown and a first frame racked.
class GameLogicTest : public ::testing::Test {
protected:
    void SetUp() override { startNewGame(); }

    // The way to a new game: the main menu, then 'y', which racks through the match. Returns what
    // was printed on the way.
    std::string startNewGame() {
        const CoutCapture capture;
        // After an earlier rack the state stands at HIT_BALL, so both settings are real changes
        // and each prints its line.
        state->setCurrentState(GameState::BALL_IN_HOLE);
        state->setCurrentState(GameState::MAIN_MENU);
        match.rack();
        return capture.text();
    }
    std::string physicsListing() {
        const CoutCapture capture;
        physics.debug();
        return capture.text();
    }
    // Collects the pointers afresh on each call. A new rack replaces the frame, so call this again
    // after startNewGame() instead of keeping an older list.
    std::vector<Ball*> balls() const {
        std::vector<Ball*> drawn;
        // The cast gives null for a body of another type, so the tests count on the logic holding
        // nothing but Balls.
        for (RigidBody* body : logic.getBalls())
            drawn.push_back(dynamic_cast<Ball*>(body));
        return drawn;
    }

    // Members are built in this order and each takes pointers to earlier ones, so the order must
    // stay; destruction runs the other way, users first.
    GameState own;
    GameState* state = &own;
    Physics physics;
    Scene scene;
    SceneBallFactory factory{&scene};
    GameLogic logic{&physics, &factory};
    Match match{&physics, &logic, state};
};

// SetUp has already racked once, so this is the second pass. The first two lines come from the
// menu steps, the last two from the single call to rack().
TEST_F(GameLogicTest, NewGameRacksAndMovesOnToAimingWithinTheOneChange) {
    EXPECT_EQ("STATE:: BALL_IN_HOLE\nSTATE:: MAIN_MENU\nSTATE:: NEW_GAME\nSTATE:: HIT_BALL\n",
              startNewGame());
    EXPECT_EQ(GameState::HIT_BALL, state->getCurrentState());
}

TEST_F(GameLogicTest, FrameHoldsTheTwentyTwoBallsInRackOrderOnTheirSpots) {
    // The place in this table is also the ball's number. Rows of reds lie 0.0525 × √3/2 ≈ 0.04547
    // apart in z (0.95475, then 1.00022), and each row starts 0.02625 further out in x.
    const struct {
        Color colour;
        double x, z; // metres, rounded to five decimals
    } frame[] = {
        {RED, 0, 0.95475},
        {RED, -0.02625, 1.00022},
        {RED, 0.02625, 1.00022},
        {RED, -0.0525, 1.04568},
        {RED, 0, 1.04568},
        {RED, 0.0525, 1.04568},
        {RED, -0.07875, 1.09115},
        {RED, -0.02625, 1.09115},
        {RED, 0.02625, 1.09115},
        {RED, 0.07875, 1.09115},
        {RED, -0.105, 1.13662},
        {RED, -0.0525, 1.13662},
        {RED, 0, 1.13662},
        {RED, 0.0525, 1.13662},
        {RED, 0.105, 1.13662},
        {YELLOW, -0.292, -1.0475},
        {GREEN, 0.292, -1.0475},
        {BROWN, 0, -1.0475},
        {BLUE, 0, 0},
        {BLACK, 0, 1.4605},
        {PINK, 0, 0.89225},
        {WHITE, -0.146, -1.0475},
    };
    const int count = sizeof frame / sizeof frame[0];
    // Has to stop the test on a mismatch, since the loop below indexes both lists up to count.
    ASSERT_EQ(count, static_cast<int>(balls().size()));
    std::ostringstream expectedListing;
    for (int i = 0; i < count; ++i) {
        const Ball* ball = balls()[i];
        const Vector p = ball->getPosition();
        EXPECT_EQ(i, ball->getNumber());
        EXPECT_EQ(frame[i].colour, ball->getColor()) << "ball " << i;
        // 5e-6 is half a unit of the fifth decimal, the most that rounding the table can be off.
        EXPECT_NEAR(frame[i].x, p.getX(), 5e-6) << "ball " << i;
        EXPECT_EQ(0, p.getY()) << "ball " << i;
        EXPECT_NEAR(frame[i].z, p.getZ(), 5e-6) << "ball " << i;
        EXPECT_FALSE(ball->isAwake()) << "ball " << i;
        EXPECT_EQ(0, ball->getVelocity().magnitude()) << "ball " << i;
        expectedListing << p;
    }
    // The physics world moves the same balls, in the same order.
    expectedListing << '\n';
    EXPECT_EQ(expectedListing.str(), physicsListing());
}

TEST_F(GameLogicTest, RedsTouchInATriangleWithoutOverlapping) {
    // Fifteen touching centres in a triangle of five rows: 3 × (1 + 2 + 3 + 4) = 30 touching pairs.
    int touching = 0;
    // One metre is more than any two reds can be apart (the longest side spans 4 × 0.0525 = 0.21),
    // so the first pair replaces it.
    double closest = 1;
    for (int i = 0; i < 15; ++i) {
        for (int j = i + 1; j < 15; ++j) {
            const double d = distance(balls()[i], balls()[j]);
            closest = std::min(closest, d);
            // The tolerance absorbs rounding in the positions. The next nearest centres are about
            // 0.091 apart, so no other pair can slip in.
            if (std::fabs(d - DIAMETER) < 1e-6)
                ++touching;
        }
    }
    std::cout << "closest reds " << closest << " m apart, " << touching << " touching pairs\n";
    EXPECT_EQ(30, touching);
    EXPECT_GT(closest, DIAMETER - 1e-6);
}

TEST_F(GameLogicTest, PinkStandsOneCentimetreShortOfTheApexRed) {
    const Ball* apex = balls()[0];
    const Ball* pink = balls()[20];
    // Both balls stand at x = 0, so the gap is 0.95475 - 0.89225 - 0.0525 = 0.01.
    const double gap = distance(apex, pink) - DIAMETER;
    std::cout << "gap between pink and apex red " << gap << " m\n";
    EXPECT_NEAR(0.01, gap, 1e-6);
    EXPECT_GT(apex->getPosition().getZ(), pink->getPosition().getZ())
        << "the apex red lies towards the top cushion";
}

TEST_F(GameLogicTest, CueBallStartsInTheDTouchingNothing) {
    const Ball* cue = balls()[21];
    const Vector p = cue->getPosition();
    const Vector brownSpot(0, 0, static_cast<real>(BAULK));
    EXPECT_FLOAT_EQ(static_cast<real>(BAULK), p.getZ()) << "on the baulk line";
    EXPECT_LE((p - brownSpot).magnitude(), DRADIUS) << "within the D";
    // The white at x = -0.146 stands halfway between the brown at 0 and the yellow at -0.292, all
    // three on the same z.
    EXPECT_NEAR(0.146, distance(cue, balls()[15]), 1e-6) << "from the yellow";
    EXPECT_NEAR(0.146, distance(cue, balls()[17]), 1e-6) << "from the brown";
    for (int i = 0; i < 21; ++i)
        EXPECT_GT(distance(cue, balls()[i]), DIAMETER) << "ball " << i;
}

TEST_F(GameLogicTest, TheStrikeMovesTheWhiteAndOnlyTheWhite) {
    {
        // The inner block ends the capture before the checks run, so only output of the strike
        // itself is swallowed.
        const CoutCapture quiet;
        // The first vector points against the shot: (0, 0, -1) with 1.0f sends the white off at +1
        // along z.
        physics.hitCueBall(Vector(0, 0, -1), 1.0f, Vector(0, 0, 0));
    }
    for (const Ball* ball : balls()) {
        const real expectedSpeed = ball->getColor() == WHITE ? 1.0f : 0;
        EXPECT_FLOAT_EQ(expectedSpeed, ball->getVelocity().getZ()) << "ball " << ball->getNumber();
    }
}

TEST_F(GameLogicTest, EveryFrameIsNumberedFromZeroAndReplacesTheLast) {
    startNewGame();
    ASSERT_EQ(22u, balls().size());
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(i, balls()[i]->getNumber());
    // Only the new frame is in play: 22 positions in the listing, not 44.
    const std::string listing = physicsListing();
    // Counts one opening bracket per printed position, so a change to how a Vector prints would
    // upset this number.
    EXPECT_EQ(22, std::count(listing.begin(), listing.end(), '['));
}

} // namespace

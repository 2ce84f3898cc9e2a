#include <gtest/gtest.h>

#include <cmath>

#include "Game/GameLogic.h"
#include "Opponent/EscapeFinder.h"

namespace {

const int RED0 = 0, GREEN_BALL = 16, CUE = GameLogic::CUE_BALL;

BallAt ball(int number, double x, double z) {
    return {number, GameLogic::colourOf(number), Vector(static_cast<real>(x), 0, static_cast<real>(z))};
}

FrameRules::State redOn() {
    FrameRules::State state;
    state.cueBallInHand = false;
    return state;
}

// The cue ball inside a ring of the six colours, a millimetre apart: every line from it meets a colour.
TableLayout ringedByTheColours() {
    TableLayout layout = {ball(CUE, 0, 0), ball(RED0, 0, 1)};
    const double reach = 2 * BALLRADIUS + 0.001;
    for (int i = 0; i < 6; ++i)
        layout.push_back(ball(15 + i, reach * std::cos(i * PI / 3), reach * std::sin(i * PI / 3)));
    return layout;
}

} // namespace

// The green hides the red from the cue ball; off a cushion the red can be hit first.
TEST(EscapeFinderTest, FindsAWayRoundTheBallThatSnookers) {
    EscapeFinder finder;
    EXPECT_TRUE(finder.findsEscape(redOn(), {ball(CUE, 0, -1.0), ball(GREEN_BALL, 0, -0.9), ball(RED0, 0, 0.5)}));
}

// Ringed by the colours, no shot reaches the red first; a colour is on after a red, and with a free
// ball any ball is, so then the ring itself is the escape.
TEST(EscapeFinderTest, FindsNoneWhereEveryLineMeetsABallNotOn) {
    EscapeFinder finder;
    EXPECT_FALSE(finder.findsEscape(redOn(), ringedByTheColours()));
    FrameRules::State colourOn = redOn();
    colourOn.on = FrameRules::On::anyColour();
    EXPECT_TRUE(finder.findsEscape(colourOn, ringedByTheColours()));
    FrameRules::State freeBall = redOn();
    freeBall.freeBall = true;
    EXPECT_TRUE(finder.findsEscape(freeBall, ringedByTheColours()));
}

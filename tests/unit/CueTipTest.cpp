#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BareKeyHandler.h"
#include "Game/GameState.h"
#include "Game/Shot.h"
#include "Physics/Spin.h"
#include "UI/HelpOverlay.h"

namespace {

// The tip moves on a grid of tenths of a radius within half a radius of the centre: a step that
// would leave that disc is refused, and steps back bring it to exactly the centre.
TEST(CueTipTest, TipMovesInTenthsWithinHalfARadiusAndComesBackToExactlyTheCentre) {
    Shot shot;
    int moved = 0;
    for (int i = 0; i < 8; ++i)
        moved += shot.moveTip(1, 0) ? 1 : 0;
    EXPECT_EQ(moved, 5);
    EXPECT_FLOAT_EQ(shot.getTip().getX(), 0.5f);
    EXPECT_FALSE(shot.moveTip(0, 1)) << "(0.5, 0.1) is beyond half a radius";
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(shot.moveTip(-1, 0));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(shot.moveTip(0, 1));
    EXPECT_FALSE(shot.moveTip(0, 1)) << "(0.3, 0.5)";
    EXPECT_FALSE(shot.moveTip(1, 0)) << "(0.4, 0.4)";
    EXPECT_FLOAT_EQ(shot.getTip().getX(), 0.3f);
    EXPECT_FLOAT_EQ(shot.getTip().getY(), 0.4f);
    EXPECT_NEAR(Spin::withinReach(shot.getTip()).magnitude(), 0.5, 1e-6) << "on the edge, not cut back";
    for (int i = 0; i < 3; ++i)
        shot.moveTip(-1, 0);
    for (int i = 0; i < 4; ++i)
        shot.moveTip(0, -1);
    EXPECT_EQ(shot.getTip().getX(), 0.0f);
    EXPECT_EQ(shot.getTip().getY(), 0.0f);
    shot.moveTip(-1, -1);
    shot.centreTip();
    EXPECT_FALSE(Spin::fromCueTip(Vector(0, 0, 2), shot.getTip()).any());
}

// The arrows and Page Up and Page Down are not characters, so the list names them on lines of their
// own, while aiming only, where the key handler has them.
TEST(CueTipTest, HelpListNamesTheArrowsWhereTheyWork) {
    BareKeyHandler game;
    for (const GameState::State playState :
         {GameState::HIT_BALL, GameState::ANIMATION, GameState::PAUSE_HIT, GameState::PAUSE_ANI}) {
        game.state->setCurrentState(playState);
        bool arrowsListed = false;
        bool pageKeysListed = false;
        for (const HelpOverlay::Line& line : HelpOverlay::linesFor(playState)) {
            arrowsListed = arrowsListed || (line.label != nullptr && std::string(line.label) == "arrows");
            pageKeysListed = pageKeysListed || (line.label != nullptr && std::string(line.label) == "PgUp PgDn");
        }
        EXPECT_EQ(arrowsListed, game.handler.activeSpecialKeys().size() == 6) << GameState::nameOf(playState);
        EXPECT_EQ(pageKeysListed, arrowsListed) << GameState::nameOf(playState);
        EXPECT_EQ(arrowsListed, playState == GameState::HIT_BALL) << GameState::nameOf(playState);
    }
}

} // namespace

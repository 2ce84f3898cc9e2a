#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "Common/Constants.h"
#include "Engine/Engine.h"
#include "Game/GameState.h"
#include "Render/PixelRect.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// The board of a frame (the scoreboard) never hides a pocket the camera shows: from the start view,
// where its designed place at the top right covers the far right corner pocket, from behind the cue
// ball, from above and circled round the table.

namespace {

class BoardPlaceTest : public RackedEngineFixture {
protected:
    void SetUp() override {
        RackedEngineFixture::SetUp();
        {
            const CoutCapture quiet;
            state->setCurrentState(GameState::MAIN_MENU);
        }
        press("2"); // a frame for two: the scoreboard is shown
    }
};

TEST_F(BoardPlaceTest, TheScoreboardHidesNoPocketInAnyView) {
    const struct {
        const char* view;
        const char* keys; // from the view before
    } views[] = {
        {"the start view", ""},
        {"from behind the cue ball", "c"},
        {"behind the cue ball, turned", "................................................................"},
        {"from above", "t"},
        {"circled round the table", "tAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
        {"circled further", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
    };
    const real railTop = static_cast<real>(-BALLRADIUS + CUSHIONHEIGHT);
    for (const auto& v : views) {
        press(v.keys);
        engine->display();
        const PixelRect board = engine->getPicture().getOverlays().getDrawnBoard();
        ASSERT_FALSE(board.empty()) << v.view;
        int shown = 0;
        for (const Spot& pocket : POCKETS) {
            // The middle of the hole, beyond the cushion lines' meeting point: 3 cm out along each
            // line at a corner, 4 cm across at a middle pocket.
            const double outX = pocket.first > 0 ? 1 : -1;
            const double outZ = pocket.second == 0 ? 0 : (pocket.second > 0 ? 1 : -1);
            const double out = outZ == 0 ? 0.04 : 0.03;
            const WindowPoint p = projectToWindow(Vector(static_cast<real>(pocket.first + outX * out), railTop,
                                                         static_cast<real>(pocket.second + outZ * out)));
            const bool inWindow = p.depth > 0 && p.depth < 1 && p.x >= 0 && p.x < GL_TEST_WINDOW_WIDTH &&
                                  p.yFromBottom >= 0 && p.yFromBottom < GL_TEST_WINDOW_HEIGHT;
            if (!inWindow)
                continue;
            ++shown;
            const bool underTheBoard = p.x >= board.left && p.x < board.right && p.yFromBottom >= board.bottom &&
                                       p.yFromBottom < board.top;
            EXPECT_FALSE(underTheBoard) << v.view << ": the pocket at " << pocket.first << ", " << pocket.second
                                        << " (pixel " << p.x << ", " << p.yFromBottom << ") lies under the board";
        }
        std::cout << v.view << ": board " << board.left << "-" << board.right << " x " << board.bottom << "-"
                  << board.top << ", " << shown << " pockets in the picture\n";
    }
}

} // namespace

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "Engine/Engine.h"
#include "Game/FrameForTwo.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Session/ComputerSeat.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// A stale picture: what the engine would draw now is not what it drew last, yet it asks for no
// frame. Each test makes the change with no key pressed and no camera moved, then draws a frame and
// looks at what changed. The frame-rate text (the panel at the top left) is left out of the
// comparison: it changes from frame to frame by itself.

namespace {

// The top-left panel of the frame rate and the power readout, pixels from the top left.
const int FPS_PANEL_RIGHT = 240;
const int FPS_PANEL_BOTTOM = 50;
// The boards of the modes stand at the top right.
const int BOARD_LEFT = 520;
const int BOARD_BOTTOM = 80;

struct Picture {
    std::vector<unsigned char> rgb; // rows from the top, the frame-rate panel blacked out
    bool operator==(const Picture& o) const { return rgb == o.rgb; }
};

Picture readBack(int left, int top, int right, int bottom) {
    std::vector<unsigned char> rows(static_cast<std::size_t>(GL_TEST_WINDOW_WIDTH * GL_TEST_WINDOW_HEIGHT * 3));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    Picture picture;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            for (int c = 0; c < 3; ++c) {
                const bool panel = x < FPS_PANEL_RIGHT && y < FPS_PANEL_BOTTOM;
                const std::size_t at =
                    (static_cast<std::size_t>(GL_TEST_WINDOW_HEIGHT - 1 - y) * GL_TEST_WINDOW_WIDTH + x) * 3 + c;
                picture.rgb.push_back(panel ? 0 : rows[at]);
            }
    return picture;
}

Picture wholePicture() {
    return readBack(0, 0, GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
}

Picture boardCorner() {
    return readBack(BOARD_LEFT, 0, GL_TEST_WINDOW_WIDTH, BOARD_BOTTOM);
}

class StalePictureTest : public RackedEngineFixture {
protected:
    void playShot() {
        const CoutCapture quiet;
        for (int turn = 0; turn < 100000 && state->getCurrentState() == GameState::ANIMATION; ++turn)
            engine->getMatch()->advance(16667);
        ASSERT_EQ(state->getCurrentState(), GameState::HIT_BALL);
    }
    // The gentlest shot from the D towards the baulk cushion: it stops well short of it, striking
    // no ball.
    void strikeNothing() {
        engine->getEventHandler()->getView().aimAlong(Vector(0, 0, -1));
        for (int i = 0; i < 25; ++i)
            press("<");
        press("h");
        ASSERT_EQ(state->getCurrentState(), GameState::ANIMATION);
        playShot();
    }
};

// Against the computer, the player's first shot strikes no ball: a miss. On its turn the computer
// has the balls put back and the player play again, in its first turn of the loop, with no key
// pressed: the cue ball goes back and the scoreboard changes, and the engine asks for that frame.
TEST_F(StalePictureTest, TheComputerPuttingTheBallsBackIsDrawnAtOnce) {
    {
        const CoutCapture quiet;
        state->setCurrentState(GameState::MAIN_MENU);
    }
    press("c");
    ASSERT_EQ(state->getCurrentState(), GameState::HIT_BALL);
    strikeNothing();
    ASSERT_TRUE(engine->getComputer()->isComputersTurn());
    engine->display();
    const Picture afterTheMiss = wholePicture();
    EXPECT_FALSE(engine->pictureMoves()) << "the frame just drawn is the picture";
    {
        const CoutCapture quiet;
        engine->idle();
    }
    ASSERT_FALSE(engine->getComputer()->isComputersTurn()) << "the player plays again";
    const bool asksForAFrame = engine->pictureMoves();
    engine->display();
    EXPECT_FALSE(wholePicture() == afterTheMiss) << "the balls put back and the scoreboard are a new picture";
    EXPECT_TRUE(asksForAFrame) << "a stale picture: the computer's decision was not drawn";
}

// A replay of a practice shot shows the practice's board (potting mode: the break-building figures),
// as the shot itself did, not a frame-for-two scoreboard.
TEST_F(StalePictureTest, APracticeReplayShowsThePracticeBoard) {
    press("o");
    strikeNothing();
    engine->display();
    const Picture practiceBoard = boardCorner();
    press("r");
    ASSERT_EQ(state->getCurrentState(), GameState::ANIMATION);
    engine->display();
    EXPECT_TRUE(boardCorner() == practiceBoard) << "the replay shows another board";
    playShot();
}

} // namespace

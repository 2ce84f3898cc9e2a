#include <gtest/gtest.h>

#include <memory>

#include "Engine/Engine.h"
#include "Game/GameState.h"
#include "Render/Camera.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// Which pictures move by themselves, through the real engine: the main loop draws a frame only for
// those and for input (the pacer's own tests cover the timing).

namespace {

class PictureChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CoutCapture quiet;
        racked = std::make_unique<RackedEngine>();
        engine = racked->get();
        engine->display();
    }

    void press(unsigned char key) {
        const CoutCapture quiet;
        engine->handleKeyboardEvent(key, 0, 0);
    }

    const SavedGlState savedGl;
    GameState* state = GameState::getInstance();
    std::unique_ptr<RackedEngine> racked;
    Engine* engine = nullptr;
};

TEST_F(PictureChangeTest, AimingAtAStillTableNeedsNoNewFrame) {
    EXPECT_FALSE(engine->pictureMoves());
    engine->idle();
    EXPECT_FALSE(engine->pictureMoves()) << "an idle turn while aiming changes nothing";
}

TEST_F(PictureChangeTest, AShotAndAPauseMoveThePictureUntilAimingIsBackAndDrawn) {
    for (int i = 0; i < 25; ++i)
        press('<'); // the gentlest shot, over in about a second
    engine->display();
    press('h');
    ASSERT_EQ(state->getCurrentState(), GameState::ANIMATION);
    EXPECT_TRUE(engine->pictureMoves()) << "a shot runs";
    engine->display();
    EXPECT_TRUE(engine->pictureMoves()) << "a shot runs on after its first frame";
    press('p');
    engine->display();
    EXPECT_TRUE(engine->pictureMoves()) << "the pause orbit turns";
    press('p');
    {
        const CoutCapture quiet;
        while (state->getCurrentState() == GameState::ANIMATION)
            engine->idle();
    }
    ASSERT_EQ(state->getCurrentState(), GameState::HIT_BALL);
    EXPECT_TRUE(engine->pictureMoves()) << "the last positions of the shot are not drawn yet";
    engine->display();
    EXPECT_FALSE(engine->pictureMoves());
}

// Whatever moves the camera (the keys, the mouse, the view from behind the cue ball) needs a frame,
// even where the main loop was not told of the input.
TEST_F(PictureChangeTest, AViewThatChangedSinceTheLastFrameNeedsAFrame) {
    engine->getCamera()->slide(0, 0, -0.05f);
    EXPECT_TRUE(engine->pictureMoves());
    engine->display();
    EXPECT_FALSE(engine->pictureMoves());
}

} // namespace

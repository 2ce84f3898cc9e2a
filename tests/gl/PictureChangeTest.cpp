#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <functional>

#include "Engine/Engine.h"
#include "Engine/FramePacer.h"
#include "Engine/GlutEngine.h"
#include "Game/GameState.h"
#include "Render/Camera.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// Which pictures move by themselves, through the real engine: the main loop draws a frame only for
// those and for input (the pacer's own tests cover the timing).

namespace {

class PictureChangeTest : public RackedEngineFixture {
protected:
    void SetUp() override {
        RackedEngineFixture::SetUp();
        const CoutCapture quiet;
        // Frames drawn while the camera moves have the cheaper texels on a software renderer.
        engine->getPicture().getFrames().useFor(SOFTWARE_RENDERER);
        engine->display();
    }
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
    engine->getCamera()->rotate(1); // as the orbit turns, by the clock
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
    engine->display(); // in the pose the pause gave back, with the cheaper texels of a move
    EXPECT_TRUE(engine->pictureMoves()) << "the filtered frame of that pose";
    engine->display();
    EXPECT_FALSE(engine->pictureMoves());
}

// Whatever moves the camera (the keys, the mouse, the view from behind the cue ball) needs a frame,
// even where the main loop was not told of the input; on a software renderer that frame has the
// cheaper texels of a camera on the move, and one more, filtered, follows once the camera stays.
TEST_F(PictureChangeTest, AViewThatChangedSinceTheLastFrameNeedsAFrame) {
    engine->getCamera()->slide(0, 0, -0.05f);
    EXPECT_TRUE(engine->pictureMoves());
    engine->display();
    EXPECT_TRUE(engine->pictureMoves()) << "the filtered frame of the pose the camera stopped in";
    engine->display();
    EXPECT_FALSE(engine->pictureMoves());
}

// Each of GLUT's input callbacks tells the pacer, so that the next turn of the loop draws what the
// event changed: the arrows move the cue tip, whose picture and preview must follow before 'h'.
TEST_F(PictureChangeTest, EveryInputCallbackHasTheNextTurnDraw) {
    GlutEngine::registerEngine(engine);
    const struct {
        const char* name;
        std::function<void()> event;
    } inputs[] = {
        {"a key", [] { GlutEngine::keyboard('<', 0, 0); }},
        {"an arrow", [] { GlutEngine::special(GLUT_KEY_LEFT, 0, 0); }},
        {"a button", [] { GlutEngine::mouse(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0); }},
        {"the pointer", [] { GlutEngine::motion(10, 10); }},
        {"the wheel", [] { GlutEngine::wheel(0, 1, 0, 0); }},
    };
    FramePacer& pacer = GlutEngine::framePacer();
    for (const auto& input : inputs) {
        pacer.drawsThisTurn(false); // forgets what came before
        ASSERT_FALSE(pacer.drawsThisTurn(false));
        {
            const CoutCapture quiet;
            input.event();
        }
        EXPECT_TRUE(pacer.drawsThisTurn(false)) << input.name;
    }
    GlutEngine::registerEngine(nullptr);
}

} // namespace

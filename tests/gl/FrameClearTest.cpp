#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "Engine/Engine.h"
#include "Game/GameLogic.h"
#include "Model/Ball.h"
#include "Physics/Physics.h"
#include "Render/DepthHalves.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

namespace {

// The back buffer below the frame-rate text, whose figure changes from frame to frame.
const int FRAME_RATE_ROWS = 50;
std::vector<unsigned char> pictureBelowFrameRate() {
    const int rows = GL_TEST_WINDOW_HEIGHT - FRAME_RATE_ROWS;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(GL_TEST_WINDOW_WIDTH * rows * 3));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GL_TEST_WINDOW_WIDTH, rows, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
            ++differing;
    return differing;
}

// Frames of play that the room fills are drawn over the frame before without clearing its colours,
// and after the first of them without clearing its depths either. Each must come out as the same
// frame drawn on cleared buffers does (as after a resize): a ball that moved leaves no trace behind,
// and the frame before never shows through. The first frame after a resize is drawn with the
// textures' own filters, as the frames after it that stand still are.
TEST(FrameClearTest, FramesDrawnOverTheOneBeforeMatchTheFrameDrawnAfterAClear) {
    const SavedGlState savedGl;
    const CoutCapture quiet;
    const RackedEngine racked;
    Engine* engine = racked.get();
    loadBuildTreeTextures();
    engine->display(); // the start-up view, which the room fills
    // A red from the back of the triangle to the open cloth in front of the blue.
    engine->getPhysics()->returnToPlay(engine->getLogic()->getBalls().at(0), Vector(0.3f, 0, -0.4f));
    std::vector<std::vector<unsigned char>> drawnOver;
    for (int frame = 0; frame < 3; ++frame) {
        engine->display();
        drawnOver.push_back(pictureBelowFrameRate());
    }
    engine->resize(GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
    engine->display();
    const std::vector<unsigned char> cleared = pictureBelowFrameRate();
    for (std::size_t frame = 0; frame < drawnOver.size(); ++frame)
        EXPECT_EQ(differingPixels(drawnOver[frame], cleared), 0) << "frame " << frame << " after the red moved";
}

// Which frames clear their depths: every frame on a graphics card; on a software renderer the first
// one the room fills, and every one after a frame the room did not fill or a resize.
TEST(FrameClearTest, DepthsAreKeptOnlyOnASoftwareRendererBetweenFramesTheRoomFills) {
    const SavedGlState savedGl;
    DepthHalves halves;
    halves.useFor("NVIDIA GeForce RTX 3060/PCIe/SSE2");
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(halves.beginFrame(true)) << "graphics card, frame " << frame;
        GLfloat range[2] = {-1, -1};
        glGetFloatv(GL_DEPTH_RANGE, range);
        EXPECT_EQ(range[0], 0.0f) << "graphics card, frame " << frame << ": the whole depth range";
        EXPECT_EQ(range[1], 1.0f) << "graphics card, frame " << frame << ": the whole depth range";
    }
    halves.useFor(SOFTWARE_RENDERER);
    const struct {
        bool roomFills;
        bool forgotten; // a resize just before
        bool clears;
    } frames[] = {{true, false, true},  {true, false, false}, {true, false, false}, {false, false, true},
                  {true, false, true},  {true, false, false}, {true, true, true},   {true, false, false}};
    int index = 0;
    for (const auto& frame : frames) {
        if (frame.forgotten)
            halves.forget();
        EXPECT_EQ(halves.beginFrame(frame.roomFills), frame.clears) << "llvmpipe, frame " << index++;
    }
    DepthHalves::endFrame();
}

} // namespace

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "Engine/Engine.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Model/Cue.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Render/Camera.h"
#include "Render/DirtyFrames.h"
#include "Render/TextureManager.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// Frames of play drawn by rectangles over the frame before, against the same frames drawn whole,
// through the whole engine: seeded shots watched from several views, with every overlay shown, at
// two window sizes.

namespace {

const char* const GRAPHICS_CARD = "NVIDIA GeForce RTX 3060/PCIe/SSE2";

// Play between two frames drawn, microseconds, and the most frames a shot is watched for.
const real STEP_MICROSECONDS = 40000;
const int MOST_FRAMES = 45;

struct Size {
    int width;
    int height;
};

std::vector<unsigned char> picture(const Size& size) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.width * size.height * 3));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int differing = 0;
    for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
            ++differing;
    return differing;
}

enum class View { START, BEHIND_CUE_BALL, ABOVE };

const char* nameOf(View view) {
    switch (view) {
    case View::START:
        return "the start view";
    case View::BEHIND_CUE_BALL:
        return "behind the cue ball";
    default:
        return "above the table";
    }
}

class DirtyFramesTest : public RackedEngineFixture {
protected:
    void SetUp() override {
        RackedEngineFixture::SetUp();
        const CoutCapture quiet;
        engine->getPicture().getFrames().useFor(SOFTWARE_RENDERER);
        // Textured surfaces are what the nearest texels change, and what the rectangles must put back.
        loadBuildTreeTextures();
    }

    void TearDown() override {
        engine->resize(GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
    }

    void special(int key) {
        const CoutCapture quiet;
        engine->handleSpecialKeyEvent(key, 0, 0);
    }

    void look(View view) {
        Camera* camera = engine->getCamera();
        if (view == View::START)
            camera->setStartView();
        else if (view == View::BEHIND_CUE_BALL)
            camera->lookFromBehind(engine->getPhysics()->getCueBall()->getPosition());
        else
            camera->lookDownOnTable(Vector(0, 0, -1));
    }

    // Draws the frame as the game would and then whole: the number of pixels that differ. Where the
    // back buffer is taken to hold nothing after a swap, it first holds a picture of no frame.
    int drawAndCompare(const Size& size) {
        if (backBufferScrambled) {
            glClearColor(1, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glClearColor(0, 0, 0, 0);
        }
        engine->display();
        const std::vector<unsigned char> drawn = picture(size);
        engine->getPicture().drawReferenceFrame();
        return differingPixels(drawn, picture(size));
    }

    bool shotRuns() const { return state->getCurrentState() == GameState::ANIMATION; }

    // One frame of play further: the physics and the cue's stroke, by a fixed step.
    void play() {
        const CoutCapture quiet;
        engine->getMatch()->advance(STEP_MICROSECONDS);
        engine->getCue()->advance(STEP_MICROSECONDS * 1e-6);
    }

    // A seeded shot: aimed off the straight line, at a seeded power, struck and watched from the
    // view until it ends or for MOST_FRAMES, each frame drawn by rectangles compared with the same
    // frame drawn whole; the preview changing while aiming is compared too. The frames compared.
    int watchSeededShot(std::mt19937& seeded, View view, const Size& size, const std::string& what) {
        const int turns = std::uniform_int_distribution<int>(-12, 12)(seeded);
        for (int i = 0; i < std::abs(turns); ++i)
            special(turns < 0 ? GLUT_KEY_LEFT : GLUT_KEY_RIGHT);
        look(view);
        engine->display(); // the new pose, drawn whole
        int compared = 0;
        for (const char power : {'3', static_cast<char>('5' + seeded() % 5)}) {
            press(power); // the preview and the cue change, the camera stays
            EXPECT_EQ(drawAndCompare(size), 0) << what << ", aiming at power " << power;
            ++compared;
        }
        press('h');
        EXPECT_TRUE(shotRuns()) << what;
        for (int frame = 0; frame < MOST_FRAMES && shotRuns(); ++frame) {
            play();
            EXPECT_EQ(drawAndCompare(size), 0) << what << ", frame " << frame << " of the shot";
            ++compared;
        }
        {
            const CoutCapture quiet;
            while (shotRuns())
                engine->getMatch()->advance(STEP_MICROSECONDS);
        }
        EXPECT_EQ(drawAndCompare(size), 0) << what << ", aiming after the shot";
        return compared + 1;
    }

    bool backBufferScrambled = false;
};

// The frame-rate panel with the power, the break board (potting mode) or the scoreboard (a frame
// for two), the '?' list and, while aiming, the tip picture and the hint: all shown.
TEST_F(DirtyFramesTest, FramesDrawnByRectanglesEqualFramesDrawnWholeFromEveryViewAtTwoSizes) {
    const Size sizes[] = {{GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT}, {512, 384}};
    std::mt19937 seeded(34);
    int compared = 0;
    const int fullBefore = engine->getPicture().getFrames().fullFrames();
    const int byRectanglesBefore = engine->getPicture().getFrames().rectangleFrames();
    press('o'); // potting mode: the break board
    press('?');
    for (const Size& size : sizes) {
        engine->resize(size.width, size.height);
        for (const View view : {View::START, View::BEHIND_CUE_BALL, View::ABOVE}) {
            const std::string what = std::string(nameOf(view)) + " at " + std::to_string(size.width) + "x" +
                                     std::to_string(size.height);
            compared += watchSeededShot(seeded, view, size, what);
        }
    }
    {
        const CoutCapture quiet;
        engine->getMatch()->playFramesForTwo();
        engine->getMatch()->rack();
    }
    ASSERT_EQ(state->getCurrentState(), GameState::HIT_BALL);
    press('?');
    compared += watchSeededShot(seeded, View::START, sizes[1], "a frame for two, the scoreboard shown");
    const int byRectangles = engine->getPicture().getFrames().rectangleFrames() - byRectanglesBefore;
    std::cout << compared << " frames compared, " << byRectangles << " drawn by rectangles, "
              << engine->getPicture().getFrames().fullFrames() - fullBefore << " whole\n";
    EXPECT_GE(byRectangles, compared - 8) << "all but the first frame of each pose and the strike by rectangles";
}

// While the camera moves every frame is drawn whole, with the nearest texels (a software renderer
// fills them for less), and none is read back. The first frame after it stops, in the pose of the
// frame before, is filtered as ever and read back, and the frames after it are drawn by rectangles
// again, both the same as the frame drawn whole. The camera is turned by hand, a degree a frame:
// the pause orbit turns by the clock.
TEST_F(DirtyFramesTest, FramesWhileTheCameraMovesAreDrawnWholeAndTheFirstStillOneReadBack) {
    const Size size{GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT};
    press('h');
    play();
    engine->display();
    const DirtyFrames& frames = engine->getPicture().getFrames();
    const int fullBefore = frames.fullFrames(), byRectanglesBefore = frames.rectangleFrames();
    const int movingFrames = 5;
    for (int frame = 0; frame < movingFrames; ++frame) {
        engine->getCamera()->rotate(1);
        play();
        if (frame + 1 < movingFrames)
            engine->display();
        else
            EXPECT_GT(drawAndCompare(size), 0) << "the nearest texels, not the filtered ones";
    }
    EXPECT_EQ(frames.fullFrames() - fullBefore, movingFrames);
    EXPECT_EQ(frames.rectangleFrames(), byRectanglesBefore);
    for (int frame = 0; frame < 2; ++frame) {
        play();
        EXPECT_EQ(drawAndCompare(size), 0) << "frame " << frame << " after the camera stopped";
    }
    EXPECT_EQ(frames.fullFrames() - fullBefore, movingFrames + 1) << "the first still frame, read back";
    EXPECT_EQ(frames.rectangleFrames() - byRectanglesBefore, 1);
}

// The last frame of a camera move has the cheaper texels; once the camera stops, the turns of the
// main loop (a frame while the picture moves) must leave the filtered frame of the pose on the screen,
// the same as the frame drawn whole, whatever moved it: a right drag, a camera key pressed again and
// again, the pause orbit and the pose it gives back when play goes on.
TEST_F(DirtyFramesTest, OnceTheCameraStopsTheScreenShowsTheFilteredFrameOfItsPose) {
    const Size size{GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT};
    const struct {
        const char* what;
        std::function<void(int)> step; // the move's step that many, a frame drawn after each
        std::function<void()> end;
    } moves[] = {
        {"a right drag",
         [this](int step) {
             if (step == 0)
                 engine->handleMouseEvent(GLUT_RIGHT_BUTTON, GLUT_DOWN, 300, 200);
             engine->handleMouseMotion(300 + 12 * (step + 1), 200, false);
         },
         [this] { engine->handleMouseEvent(GLUT_RIGHT_BUTTON, GLUT_UP, 348, 200); }},
        {"the key 'w' again and again", [this](int) { press('w'); }, [] {}},
        {"the pause orbit",
         [this](int step) {
             if (step == 0)
                 press('p');
             engine->getCamera()->rotate(1); // as the orbit turns, by the clock
         },
         [this] { press('p'); }},
    };
    for (const auto& move : moves) {
        engine->display();
        for (int step = 0; step < 4; ++step) {
            move.step(step);
            engine->display();
        }
        move.end();
        for (int turn = 0; turn < 3 && engine->pictureMoves(); ++turn)
            engine->display();
        EXPECT_FALSE(engine->pictureMoves()) << move.what << ": a still picture, no frames";
        const std::vector<unsigned char> shown = picture(size);
        engine->getPicture().drawReferenceFrame();
        EXPECT_EQ(differingPixels(shown, picture(size)), 0) << move.what;
    }
}

// While the camera moves the cloth's felt takes the nearest texel of its full-size picture: the
// frames show within a few levels in 255 of the same frames with every texture's nearest mipmap
// level, from several poses of the orbit at two sizes. A texture with marked lines (the floor's
// boards, the frame's grain, the wall's skirting) taken so would differ by tens of levels where it
// lies far off.
TEST_F(DirtyFramesTest, WhileTheCameraMovesTheClothsFullPictureShowsAsItsNearestLevels) {
    const int mostLevels = 4;
    const Size sizes[] = {{GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT}, {512, 384}};
    for (const Size& size : sizes) {
        engine->resize(size.width, size.height);
        engine->display();
        for (const int degrees : {0, 95, 215}) {
            engine->getCamera()->rotate(static_cast<real>(degrees) + 1);
            engine->display(); // the camera moving
            const std::vector<unsigned char> moving = picture(size);
            setenv(TextureManager::FILTER_VARIABLE, "nearest", 1);
            loadBuildTreeTextures();
            engine->getPicture().drawReferenceFrame();
            unsetenv(TextureManager::FILTER_VARIABLE);
            loadBuildTreeTextures();
            const std::vector<unsigned char> levels = picture(size);
            int farOff = 0;
            for (std::size_t i = 0; i < moving.size(); ++i)
                if (std::abs(moving[i] - levels[i]) > mostLevels)
                    ++farOff;
            EXPECT_EQ(farOff, 0) << size.width << "x" << size.height << ", turned " << degrees << " degrees";
        }
    }
}

// Where a graphics card's back buffer is not known to survive a swap every frame is drawn whole,
// as the same.
TEST_F(DirtyFramesTest, WithTheBackBufferUndefinedEveryFrameIsDrawnWholeAndTheSame) {
    const Size size{GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT};
    DirtyFrames& frames = engine->getPicture().getFrames();
    frames.useFor(GRAPHICS_CARD);
    EXPECT_FALSE(frames.keepsBackBuffer());
    backBufferScrambled = true;
    const int byRectanglesBefore = frames.rectangleFrames(), restoredBefore = frames.restoredFrames();
    std::mt19937 seeded(35);
    const int compared = watchSeededShot(seeded, View::START, size, "the back buffer undefined");
    EXPECT_EQ(frames.rectangleFrames(), byRectanglesBefore) << compared << " frames";
    EXPECT_EQ(frames.restoredFrames(), restoredBefore) << compared << " frames";
}

// Where a software renderer's back buffer holds nothing after a swap, each frame in a still pose
// after the one read back puts the whole still picture back and draws every part and overlay over
// it: the same as the frame drawn whole, though the buffer held another picture before it.
TEST_F(DirtyFramesTest, WithTheBackBufferUndefinedASoftwareRendererPutsTheWholeStillPictureBack) {
    DirtyFrames& frames = engine->getPicture().getFrames();
    frames.declareBackBufferUndefined(true);
    backBufferScrambled = true;
    const int byRectanglesBefore = frames.rectangleFrames(), restoredBefore = frames.restoredFrames();
    const int fullBefore = frames.fullFrames();
    press('?');
    std::mt19937 seeded(36);
    const Size sizes[] = {{GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT}, {512, 384}};
    int compared = 0;
    for (const Size& size : sizes) {
        engine->resize(size.width, size.height);
        compared += watchSeededShot(seeded, View::BEHIND_CUE_BALL, size, "the back buffer undefined");
    }
    EXPECT_FALSE(frames.keepsBackBuffer());
    frames.declareBackBufferUndefined(false);
    EXPECT_EQ(frames.rectangleFrames(), byRectanglesBefore) << "no frame by rectangles of what changed";
    const int restored = frames.restoredFrames() - restoredBefore;
    std::cout << compared << " frames compared, " << restored << " over the whole still picture put back, "
              << frames.fullFrames() - fullBefore << " whole\n";
    EXPECT_GE(restored, compared - 8) << "all but the first frame of each pose and the strike";
}

} // namespace

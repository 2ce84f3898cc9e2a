#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "Common/Constants.h"
#include "Engine/Engine.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Model/Ball.h"
#include "Physics/Physics.h"
#include "Physics/ShotPreview.h"
#include "Render/Camera.h"
#include "Render/ShotGuide.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// The whole engine, as the game builds it, drawing into the shared window through its own entry
// points: what the player sees while aiming.

namespace {

const int CUE_BALL = 21;

Rgb pixel(int x, int yFromBottom) {
    unsigned char rgb[3] = {0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, yFromBottom, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return Rgb{rgb[0], rgb[1], rgb[2]};
}

// The preview's cue ball line is white; nothing else on the cloth is.
bool isLineWhite(const Rgb& c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

struct PixelPoint {
    int x;
    int y; // from the bottom, as glReadPixels counts
};

PixelPoint pixelOf(const Vector& world) {
    const WindowPoint p = projectToWindow(world);
    return PixelPoint{static_cast<int>(p.x), static_cast<int>(p.yFromBottom)};
}

// Whether the line is drawn within a pixel of where the world point projects.
bool lineNear(const Vector& world) {
    const PixelPoint p = pixelOf(world);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (isLineWhite(pixel(p.x + dx, p.y + dy)))
                return true;
    return false;
}

// A cue ball pixel: a lit grey or white, unlike the green cloth and the dark shadow around it.
bool isCueBall(const Rgb& c) {
    return c.r > 60 && std::abs(c.r - c.g) < 30 && std::abs(c.g - c.b) < 30;
}

class AimingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CoutCapture quiet; // state lines and the texture report
        racked = std::make_unique<RackedEngine>();
        engine = racked->get();
        state = engine->getState();
    }

    void TearDown() override {
        engine->resize(GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
        racked.reset();
    }

    void press(unsigned char key) {
        const CoutCapture quiet;
        engine->handleKeyboardEvent(key, 0, 0);
    }

    const RigidBody& cueBall() const { return *engine->getLogic()->getBalls()[CUE_BALL]; }

    const SavedGlState savedGl; // taken before SetUp, given back after TearDown
    GameState* state = nullptr; // the engine's
    std::unique_ptr<RackedEngine> racked;
    Engine* engine = nullptr;
};

// Points on the predicted cue ball line, just above the cloth, between the cue ball and the ghost ball.
std::vector<Vector> probesAlong(const ShotPreview& preview) {
    const Vector from = preview.cuePath().places.front().position;
    const Vector to = preview.ghostBall();
    std::vector<Vector> probes;
    for (const real along : {0.25f, 0.4f, 0.55f})
        probes.push_back(from + (to - from) * along + Vector(0, static_cast<real>(-BALLRADIUS + 0.002), 0));
    return probes;
}

TEST_F(AimingViewTest, PreviewLineLiesWhereThePredictedPathProjectsOnlyWhileAiming) {
    ASSERT_EQ(state->getCurrentState(), GameState::HIT_BALL);
    engine->display();
    const ShotPreview& preview = engine->getShotGuide()->getPreview();
    ASSERT_GE(preview.cuePath().places.size(), 2u);
    ASSERT_TRUE(preview.hasGhostBall()) << "straight up the table from the D the cue ball strikes a red";
    const std::vector<Vector> probes = probesAlong(preview);
    for (const Vector& probe : probes) {
        EXPECT_TRUE(lineNear(probe)) << "aiming: no line at " << probe;
        // Two centimetres to the side there is only cloth.
        EXPECT_FALSE(lineNear(probe + Vector(0.02f, 0, 0))) << "beside " << probe;
    }

    press('g');
    engine->display();
    for (const Vector& probe : probes)
        EXPECT_FALSE(lineNear(probe)) << "with the preview off, at " << probe;
    press('g');
    engine->display();
    EXPECT_TRUE(lineNear(probes[0]));

    press('h');
    ASSERT_EQ(state->getCurrentState(), GameState::ANIMATION);
    engine->display();
    for (const Vector& probe : probes)
        EXPECT_FALSE(lineNear(probe)) << "during the shot, at " << probe;
}

// The shot is played ahead again when the direction, the power or a ball's place changes, and not
// on frames where nothing did.
TEST_F(AimingViewTest, PreviewIsPlayedAheadAgainOnlyWhenTheShotChanges) {
    const ShotGuide& guide = *engine->getShotGuide();
    engine->display();
    const int first = guide.computations();
    for (int frame = 0; frame < 5; ++frame)
        engine->display();
    EXPECT_EQ(guide.computations(), first) << "unchanged frames";
    press(',');
    engine->display();
    EXPECT_EQ(guide.computations(), first + 1) << "direction";
    press('7');
    engine->display();
    EXPECT_EQ(guide.computations(), first + 2) << "power";
    press('w'); // the camera moves, the direction does not
    engine->display();
    EXPECT_EQ(guide.computations(), first + 2) << "a slide keeps the direction";
}

// Seen from straight above at 1000 by 400 the cue ball is round: the projection takes the window's
// shape. The texts stay in the top-left corner at their size.
TEST_F(AimingViewTest, BallDrawnInAWideWindowIsAsWideAsItIsTallAndTheTextsStayTopLeft) {
    press('g'); // no preview lines across the ball
    const int width = 1000, height = 400;
    engine->resize(width, height);
    const Vector centre = cueBall().getPosition();
    engine->getCamera()->set(centre + Vector(0, 0.35f, 0), centre, Vector(0, 0, 1));
    engine->display();
    const PixelPoint c = pixelOf(centre);
    ASSERT_NEAR(c.x, width / 2, 1);
    ASSERT_NEAR(c.y, height / 2, 1);
    int across = 0, down = 0;
    for (int x = c.x; x < width && isCueBall(pixel(x, c.y)); ++x)
        ++across;
    for (int x = c.x - 1; x >= 0 && isCueBall(pixel(x, c.y)); --x)
        ++across;
    for (int y = c.y; y < height && isCueBall(pixel(c.x, y)); ++y)
        ++down;
    for (int y = c.y - 1; y >= 0 && isCueBall(pixel(c.x, y)); --y)
        ++down;
    std::cout << "cue ball " << across << " pixels wide and " << down << " tall at " << width << "x" << height
              << '\n';
    EXPECT_GT(across, 60);
    EXPECT_NEAR(across, down, 1);

    // The frame-rate text keeps its place in pixels: its glyphs rise from 18 px below the top-left
    // corner, 8 px in, to about 8 px below it, and nothing red is above them.
    int red = 0, redAbove = 0;
    for (int x = 0; x < 108; ++x)
        for (int down = 1; down <= 18; ++down) {
            const Rgb p = pixel(x, height - down);
            const bool isRed = p.r > 150 && p.g < 80 && p.b < 80;
            (down < 7 ? redAbove : red) += isRed ? 1 : 0;
        }
    std::cout << red << " red pixels of the frame-rate text at the top left, " << redAbove << " above it\n";
    EXPECT_GT(red, 40);
    EXPECT_EQ(redAbove, 0);
}

} // namespace

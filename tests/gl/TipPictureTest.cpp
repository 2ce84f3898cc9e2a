#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>

#include "Common/Constants.h"
#include "Engine/Engine.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Game/Shot.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Render/TextOverlay.h"
#include "UI/TipPicture.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

namespace {

bool isMark(const Rgb& c) {
    return c.b > 200 && c.r < 80 && c.g < 120;
}
bool isBall(const Rgb& c) {
    return c.r > 220 && c.g > 220 && c.b > 200;
}

Rgb pixelAt(const Vector& offset) {
    const TipPicture::Pixel p = TipPicture::pixelOf(offset, GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
    return readBackPixel(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

// The picture alone on a black window: a white ball in the bottom-right corner with the blue mark
// where the tip strikes, seen from behind (right is right, up is up), and nothing round it.
TEST(TipPictureTest, MarkStandsWhereTheTipStrikesTheBallInTheCorner) {
    const SavedGlState savedGl;
    const Vector tips[] = {Vector(), Vector(0.3f, -0.4f, 0), Vector(-0.3f, 0.4f, 0), Vector(0.5f, 0, 0)};
    for (const Vector& tip : tips) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        {
            const TextOverlay overlay;
            TipPicture::draw(tip);
        }
        EXPECT_TRUE(isMark(pixelAt(tip))) << "no mark at the tip " << tip;
        // Halfway back across the centre, clear of the mark and of the ring at the tip's reach, is
        // the ball's white.
        const Vector across = tip * -0.5f + Vector(tip.getX() == 0 ? 0.25f : 0, 0, 0);
        EXPECT_TRUE(isBall(pixelAt(across))) << "no ball at " << across << " for the tip " << tip;
        // Left of the ball stands the side view of the cue; nothing else is drawn round it.
        for (const Vector& outside : {Vector(1.2f, 0, 0), Vector(0, 1.2f, 0), Vector(0, -1.2f, 0)}) {
            const Rgb c = pixelAt(outside);
            EXPECT_EQ(c.r + c.g + c.b, 0) << "drawn outside the ball at " << outside;
        }
        const TipPicture::Pixel centre =
            TipPicture::pixelOf(Vector(), GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
        EXPECT_NEAR(centre.x, GL_TEST_WINDOW_WIDTH - TipPicture::MARGIN_PIXELS - TipPicture::RADIUS_PIXELS,
                    0.01);
        EXPECT_NEAR(centre.y, GL_TEST_WINDOW_HEIGHT - TipPicture::MARGIN_PIXELS - TipPicture::RADIUS_PIXELS,
                    0.01);
    }
}

// Left of the ball the cue seen from the side: a line from the ball's left edge, level for a level
// cue and rising at the cue's elevation, on a dark panel of its own.
TEST(TipPictureTest, SideViewOfTheCueRisesAtItsElevation) {
    const SavedGlState savedGl;
    const TipPicture::Pixel edge = TipPicture::pixelOf(Vector(-1, 0, 0), GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
    for (const float elevation : {0.0f, 30.0f, 80.0f}) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        {
            const TextOverlay overlay;
            TipPicture::draw(Vector(), elevation);
        }
        const TipPicture::Pixel end = TipPicture::cueEndOf(elevation, GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
        EXPECT_NEAR(std::atan2(edge.y - end.y, edge.x - end.x) * 180 / PI, elevation, 0.01);
        const int middleX = static_cast<int>(std::lround((edge.x + end.x) / 2));
        const int middleY = static_cast<int>(std::lround((edge.y + end.y) / 2));
        bool cueThere = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                cueThere = cueThere || isMark(readBackPixel(middleX + dx, middleY + dy));
        EXPECT_TRUE(cueThere) << "no cue halfway along it at " << elevation;
        // A level cue's line is not drawn where a raised one's would be, and the other way round.
        const TipPicture::Pixel other = TipPicture::cueEndOf(elevation == 0 ? 45.0f : 0.0f, GL_TEST_WINDOW_WIDTH,
                                                             GL_TEST_WINDOW_HEIGHT);
        EXPECT_FALSE(isMark(readBackPixel(static_cast<int>(std::lround((edge.x + other.x) / 2)),
                                          static_cast<int>(std::lround((edge.y + other.y) / 2)))))
            << elevation;
    }
}

// In the game: the arrows move the mark on the picture while aiming, the picture is not there
// while the shot runs, and the tip struck with is still in hand, unchanged, for the next shot.
TEST(TipPictureTest, ArrowsMoveTheMarkAndTheTipStaysFromShotToShot) {
    const SavedGlState savedGl;
    const CoutCapture quiet;
    const RackedEngine engine;
    for (int i = 0; i < 3; ++i)
        engine->handleSpecialKeyEvent(GLUT_KEY_DOWN, 0, 0);
    engine->handleSpecialKeyEvent(GLUT_KEY_LEFT, 0, 0);
    const Vector tip(-0.1f, -0.3f, 0);
    ASSERT_NEAR(engine->getMatch()->shotInHand().getTip().getX(), tip.getX(), 1e-6);
    ASSERT_NEAR(engine->getMatch()->shotInHand().getTip().getY(), tip.getY(), 1e-6);
    engine->display();
    EXPECT_TRUE(isMark(pixelAt(tip)));
    EXPECT_FALSE(isMark(pixelAt(Vector())));

    engine->handleKeyboardEvent('h', 0, 0);
    ASSERT_EQ(engine->getState()->getCurrentState(), GameState::ANIMATION);
    engine->display();
    EXPECT_FALSE(isMark(pixelAt(tip))) << "the picture is for aiming";
    EXPECT_TRUE(engine->getPhysics()->getCueBall()->hasSpin()) << "struck with the tip low and left";
    for (int frames = 0;
         frames < 100000 && engine->getState()->getCurrentState() == GameState::ANIMATION; ++frames)
        engine->getMatch()->advance(250000);
    ASSERT_EQ(engine->getState()->getCurrentState(), GameState::HIT_BALL);
    EXPECT_EQ(engine->getMatch()->shotInHand().getTip().getX(), tip.getX());
    EXPECT_EQ(engine->getMatch()->shotInHand().getTip().getY(), tip.getY());
    engine->display();
    EXPECT_TRUE(isMark(pixelAt(tip))) << "the next shot is aimed with the same tip";
    engine->handleKeyboardEvent('x', 0, 0);
    engine->display();
    EXPECT_TRUE(isMark(pixelAt(Vector()))) << "'x' puts it back in the centre";
}

} // namespace

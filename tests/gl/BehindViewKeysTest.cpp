#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "Engine/Engine.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Render/AimingView.h"
#include "Render/Camera.h"
#include "Session/Session.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// The camera keys in the view from behind the cue ball, through the whole engine: the cue ball stays
// where it is in the picture, in the middle across, whatever key moves the view, and the shot turns
// the way the view turns.

namespace {
const double DEGREES_PER_RADIAN = 57.29577951308232;

// The angle from the shot a to the shot b (backward axes), degrees, positive to the left for a
// player behind the cue ball.
double degreesLeft(const Vector& a, const Vector& b) {
    const double cross = static_cast<double>(a.getZ()) * b.getX() - static_cast<double>(a.getX()) * b.getZ();
    return std::atan2(cross, static_cast<double>(a * b)) * DEGREES_PER_RADIAN;
}
} // namespace

TEST(BehindViewKeys, EveryCameraKeyKeepsTheCueBallInPlaceAndTheShotTurnsWithTheView) {
    const SavedGlState savedGl;
    const RackedEngine engine;
    const auto press = [&engine](unsigned char key, int times) {
        const CoutCapture quiet;
        for (int i = 0; i < times; ++i)
            engine->handleKeyboardEvent(key, 0, 0);
    };
    const Vector cueBall = engine->getSession()->getPhysics().getCueBall()->getPosition();
    const auto shot = [&engine] { return engine->getEventHandler()->getView().strikeNormal(); };
    // What else each key moves, as a measure of the view that grows (+1) or shrinks (-1) with it.
    const Camera& camera = *engine->getCamera();
    const auto distance = [&] { return static_cast<double>((camera.getEye() - cueBall).magnitude()); };
    const auto height = [&] { return static_cast<double>(camera.getEye().getY()); };
    const auto lookingUp = [&] { return static_cast<double>(-camera.getNAxis().getY()); };
    const auto rolledLeft = [&] { return static_cast<double>(camera.getU().getY()); };
    const auto none = [] { return 0.0; };
    const struct {
        unsigned char key;
        int sign; // of the shot's turn: +1 to the left, -1 to the right, 0 none
        std::function<double()> measure;
        int grows;
    } cases[] = {{'a', 1, none, 0},       {'d', -1, none, 0},        {'A', 1, none, 0},
                 {'D', -1, none, 0},      {'w', 0, distance, -1},    {'s', 0, distance, 1},
                 {'+', 0, height, 1},     {'-', 0, height, -1},      {'W', 0, lookingUp, 1},
                 {'S', 0, lookingUp, -1}, {'Q', 0, rolledLeft, 1},   {'E', 0, rolledLeft, -1}};
    for (const auto& c : cases) {
        engine->getCamera()->setStartView();
        press('c', 1);
        ASSERT_EQ(engine->getEventHandler()->getView().getAiming().mode(), AimingView::Mode::BEHIND);
        const WindowPoint before = projectToWindow(cueBall);
        const Vector shotBefore = shot();
        const double measured = c.measure();
        press(c.key, 3);
        if (c.grows != 0) {
            EXPECT_GT((c.measure() - measured) * c.grows, 0.01) << c.key << ": the view moved its way";
        }
        const WindowPoint after = projectToWindow(cueBall);
        const double turned = degreesLeft(shotBefore, shot());
        std::printf("'%c' three times: the cue ball from (%.2f, %.2f) to (%.2f, %.2f), the shot %.3f degrees left\n",
                    c.key, before.x, before.yFromTop, after.x, after.yFromTop, turned);
        EXPECT_NEAR(after.x, GL_TEST_WINDOW_WIDTH / 2.0, 1) << c.key << ": the cue ball in the middle across";
        EXPECT_NEAR(after.yFromTop, before.yFromTop, 1) << c.key << ": the cue ball at its height in the picture";
        EXPECT_EQ(engine->getEventHandler()->getView().getAiming().mode(), AimingView::Mode::BEHIND) << c.key;
        if (c.sign == 0) {
            EXPECT_NEAR(turned, 0, 1e-3) << c.key << ": the shot stays";
        } else {
            EXPECT_GT(turned * c.sign, 2.9) << c.key << ": the shot turns its way";
            EXPECT_NEAR(degreesLeft(shot(), engine->getCamera()->getN()), 0, 1e-3) << c.key << ": the view with it";
        }
    }
}

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "EngineRig.h"
#include "Common/Constants.h"
#include "UI/DragRate.h"
#include "Physics/CueStrike.h"
#include "Render/Camera.h"
#include "Session/Session.h"
#include "UI/MouseAim.h"

// A right drag with Shift held as the button goes down raises and lowers the cue with the pointer's
// moves up and down, within the cue's limits, and circles nothing; without Shift the right drag
// circles the camera as before and leaves the cue as it is.
TEST(MouseDrag, AShiftedRightDragRaisesAndLowersTheCue) {
    EngineRig rig;
    {
        const CoutCapture quiet;
        rig.press("y");
    }
    rig.engine->getCamera()->setStartView();
    const auto elevation = [&rig] { return rig.engine->getSession()->shotInHand().getElevation(); };
    const auto drag = [&rig](int toX, int toY, bool shift) {
        rig.engine->handleMouseEvent(GLUT_RIGHT_BUTTON, GLUT_DOWN, 400, 300);
        for (int step = 1; step <= 10; ++step)
            rig.engine->handleMouseMotion(400 + (toX - 400) * step / 10, 300 + (toY - 300) * step / 10, shift);
        rig.engine->handleMouseEvent(GLUT_RIGHT_BUTTON, GLUT_UP, toX, toY);
    };
    const Shot before = rig.engine->getSession()->shotInHand();
    const Camera::View view = rig.engine->getCamera()->getView();
    drag(460, 200, true);
    EXPECT_FLOAT_EQ(elevation(), 100 * MouseAim::ELEVATION_DEGREES_PER_PIXEL) << "100 pixels up";
    EXPECT_EQ((rig.engine->getCamera()->getView().eye - view.eye).magnitude(), 0) << "nothing circled";
    const Shot raised = rig.engine->getSession()->shotInHand();
    EXPECT_EQ(raised.getSpeed(), before.getSpeed());
    EXPECT_EQ(raised.getDirection().getX(), before.getDirection().getX());
    drag(400, 350, true);
    EXPECT_FLOAT_EQ(elevation(), 10);
    drag(400, 1000, true);
    EXPECT_EQ(elevation(), 0) << "no lower than level";
    drag(400, -1000, true);
    EXPECT_EQ(elevation(), static_cast<real>(CueStrike::MAX_ELEVATION_DEGREES)) << "no higher than the highest";
    drag(500, 100, false);
    EXPECT_EQ(elevation(), static_cast<real>(CueStrike::MAX_ELEVATION_DEGREES)) << "an unshifted drag circles only";
    EXPECT_GT((rig.engine->getCamera()->getView().eye - view.eye).magnitude(), 0.1f);
}

// Through the engine, with the game's clock: a slow left drag turns the shot 0.02 degree a pixel,
// the same pixels swept quickly about ten times as far, the same way.
TEST(MouseDrag, AQuickLeftDragTurnsTheShotFartherThanASlowOne) {
    EngineRig rig;
    {
        const CoutCapture quiet;
        rig.press("y");
    }
    rig.engine->getCamera()->setStartView();
    int milliseconds = 0;
    rig.engine->getEventHandler()->setClock([&milliseconds] { return milliseconds; });
    const auto turnOf = [&](int pixels, int millisecondsAMove) {
        const Vector before = rig.engine->getEventHandler()->getView().strikeNormal();
        rig.engine->handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 300);
        for (int moved = 10; moved <= pixels; moved += 10) {
            milliseconds += millisecondsAMove;
            rig.engine->handleMouseMotion(100 + moved, 300, false);
        }
        rig.engine->handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_UP, 100 + pixels, 300);
        const Vector after = rig.engine->getEventHandler()->getView().strikeNormal();
        return std::atan2(before.getZ() * after.getX() - before.getX() * after.getZ(), before * after) * 180 / PI;
    };
    const double slow = turnOf(450, 100), quick = turnOf(450, 5);
    std::printf("450 px to the right: slowly %.2f degrees, quickly %.2f degrees\n", slow, quick);
    EXPECT_NEAR(slow, -450 * DragRate::SLOW_DEGREES_PER_PIXEL, 1e-3);
    EXPECT_LT(quick, -80);
    EXPECT_GT(quick, -91);
}

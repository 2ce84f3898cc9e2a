#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "Common/Constants.h"
#include "Engine/Engine.h"
#include "Game/Match.h"
#include "Model/Cue.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// The cue as drawn follows a stroke of the mouse's middle button: drawn back with the pointer, a
// millimetre a pixel, from the ball's back; with no stroke, as far back as the power says.
TEST(StrokeDrawn, TheCueFollowsThePointerBackAndForth) {
    const SavedGlState savedGl;
    const RackedEngine engine;
    const Vector ball = engine->getPhysics()->getCueBall()->getPosition();
    const auto gap = [&engine, &ball] {
        engine->display();
        const Vector direction = engine->getMatch()->shotInHand().getDirection();
        return static_cast<double>(((ball - direction * static_cast<real>(BALLRADIUS)) - engine->getCue()->tipEnd()).magnitude());
    };
    const double byPower = gap();
    engine->handleMouseEvent(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 400, 300);
    const struct {
        int y;
        double gap; // metres
    } poses[] = {{300, Cue::NEAREST_GAP}, {380, Cue::NEAREST_GAP + 0.08}, {450, Cue::NEAREST_GAP + 0.15},
                 {340, Cue::NEAREST_GAP + 0.04}, {1200, Cue::NEAREST_GAP + Cue::FARTHEST_STROKE}};
    for (const auto& pose : poses) {
        engine->handleMouseMotion(400, pose.y, false);
        const double drawn = gap();
        std::printf("pointer %d px back: the tip %.4f m behind the ball\n", pose.y - 300, drawn);
        EXPECT_NEAR(drawn, pose.gap, 2e-3) << pose.y;
    }
    engine->handleMouseEvent(GLUT_MIDDLE_BUTTON, GLUT_UP, 400, 1200);
    EXPECT_NEAR(gap(), byPower, 1e-6) << "let go: back where the power puts it";
}

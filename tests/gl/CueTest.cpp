#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "Common/Constants.h"
#include "Engine/Engine.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Game/Shot.h"
#include "Model/Cue.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Render/AimingView.h"
#include "Render/Camera.h"
#include "Render/ShotGuide.h"
#include "Session/Session.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// The cue as the whole engine draws it while aiming and at the strike.

namespace {

const int CUE_BALL = 21;

// The cloth is green; the cue's maple and blue tip are not.
bool isCloth(const Rgb& c) {
    return c.g > c.r + 20 && c.g > c.b + 20;
}

class CueTest : public ::testing::Test {
protected:
    void press(unsigned char key, int times = 1) {
        const CoutCapture quiet;
        for (int i = 0; i < times; ++i)
            engine->handleKeyboardEvent(key, 0, 0);
    }
    Vector cue() const { return engine->getLogic()->getBalls()[CUE_BALL]->getPosition(); }
    Shot& shot() const { return engine->getMatch()->shotInHand(); }
    // Where the shot goes, as the player aimed it.
    Vector direction() const { return engine->getSession()->shotInHand().getDirection(); }
    // The engine's frame, seen from straight above the cue ball. The view from above holds the shot,
    // so the camera can be put anywhere without turning it.
    void drawFromAbove() {
        if (engine->getEventHandler()->getView().getAiming().mode() != AimingView::Mode::TOP)
            press('t');
        engine->getCamera()->set(cue() + Vector(0, 1.2f, 0), cue(), Vector(0, 0, 1));
        engine->display();
    }
    // Whether the point of the cloth there, metres from the cue ball's centre along the shot (negative:
    // behind the ball) and to its right, shows the cue rather than cloth.
    bool cueAt(real ahead, real right) const {
        const Vector along = direction();
        const Vector across = along % Vector(0, 1, 0);
        const WindowPoint p = projectToWindow(cue() + along * ahead + across * right);
        return !isCloth(readBackPixel(static_cast<int>(p.x), static_cast<int>(p.yFromTop)));
    }

    const SavedGlState savedGl;
    const RackedEngine engine;
};

// Seen from above the cue lies along the shot line behind the ball and nowhere beside it; the
// harder the shot, the farther back its tip.
TEST_F(CueTest, CueLiesBehindTheCueBallOnTheShotLinePulledBackForPower) {
    press('g'); // no preview lines over the cloth
    // Towards the baulk cushion: behind the ball lies plain cloth, clear of the D and the baulk line.
    engine->getEventHandler()->getView().aimAlong(Vector(0.3f, 0, -1).unit());
    struct Case {
        int digit;
        real freeBehind; // metres behind the ball's back where the cloth still shows between ball and tip
        real coveredBehind; // and where the cue is
    };
    const Case cases[] = {{1, 0.0f, 0.05f}, {9, 0.15f, 0.24f}};
    for (const Case& c : cases) {
        press(static_cast<unsigned char>('0' + c.digit));
        drawFromAbove();
        const real back = static_cast<real>(BALLRADIUS);
        int along = 0, beside = 0;
        for (int step = 0; step < 10; ++step) {
            const real behind = back + c.coveredBehind + 0.02f * static_cast<real>(step);
            along += cueAt(-behind, 0) ? 1 : 0;
            for (const real side : {0.03f, -0.03f})
                if (cueAt(-behind, side)) {
                    ++beside;
                    std::cout << "cue beside the line " << behind << " behind, " << side << " across\n";
                }
        }
        std::cout << "power digit " << c.digit << ": the cue at " << along << " of 10 points along the line "
                  << "behind the ball, " << beside << " points beside it\n";
        EXPECT_EQ(along, 10) << "digit " << c.digit;
        EXPECT_EQ(beside, 0) << "digit " << c.digit;
        if (c.freeBehind > 0) {
            EXPECT_FALSE(cueAt(-(back + c.freeBehind), 0)) << "drawn back for a hard shot";
        }
        const Vector tip = engine->getCue()->tipEnd();
        const real gap = ((cue() - direction() * back) - tip).magnitude();
        EXPECT_NEAR(gap, Cue::NEAREST_GAP + Cue::DRAW_BACK * (shot().getSpeed() - Physics::MIN_POWER) /
                                                 (Physics::MAX_POWER - Physics::MIN_POWER),
                    2e-3f)
            << "the tip stands that far behind the point it will strike";
    }
}

// The tip points at where the strike meets the ball: the shot's tip offset, in ball radii.
TEST_F(CueTest, TipMeetsTheBallWhereTheTipOffsetSays) {
    for (const Vector& offset : {Vector(0, 0, 0), Vector(0.5f, 0, 0), Vector(-0.3f, 0.4f, 0)}) {
        shot().setTip(offset);
        press('1');
        drawFromAbove();
        const Cue& stick = *engine->getCue();
        const Vector towards = (stick.tipEnd() - stick.buttEnd()).unit();
        // Carry the cue's line on to the ball's surface.
        const Vector from = stick.tipEnd();
        const Vector ball = cue();
        const real b = (from - ball) * towards;
        const real c2 = (from - ball).squareMagnitude() - static_cast<real>(BALLRADIUS * BALLRADIUS);
        const real reach = -b - std::sqrt(std::max(0.0f, b * b - c2));
        const Vector hit = from + towards * reach;
        const Vector right = direction() % Vector(0, 1, 0);
        const real side = (hit - ball) * right / static_cast<real>(BALLRADIUS);
        const real height = (hit - ball).getY() / static_cast<real>(BALLRADIUS);
        std::cout << "tip offset " << offset << ": the cue meets the ball at " << side << " across, " << height
                  << " up\n";
        EXPECT_NEAR(side, offset.getX(), 0.02f);
        EXPECT_NEAR(height, offset.getY(), 0.02f);
    }
}

// Raised by Page Up, the drawn cue tilts up at the shot's elevation, and its tip still meets the ball
// where the offset says, square to the cue as the strike takes it.
TEST_F(CueTest, RaisedCueTiltsAtTheElevation) {
    shot().setTip(Vector(0.2f, 0.3f, 0));
    for (int press = 0; press < 6; ++press)
        engine->handleSpecialKeyEvent(GLUT_KEY_PAGE_UP, 0, 0);
    ASSERT_EQ(shot().getElevation(), 30.0f);
    press('1');
    drawFromAbove();
    const Cue& stick = *engine->getCue();
    const Vector towards = (stick.tipEnd() - stick.buttEnd()).unit();
    EXPECT_NEAR(std::asin(-towards.getY()) * 180 / PI, 30.0, 0.01);
    // The cue's line passes the ball's centre at the offset's distance, square to the cue.
    const Vector toCentre = cue() - stick.tipEnd();
    const Vector square = toCentre - towards * (toCentre * towards);
    EXPECT_NEAR(square.magnitude() / BALLRADIUS, std::hypot(0.2, 0.3), 0.01);
}

// From behind the cue ball the cue runs below it: the ball's middle and the preview ahead show as
// they do with no cue at all.
TEST_F(CueTest, CueHidesNeitherTheCueBallNorThePreviewFromBehind) {
    for (const unsigned char digit : {'1', '4'}) {
        press(digit);
        press('c');
        engine->display();
        const WindowPoint centre = projectToWindow(cue());
        const WindowPoint top = projectToWindow(cue() + Vector(0, static_cast<real>(BALLRADIUS * 0.7), 0));
        const Rgb middle = readBackPixel(static_cast<int>(centre.x), static_cast<int>(centre.yFromTop));
        const Rgb upper = readBackPixel(static_cast<int>(top.x), static_cast<int>(top.yFromTop));
        // Where the cue does lie in this picture: just below the ball.
        const WindowPoint tip = projectToWindow(engine->getCue()->tipEnd());
        std::cout << "power " << digit << ": ball middle " << middle.r << "," << middle.g << "," << middle.b
                  << ", its tip at " << tip.x << "," << tip.yFromTop << '\n';
        for (const Rgb& p : {middle, upper})
            EXPECT_TRUE(p.r > 60 && std::abs(p.r - p.g) < 30 && std::abs(p.g - p.b) < 30) << "the cue ball shows";
        EXPECT_GT(tip.yFromTop, centre.yFromTop) << "the cue is below the ball in the picture";
        EXPECT_NEAR(tip.x, centre.x, 2);
        int line = 0;
        for (const real ahead : {0.2f, 0.4f, 0.6f}) {
            const WindowPoint p =
                projectToWindow(cue() + direction() * ahead + Vector(0, static_cast<real>(-BALLRADIUS), 0));
            for (int dx = -1; dx <= 1; ++dx) {
                const Rgb c = readBackPixel(static_cast<int>(p.x) + dx, static_cast<int>(p.yFromTop));
                line += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
            }
        }
        EXPECT_GE(line, 3) << "the preview line ahead shows";
    }
}

// At the strike the cue strokes forward through where the ball stood, then is put away.
TEST_F(CueTest, StrikeStrokesTheCueForwardAndPutsItAway) {
    press('3');
    engine->display();
    Cue& stick = *engine->getCue();
    const Vector start = cue();
    const Vector along = direction();
    const real aimedAt = (stick.tipEnd() - start) * along;
    press('h');
    ASSERT_EQ(engine->getState()->getCurrentState(), GameState::ANIMATION);
    EXPECT_TRUE(stick.isShown());
    stick.advance(Cue::STROKE_SECONDS / 2);
    const real midway = (stick.tipEnd() - start) * along;
    stick.advance(Cue::STROKE_SECONDS / 2);
    const real through = (stick.tipEnd() - start) * along;
    std::cout << "the tip along the shot from the ball's place: aimed " << aimedAt << ", midway " << midway
              << ", at the end of the stroke " << through << '\n';
    EXPECT_GT(midway, aimedAt);
    EXPECT_NEAR(through, -BALLRADIUS + Cue::FOLLOW_THROUGH, 2e-3);
    stick.advance(Cue::STROKE_SHOWN_SECONDS);
    EXPECT_FALSE(stick.isShown()) << "put away";
}

} // namespace

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>

#include "Common/Constants.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Game/Shot.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Render/Camera.h"
#include "Render/PauseOrbit.h"
#include "Render/ShotGuide.h"
#include "Session/Session.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// The aiming keys and the paused camera, on a real camera with the shared window's context current.

namespace {

const double DEGREES_PER_RADIAN = 57.29577951308232;

// A ball body the test puts where it likes.
class PlacedBall : public RigidBody {
public:
    explicit PlacedBall(const Vector& at) { position = at; }
};

// The signed angle from a to b about the vertical, degrees, positive in the sense of 'A'.
double turnBetween(const Vector& a, const Vector& b) {
    // A positive orbit turns +z towards -x: that is a negative turn about +y.
    const double cross = static_cast<double>(a.getZ()) * b.getX() - static_cast<double>(a.getX()) * b.getZ();
    return -std::atan2(cross, static_cast<double>(a * b)) * DEGREES_PER_RADIAN;
}

void expectSameDirection(const Vector& actual, const Vector& expected, double tolerance) {
    EXPECT_NEAR(actual.getX(), expected.getX(), tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.getY(), expected.getY(), tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.getZ(), expected.getZ(), tolerance) << actual << " vs " << expected;
}

// A handler with a real camera and world, the cue ball in the D and the game aiming.
class AimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera.setStartView();
        physics.add(&cue);
        physics.setCueBall(&cue);
        handler.setShotGuide(&guide);
        state->subscribe(&handler);
        state->subscribe(&orbit);
        enter(GameState::INIT);
        enter(GameState::HIT_BALL);
    }
    void TearDown() override {
        state->unSubscribe(&orbit);
        state->unSubscribe(&handler);
    }

    void enter(GameState::State target) {
        const CoutCapture quiet;
        if (state->getCurrentState() == target)
            state->setCurrentState(GameState::BALL_IN_HOLE);
        state->setCurrentState(target);
    }
    void press(unsigned char key, int times = 1) {
        for (int i = 0; i < times; ++i)
            handler.handleKeyboardEvent(key, 0, 0);
    }

    Physics physics;
    Camera camera;
    PlacedBall cue{Vector(-0.146f, 0, -1.0475f)};
    ShotGuide guide;
    GameLogic logic{&physics};
    Session session{&physics, &logic};
    GameState* state = &session.getState();
    Match& match = session.getMatch();
    EventHandler handler{&session, &camera};
    PauseOrbit orbit{&camera};
};

// From any heading, 'c' keeps the shot direction and puts the cue ball in the lower middle of the
// window with the table ahead of it in view.
TEST_F(AimingTest, ViewFromBehindPutsTheCueBallLowInTheMiddleAndKeepsTheDirection) {
    for (const real heading : {0.0f, 37.0f, -120.0f, 181.5f}) {
        camera.setStartView();
        camera.rotate(heading);
        const Vector direction = camera.getN();
        press('c');
        const WindowPoint cueAt = projectToWindow(cue.getPosition());
        const WindowPoint ahead = projectToWindow(cue.getPosition() - direction * 1.0f);
        std::cout << "heading " << heading << ": cue ball at " << cueAt.x << "," << cueAt.yFromTop
                  << ", a ball 1 m ahead at " << ahead.x << "," << ahead.yFromTop << '\n';
        expectSameDirection(camera.getN(), direction, 1e-6);
        EXPECT_NEAR(cueAt.x, GL_TEST_WINDOW_WIDTH / 2.0, 1);
        EXPECT_GT(cueAt.yFromTop, GL_TEST_WINDOW_HEIGHT * 0.6);
        EXPECT_LT(cueAt.yFromTop, GL_TEST_WINDOW_HEIGHT * 0.9);
        EXPECT_NEAR(ahead.x, GL_TEST_WINDOW_WIDTH / 2.0, 1);
        EXPECT_GT(ahead.yFromTop, 0);
        EXPECT_LT(ahead.yFromTop, cueAt.yFromTop - 50) << "the table ahead is well above the cue ball";
    }
}

// Ten presses of ',' turn the direction by one degree to the left, circling the cue ball; '.' turns
// it back and on to the right. 'A' circles the camera to the left, which turns the view to the right.
TEST_F(AimingTest, TenFineAimPressesTurnTheDirectionByOneDegreeLeftAboutTheCueBall) {
    press('c');
    const Vector start = camera.getN();
    const real reach = (camera.getEye() - cue.getPosition()).magnitude();
    press(',', 10);
    std::cout << "ten ',' turn " << turnBetween(start, camera.getN()) << " degrees in the sense of 'A'\n";
    EXPECT_NEAR(turnBetween(start, camera.getN()), -1.0, 1e-4);
    EXPECT_NEAR((camera.getEye() - cue.getPosition()).magnitude(), reach, 1e-5)
        << "the camera circles the cue ball";
    const WindowPoint cueAt = projectToWindow(cue.getPosition());
    EXPECT_NEAR(cueAt.x, GL_TEST_WINDOW_WIDTH / 2.0, 1) << "the cue ball stays in the middle";

    press('.', 20);
    EXPECT_NEAR(turnBetween(start, camera.getN()), 1.0, 1e-4);
    press('[', 100);
    EXPECT_NEAR(turnBetween(start, camera.getN()), 0.0, 1e-4) << "a hundred '[' turn one degree left";
    press(']', 10);
    EXPECT_NEAR(turnBetween(start, camera.getN()), 0.1, 1e-4);

    Camera turnedByA;
    turnedByA.setStartView();
    const Vector beforeA = turnedByA.getN();
    turnedByA.rotate(1.0f);
    EXPECT_NEAR(turnBetween(beforeA, turnedByA.getN()), 1.0, 1e-4);
}

// '9' is the cap; the other digits step evenly below it; '<' and '>' still work from there.
TEST_F(AimingTest, PowerDigitsSetEvenStepsUpToTheCap) {
    for (int digit = 1; digit <= Shot::SPEED_DIGITS; ++digit) {
        press(static_cast<unsigned char>('0' + digit));
        EXPECT_FLOAT_EQ(match.shotInHand().getSpeed(), Physics::MAX_POWER * digit / 9) << "digit " << digit;
    }
    EXPECT_EQ(match.shotInHand().getSpeed(), 13.0f);
    press('>');
    EXPECT_EQ(match.shotInHand().getSpeed(), 13.0f);
    press('3');
    press('<');
    EXPECT_FLOAT_EQ(match.shotInHand().getSpeed(), 13.0f / 3 * 0.9f);
}

TEST_F(AimingTest, GTogglesThePreviewWhileAiming) {
    EXPECT_TRUE(guide.isShown()) << "on at the start";
    press('g');
    EXPECT_FALSE(guide.isShown());
    press('g');
    EXPECT_TRUE(guide.isShown());
    enter(GameState::ANIMATION);
    press('g');
    EXPECT_TRUE(guide.isShown()) << "not a key of a running shot";
}

// The paused camera circles at 6 degrees a second of elapsed time, however the time is cut into
// frames; resuming puts it back exactly as it was when the pause began.
TEST_F(AimingTest, PauseCirclesBySecondsAndResumingRestoresTheAim) {
    press('c');
    press(',', 3);
    const Camera::View aimed = camera.getView();
    const Vector direction = camera.getN();
    press('p');
    ASSERT_EQ(state->getCurrentState(), GameState::PAUSE_HIT);
    orbit.turnFor(1.0);
    const Vector inOneGo = camera.getN();
    EXPECT_NEAR(turnBetween(direction, inOneGo), PauseOrbit::DEGREES_PER_SECOND, 1e-3);
    camera.setView(aimed);
    for (int frame = 0; frame < 50; ++frame)
        orbit.turnFor(0.02);
    EXPECT_NEAR(turnBetween(direction, camera.getN()), PauseOrbit::DEGREES_PER_SECOND, 1e-3)
        << "fifty frames of 20 ms turn as far as one second";
    press('w');
    press('p');
    ASSERT_EQ(state->getCurrentState(), GameState::HIT_BALL);
    const Camera::View resumed = camera.getView();
    for (const auto& [now, then] : {std::pair{resumed.eye, aimed.eye}, std::pair{resumed.u, aimed.u},
                                    std::pair{resumed.v, aimed.v}, std::pair{resumed.n, aimed.n}}) {
        EXPECT_EQ(now.getX(), then.getX());
        EXPECT_EQ(now.getY(), then.getY());
        EXPECT_EQ(now.getZ(), then.getZ());
    }
    const std::array<float, 16> loaded = currentMatrix(GL_MODELVIEW_MATRIX);
    Camera reference;
    reference.setView(aimed);
    EXPECT_EQ(loaded, currentMatrix(GL_MODELVIEW_MATRIX)) << "the restored view is the one loaded";
}

} // namespace

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "Common/Constants.h"
#include "Engine/Engine.h"
#include "Game/FrameForTwo.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Physics/RigidBody.h"
#include "Physics/Physics.h"
#include "Render/AimingView.h"
#include "Render/Camera.h"
#include "Session/ComputerSeat.h"
#include "Session/Session.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// Aiming with the mouse and the aiming keys, through the whole engine as the game builds it: the
// events enter where GLUT's callbacks hand them on.

namespace {

const int CUE_BALL = 21;
const double DEGREES_PER_RADIAN = 57.29577951308232;

// The angle from the shot a to the shot b (backward axes), degrees, positive to the left for a
// player behind the cue ball (anticlockwise seen from above).
double degreesLeft(const Vector& a, const Vector& b) {
    const double cross = static_cast<double>(a.getZ()) * b.getX() - static_cast<double>(a.getX()) * b.getZ();
    return std::atan2(cross, static_cast<double>(a * b)) * DEGREES_PER_RADIAN;
}

class MouseAimingTest : public ::testing::Test {
protected:

    void press(unsigned char key, int times = 1) {
        const CoutCapture quiet;
        for (int i = 0; i < times; ++i)
            engine->handleKeyboardEvent(key, 0, 0);
    }
    // A drag from the middle of the window, in steps of at most 7 pixels as a hand moves it.
    void drag(int button, int pixels, bool shift = false) {
        const int x0 = GL_TEST_WINDOW_WIDTH / 2, y = GL_TEST_WINDOW_HEIGHT / 2;
        engine->handleMouseEvent(button, GLUT_DOWN, x0, y);
        for (int moved = 0; moved != pixels;) {
            moved += std::abs(pixels - moved) < 7 ? pixels - moved : (pixels > 0 ? 7 : -7);
            engine->handleMouseMotion(x0 + moved, y, shift);
        }
        engine->handleMouseEvent(button, GLUT_UP, x0 + pixels, y);
    }
    real speed() const { return engine->getMatch()->shotInHand().getSpeed(); }
    Vector normal() const { return engine->getEventHandler()->getView().strikeNormal(); }
    Camera& camera() const { return *engine->getCamera(); }
    const RigidBody& ball(int number) const { return *engine->getLogic()->getBalls()[number]; }
    Vector cue() const { return ball(CUE_BALL).getPosition(); }
    // A point of the aim line on the cloth, this far ahead of the cue ball, metres.
    Vector probe(real ahead) const { return cue() - normal() * ahead; }

    const SavedGlState savedGl; // taken before the engine starts, given back after it goes
    const RackedEngine engine;
    GameState* state = engine->getState();
};

// 0.02 degrees a pixel, 0.002 with Shift; to the right for a drag to the right, from every view.
TEST_F(MouseAimingTest, LeftDragTurnsTheShotByItsPixelsAndShiftIsTenTimesFiner) {
    struct Case {
        int pixels;
        bool shift;
        double expectedLeft; // degrees
    };
    const Case cases[] = {{50, false, -1.0}, {-250, false, 5.0}, {50, true, -0.1}, {-333, true, 0.666}};
    for (const char* view : {"start", "c"}) {
        for (const Case& c : cases) {
            camera().setStartView();
            if (std::string(view) == "c")
                press('c');
            const Vector before = normal();
            drag(GLUT_LEFT_BUTTON, c.pixels, c.shift);
            const double turned = degreesLeft(before, normal());
            std::cout << view << ": " << c.pixels << " px" << (c.shift ? " with Shift" : "") << " turn " << turned
                      << " degrees left\n";
            EXPECT_NEAR(turned, c.expectedLeft, 1e-3) << view << " " << c.pixels << " px";
        }
    }
}

TEST_F(MouseAimingTest, WheelStepsThePowerLikeTheAngleBracketKeys) {
    const real start = speed();
    engine->handleMouseWheel(1);
    EXPECT_FLOAT_EQ(speed(), start * 1.1f);
    engine->handleMouseWheel(-1);
    engine->handleMouseWheel(-1);
    EXPECT_FLOAT_EQ(speed(), start * 1.1f * 0.9f * 0.9f);
}

// From a free view the camera circles the point it looks at and the shot stays; behind the cue
// ball, circling is turning the shot, and the view stays behind the ball.
TEST_F(MouseAimingTest, RightDragCirclesTheCameraAndTurnsTheShotOnlyFromBehindTheCueBall) {
    const Vector before = normal();
    const Vector eyeBefore = camera().getEye();
    drag(GLUT_RIGHT_BUTTON, 120);
    std::cout << "a right drag of 120 px from the start view: the view turns "
              << degreesLeft(before, camera().getN()) << " degrees, the shot " << degreesLeft(before, normal())
              << '\n';
    EXPECT_NEAR(degreesLeft(before, camera().getN()), -120 * MouseAim::CIRCLE_DEGREES_PER_PIXEL, 1e-3);
    EXPECT_GT((camera().getEye() - eyeBefore).magnitude(), 0.5f) << "the camera circled";
    EXPECT_NEAR(degreesLeft(before, normal()), 0, 1e-9) << "the shot stays";
    drag(GLUT_LEFT_BUTTON, -50);
    EXPECT_NEAR(degreesLeft(before, normal()), 1.0, 1e-3) << "a left drag still turns the shot held apart";

    press('c');
    const Vector behind = normal();
    drag(GLUT_RIGHT_BUTTON, -8);
    EXPECT_NEAR(degreesLeft(behind, normal()), 8 * MouseAim::CIRCLE_DEGREES_PER_PIXEL, 1e-3);
    EXPECT_NEAR(degreesLeft(normal(), camera().getN()), 0, 1e-3) << "the view stays on the shot line";
    EXPECT_NEAR(projectToWindow(cue()).x, GL_TEST_WINDOW_WIDTH / 2.0, 1);
}

// The mouse moves nothing in the menu, during a shot or in a pause; a drag begun there does nothing
// when aiming starts under it.
TEST_F(MouseAimingTest, MouseDoesNothingOutsideAiming) {
    for (const GameState::State elsewhere : {GameState::MAIN_MENU, GameState::ANIMATION, GameState::PAUSE_HIT}) {
        {
            const CoutCapture quiet;
            state->setCurrentState(elsewhere);
        }
        const Camera::View view = camera().getView();
        const Vector before = normal();
        const real power = speed();
        drag(GLUT_LEFT_BUTTON, 80);
        drag(GLUT_RIGHT_BUTTON, 80);
        engine->handleMouseWheel(1);
        engine->handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
        {
            const CoutCapture quiet;
            state->setCurrentState(GameState::HIT_BALL);
        }
        engine->handleMouseMotion(200, 100, false);
        engine->handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_UP, 200, 100);
        const Camera::View after = camera().getView();
        EXPECT_EQ((after.eye - view.eye).magnitude(), 0) << GameState::nameOf(elsewhere);
        EXPECT_EQ((after.n - view.n).magnitude(), 0) << GameState::nameOf(elsewhere);
        EXPECT_EQ(degreesLeft(before, normal()), 0) << GameState::nameOf(elsewhere);
        EXPECT_EQ(speed(), power) << GameState::nameOf(elsewhere);
    }
}

// 'b' aims at the centre of the nearest ball on, then the next nearest; 'B' goes back. In practice
// the balls on are the reds, so among them the order is the distance's alone.
TEST_F(MouseAimingTest, AimAtABallPointsTheShotAtItsCentreNearestFirst) {
    const Vector from = cue();
    std::vector<std::pair<real, int>> byDistance;
    for (int number = 0; number < CUE_BALL; ++number)
        if (GameLogic::colourOf(number) == RED)
            byDistance.push_back({(ball(number).getPosition() - from).magnitude(), number});
    std::sort(byDistance.begin(), byDistance.end());
    for (int i = 0; i < 3; ++i) {
        press('b');
        const Vector at = ball(byDistance[static_cast<std::size_t>(i)].second).getPosition();
        const Vector towards = (at - from).unit();
        std::cout << "'b' " << i + 1 << ": ball " << byDistance[static_cast<std::size_t>(i)].second << " off by "
                  << degreesLeft(-towards, normal()) << " degrees\n";
        EXPECT_NEAR(degreesLeft(-towards, normal()), 0, 1e-4) << "press " << i + 1;
        // The line from the cue ball through the aim passes through the ball's centre.
        const Vector along = probe((at - from).magnitude());
        EXPECT_LT((along - at).magnitude(), 1e-4f);
    }
    press('B');
    const Vector second = ball(byDistance[1].second).getPosition();
    EXPECT_NEAR(degreesLeft(-(second - from).unit(), normal()), 0, 1e-4) << "'B' goes back to the second";
    EXPECT_EQ(engine->getEventHandler()->getView().getAiming().mode(), AimingView::Mode::BEHIND);
}

// The rules' balls on come first, then the others, each nearest first. In practice the ball on is a
// red: every red comes before the colours, nearest first, so the 15 reds take 15 presses at most
// whatever lies nearer, and the next press aims at the nearest of the colours.
TEST_F(MouseAimingTest, AimAtABallOffersTheRulesBallsOnFirst) {
    const Vector from = cue();
    for (int press_ = 0; press_ < 15; ++press_) {
        press('b');
        int aimed = -1;
        for (int number = 0; number < CUE_BALL; ++number)
            if (std::abs(degreesLeft(-(ball(number).getPosition() - from).unit(), normal())) < 1e-4)
                aimed = number;
        EXPECT_GE(aimed, 0) << "press " << press_ + 1;
        EXPECT_EQ(GameLogic::colourOf(aimed), RED) << "press " << press_ + 1 << " aims at ball " << aimed;
    }
    int nearest = -1;
    for (int number = 0; number < CUE_BALL; ++number)
        if (GameLogic::colourOf(number) != RED &&
            (nearest < 0 || (ball(number).getPosition() - from).magnitude() <
                                (ball(nearest).getPosition() - from).magnitude()))
            nearest = number;
    press('b');
    EXPECT_NEAR(degreesLeft(-(ball(nearest).getPosition() - from).unit(), normal()), 0, 1e-4)
        << "then the nearest of the others";
}

// After 'c' the view follows the shot: the cue ball stays in the lower middle however it turns.
TEST_F(MouseAimingTest, FollowViewKeepsTheCueBallInTheLowerMiddleAsTheShotTurns) {
    press('c');
    for (int turn = 0; turn < 6; ++turn) {
        if (turn % 2 == 0)
            drag(GLUT_LEFT_BUTTON, 400);
        else
            press(',', 30);
        const WindowPoint at = projectToWindow(cue());
        const WindowPoint ahead = projectToWindow(probe(1.0f));
        std::cout << "turn " << turn << ": cue ball at " << at.x << "," << at.yFromTop << '\n';
        EXPECT_NEAR(at.x, GL_TEST_WINDOW_WIDTH / 2.0, 1);
        EXPECT_GT(at.yFromTop, GL_TEST_WINDOW_HEIGHT * 0.6);
        EXPECT_LT(at.yFromTop, GL_TEST_WINDOW_HEIGHT * 0.9);
        EXPECT_NEAR(ahead.x, GL_TEST_WINDOW_WIDTH / 2.0, 1) << "the shot line runs straight up the picture";
    }
}

// However far 'S' or 'W' is held, a free view stops looking straight down (or up), and a view from
// behind the cue ball stops where the eye comes down to the cloth or up over the ball, the ball in
// the middle across: the shot never turns.
TEST_F(MouseAimingTest, TiltStopsAtTheVerticalAndNeverTurnsTheShot) {
    for (const bool behind : {false, true}) {
        for (const unsigned char tilt : {'S', 'W'}) {
            camera().setStartView();
            if (behind) // the free views come first: behind the ball the camera keys keep it behind
                press('c');
            press(',', 7);
            const Vector before = normal();
            press(tilt, 200);
            std::cout << (behind ? "behind the cue ball, " : "") << "200 '" << tilt << "': n " << camera().getNAxis()
                      << ", shot turned " << degreesLeft(before, normal()) << '\n';
            if (!behind)
                EXPECT_NEAR(std::abs(camera().getNAxis().getY()), 1, 1e-5) << "straight " << (tilt == 'S' ? "down" : "up");
            else
                EXPECT_NEAR(projectToWindow(cue()).x, GL_TEST_WINDOW_WIDTH / 2.0, 1);
            EXPECT_NEAR(degreesLeft(before, normal()), 0, 1e-3);
            press(tilt == 'S' ? 'W' : 'S', 30);
            EXPECT_NEAR(degreesLeft(before, normal()), 0, 1e-3) << "tilting back";
        }
    }
}

// ',' (and a drag to the left) moves the aim line to the left in the picture, '.' to the right,
// whichever way the player looks: a point of the line a metre ahead of the cue ball is seen
// left of where it was, in the picture before the turn as in the one after it.
TEST_F(MouseAimingTest, FineAimMovesTheAimLineLeftOnScreenFromEveryView) {
    struct View {
        const char* name;
        std::function<void()> take;
    };
    const View views[] = {
        {"start", [] {}},
        {"behind", [this] { press('c'); }},
        {"top", [this] { press('t'); }},
        {"circled", [this] { drag(GLUT_RIGHT_BUTTON, 500); }},
    };
    struct Turn {
        const char* name;
        std::function<void()> make;
        bool left;
    };
    const Turn turns[] = {
        {",", [this] { press(',', 10); }, true},
        {".", [this] { press('.', 10); }, false},
        {"drag", [this] { drag(GLUT_LEFT_BUTTON, -50); }, true},
    };
    for (const View& view : views)
        for (const Turn& turn : turns) {
            camera().setStartView();
            press('w'); // a designed camera key: the shot goes the way the camera looks
            press('s');
            view.take();
            const Camera::View viewBefore = camera().getView();
            const Vector old = probe(1.0f);
            const WindowPoint oldBefore = projectToWindow(old);
            turn.make();
            const Vector now = probe(1.0f);
            const double seenAfter = projectToWindow(now).x - projectToWindow(old).x;
            const Camera::View after = camera().getView();
            // The picture before the turn: the line as it is now, seen from where the camera was.
            camera().setView(viewBefore);
            const double seenBefore = projectToWindow(now).x - oldBefore.x;
            camera().setView(after);
            std::cout << view.name << " view, " << turn.name << ": the line moves " << seenBefore << " px in the "
                      << "picture before the turn, " << seenAfter << " px in the one after\n";
            for (const double moved : {seenBefore, seenAfter}) {
                if (turn.left)
                    EXPECT_LT(moved, -1) << view.name << " " << turn.name;
                else
                    EXPECT_GT(moved, 1) << view.name << " " << turn.name;
            }
        }
}

// The top view shows the whole table with the preview over it; the key again goes back to the view
// the player left.
TEST_F(MouseAimingTest, TopViewShowsTheWholeTableAndGoesBack) {
    press('c');
    press(',', 300); // a shot up the table and a little to the left
    const Camera::View behind = camera().getView();
    press('t');
    EXPECT_NEAR(camera().getNAxis().getY(), 1, 1e-6) << "straight down";
    for (const real x : {-1.0f, 1.0f})
        for (const real z : {-1.0f, 1.0f}) {
            const Vector corner(x * static_cast<real>(TABLEWIDTH / 2 + CUSHIONSIZE), CUSHIONHEIGHT,
                                z * static_cast<real>(TABLELENGTH / 2 + CUSHIONSIZE));
            const WindowPoint at = projectToWindow(corner);
            EXPECT_GE(at.x, 0);
            EXPECT_LE(at.x, GL_TEST_WINDOW_WIDTH);
            EXPECT_GE(at.yFromTop, 0);
            EXPECT_LE(at.yFromTop, GL_TEST_WINDOW_HEIGHT);
        }
    const WindowPoint ahead = projectToWindow(probe(0.5f));
    const WindowPoint at = projectToWindow(cue());
    EXPECT_NEAR(ahead.x, at.x, 1) << "the shot points up the picture";
    EXPECT_LT(ahead.yFromTop, at.yFromTop);

    engine->display();
    const WindowPoint line = projectToWindow(probe(0.3f) + Vector(0, static_cast<real>(-BALLRADIUS), 0));
    int white = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        const Rgb p = readBackPixel(static_cast<int>(line.x) + dx, static_cast<int>(line.yFromTop));
        white += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
    }
    EXPECT_GT(white, 0) << "the preview line is drawn in the top view";

    press('t');
    const Camera::View back = camera().getView();
    EXPECT_LT((back.eye - behind.eye).magnitude(), 1e-5f);
    EXPECT_LT((back.n - behind.n).magnitude(), 1e-5f);
    EXPECT_EQ(camera().getViewAngle(), START_VIEW_ANGLE);
    EXPECT_EQ(engine->getEventHandler()->getView().getAiming().mode(), AimingView::Mode::BEHIND);
    press('t');
    press('w'); // a camera key leaves the view from above, and its wider angle, too
    EXPECT_EQ(camera().getViewAngle(), START_VIEW_ANGLE);
    EXPECT_EQ(engine->getEventHandler()->getView().getAiming().mode(), AimingView::Mode::FREE);
}

} // namespace

namespace {

// In a frame the cue ball starts in hand: a left click on the cloth inside the D puts it where the
// click is (within the size of a pixel on the cloth, from the top view and from the start view); a
// click outside the D or onto a ball is refused; in practice a click only begins a drag.
TEST_F(MouseAimingTest, LeftClickInsideTheDPlacesTheCueBallInHand) {
    const struct {
        const char* view;
        Vector target;
        bool placed;
    } cases[] = {
        {"t", Vector(0.12f, 0, static_cast<real>(BAULK) - 0.15f), true},
        {"start", Vector(-0.2f, 0, static_cast<real>(BAULK) - 0.05f), true},
        {"t", Vector(0.1f, 0, static_cast<real>(BAULK) + 0.2f), false},   // beyond the baulk line
        {"t", onTable(BROWNSPOT), false},                                  // onto the brown
    };
    for (const auto& c : cases) {
        {
            const CoutCapture quiet;
            engine->getMatch()->playFramesForTwo();
            engine->getMatch()->rack();
        }
        ASSERT_TRUE(engine->getMatch()->getFrameForTwo().isBallInHand());
        camera().setStartView();
        if (std::string(c.view) == "t")
            press('t');
        const Vector before = cue();
        const WindowPoint at = projectToWindow(c.target);
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.yFromTop);
        engine->handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
        engine->handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
        const Vector after = cue();
        std::cout << c.view << ": click at " << x << "," << y << " puts the cue ball at " << after << '\n';
        if (c.placed) {
            // A pixel of the top view spans about 6 mm of cloth; of the start view, less.
            EXPECT_LT((after - c.target).magnitude(), 0.008) << c.view << " " << c.target;
        } else {
            EXPECT_EQ(after.getX(), before.getX()) << c.target;
            EXPECT_EQ(after.getZ(), before.getZ()) << c.target;
        }
    }
    const CoutCapture quiet;
    engine->getMatch()->playPractice();
    engine->getMatch()->rack();
    const Vector practiceCue = cue();
    const WindowPoint at = projectToWindow(Vector(0.1f, 0, static_cast<real>(BAULK) - 0.1f));
    engine->handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_DOWN, static_cast<int>(at.x), static_cast<int>(at.yFromTop));
    engine->handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_UP, static_cast<int>(at.x), static_cast<int>(at.yFromTop));
    EXPECT_EQ(cue().getX(), practiceCue.getX());
    EXPECT_EQ(cue().getZ(), practiceCue.getZ());
}

} // namespace

namespace {
bool sameView(const Camera::View& a, const Camera::View& b) {
    const auto same = [](const Vector& p, const Vector& q) {
        return p.getX() == q.getX() && p.getY() == q.getY() && p.getZ() == q.getZ();
    };
    return same(a.eye, b.eye) && same(a.u, b.u) && same(a.v, b.v) && same(a.n, b.n);
}
} // namespace

// While the computer thinks its visit the mouse, the arrows and the aiming keys are the computer's:
// clicks all over the window (the D too), drags of both buttons and the wheel change neither the
// shot in hand, nor the cue ball, nor the view; the computer goes on with its plan.
TEST_F(MouseAimingTest, AMouseStormOnTheComputersTurnChangesNothing) {
    // Back to the menu, and a frame against the computer, which the player gives away gently.
    {
        const CoutCapture quiet;
        state->setCurrentState(GameState::MAIN_MENU);
        press('c');
        engine->getEventHandler()->getView().aimAlong((ball(10).getPosition() - cue()).unit());
        press('1');
        press('h');
        while (state->getCurrentState() == GameState::ANIMATION)
            engine->getMatch()->advance(16667);
    }
    ComputerSeat& computer = *engine->getComputer();
    ASSERT_TRUE(computer.isComputersTurn());
    {
        const CoutCapture quiet;
        engine->getSession()->idle(100);
    }
    ASSERT_TRUE(computer.isThinking());
    const Shot before = engine->getMatch()->shotInHand();
    const Vector cueBefore = cue();
    const Camera::View viewBefore = camera().getView();
    {
        const CoutCapture quiet;
        for (int x = 0; x < GL_TEST_WINDOW_WIDTH; x += 40)
            for (int y = 0; y < GL_TEST_WINDOW_HEIGHT; y += 40) {
                engine->handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
                engine->handleMouseMotion(x + 30, y, false);
                engine->handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_UP, x + 30, y);
            }
        drag(GLUT_LEFT_BUTTON, 200);
        drag(GLUT_RIGHT_BUTTON, -200, true);
        for (int step = 0; step < 5; ++step) {
            engine->handleMouseWheel(1);
            engine->handleMouseWheel(-1);
            engine->handleMouseWheel(-1);
        }
        for (const int arrow : {GLUT_KEY_LEFT, GLUT_KEY_UP, GLUT_KEY_UP})
            engine->handleSpecialKeyEvent(arrow, 0, 0);
        press('c');
        press('t');
        press(',');
        press('b');
        press('9');
        press('x');
    }
    const Shot after = engine->getMatch()->shotInHand();
    EXPECT_EQ(after.getSpeed(), before.getSpeed());
    EXPECT_EQ(after.getTip().getX(), before.getTip().getX());
    EXPECT_EQ(after.getTip().getY(), before.getTip().getY());
    EXPECT_EQ(after.getDirection().getX(), before.getDirection().getX());
    EXPECT_EQ(after.getDirection().getZ(), before.getDirection().getZ());
    EXPECT_EQ(cue().getX(), cueBefore.getX());
    EXPECT_EQ(cue().getZ(), cueBefore.getZ());
    EXPECT_TRUE(sameView(camera().getView(), viewBefore));
    EXPECT_TRUE(computer.isThinking());
    computer.waitForChoice();
    {
        const CoutCapture quiet;
        engine->getSession()->submit(0, Command(Command::Kind::STRIKE)); // the strike key hurries it
    }
    EXPECT_EQ(state->getCurrentState(), GameState::ANIMATION) << "the computer struck its plan";
}

namespace {
// A click: the left button down and up again at the same pixel, from the top left.
void click(Engine& engine, const WindowPoint& at) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.yFromTop);
    engine.handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    engine.handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
}
} // namespace

// A click on a ball aims the shot at its centre, within the angle a pixel makes at the ball; then a
// click on a pocket aims at the ghost ball that pots it there, and played through the physics at a
// moderate pace the ball drops. From the start view: the blue from the D into the top right corner;
// the black off its spot into each top corner, the cue ball put 30 cm across from it and 36 cm down
// the table.
TEST_F(MouseAimingTest, AClickOnABallAimsAtItsCentreAndThenOnAPocketPotsIt) {
    press('o'); // potting mode: the ball drops
    const struct {
        int ball;
        int pocket; // as the table's constants number them
        bool fromTheD;
        real across; // the cue ball's x, when not from the D, metres
    } pots[] = {{18, 0, true, 0}, {19, 0, false, -0.3f}, {19, 2, false, 0.3f}};
    for (const auto& pot : pots) {
        if (!pot.fromTheD) {
            RigidBody* white = engine->getLogic()->getBalls()[CUE_BALL];
            engine->getPhysics()->returnToPlay(white, Vector(pot.across, 0, 1.1f));
        }
        camera().setStartView();
        engine->display();
        const Vector object = ball(pot.ball).getPosition();
        click(*engine.get(), projectToWindow(object));
        const Vector towards = (object - cue()).unit();
        // A pixel at the ball's distance from the eye, as an angle seen from the cue ball.
        const double pixel = (object - camera().getEye()).magnitude() *
                             (camera().getViewAngle() / DEGREES_PER_RADIAN) / GL_TEST_WINDOW_HEIGHT /
                             (object - cue()).magnitude() * DEGREES_PER_RADIAN;
        std::cout << "ball " << pot.ball << ": aim off its centre by " << degreesLeft(-towards, normal())
                  << " degrees (a pixel: " << pixel << ")\n";
        EXPECT_LT(std::abs(degreesLeft(-towards, normal())), 1e-3) << "the aim is the ball's centre";
        const Vector pocket(static_cast<real>(POCKETS[pot.pocket].first), 0, static_cast<real>(POCKETS[pot.pocket].second));
        click(*engine.get(), projectToWindow(pocket));
        EXPECT_GT(std::abs(degreesLeft(-towards, normal())), 1e-3) << "the aim turns to the ghost ball";
        // A moderate pace, 1.44 m/s raised four times by a tenth (2.1 m/s): the ghost ball allows
        // for no throw, so the ball may kiss a jaw, and struck harder it could rattle out, as a
        // pocket plays smaller at pace.
        press('1');
        for (int raise = 0; raise < 4; ++raise)
            press('>');
        press('h');
        ASSERT_EQ(state->getCurrentState(), GameState::ANIMATION);
        {
            const CoutCapture quiet;
            while (state->getCurrentState() == GameState::ANIMATION)
                engine->getMatch()->advance(16667);
        }
        const std::vector<int>& potted = engine->getMatch()->lastShot().potted;
        EXPECT_NE(std::find(potted.begin(), potted.end(), pot.ball), potted.end())
            << "ball " << pot.ball << " into pocket " << pot.pocket;
        press('u'); // the table back for the next pot
    }
}

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>
#include <vector>

#include "Common/Constants.h"
#include "Engine/Engine.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Physics/ShotRecord.h"
#include "Render/Camera.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// A player who pots a set of seeded layouts through the whole engine, with the keys and the mouse
// as a person uses them, counting every key press and mouse action: once with the aiming keys the
// game was designed with, once with aiming at a ball and dragging. The figures are the median
// actions per pot of each way.

namespace {

const int CUE_BALL = 21;
const int OBJECT_BALL = 0; // a red
const int LAYOUTS = 24;
const double DEGREES_PER_RADIAN = 57.29577951308232;

// The signed angle from the shot a to the shot b, directions, degrees, positive to the left
// (anticlockwise seen from above).
double degreesLeft(const Vector& a, const Vector& b) {
    const double cross = static_cast<double>(a.getZ()) * b.getX() - static_cast<double>(a.getX()) * b.getZ();
    return std::atan2(cross, static_cast<double>(a * b)) * DEGREES_PER_RADIAN;
}

struct Layout {
    Vector cue;
    Vector object;
    Vector pocket;
    Vector ghost; // where the cue ball's centre must be when it meets the object ball
    int digit;    // the power digit a player would choose
};

Vector pocketAt(int i) {
    return onTable(POCKETS[i]);
}

// Cue ball and red anywhere on the table clear of the cushions, the red into the pocket that needs
// the thinnest cut, if that cut is under 50 degrees; the power digit that sends the red on at half
// as fast again as it needs to reach the pocket.
std::vector<Layout> seededLayouts() {
    std::mt19937 random(2024);
    const real halfWidth = static_cast<real>(TABLEWIDTH / 2) - 0.15f;
    const real halfLength = static_cast<real>(TABLELENGTH / 2) - 0.15f;
    std::uniform_real_distribution<real> across(-halfWidth, halfWidth), along(-halfLength, halfLength);
    std::vector<Layout> layouts;
    while (static_cast<int>(layouts.size()) < LAYOUTS) {
        const Vector cue(across(random), 0, along(random));
        const Vector object(across(random), 0, along(random));
        if ((object - cue).magnitude() < 0.3f)
            continue;
        double bestCut = 180;
        Layout best{};
        for (int i = 0; i < POCKETCOUNT; ++i) {
            const Vector toPocket = (pocketAt(i) - object).unit();
            const Vector ghost = object - toPocket * static_cast<real>(2 * BALLRADIUS);
            const double cut = std::abs(degreesLeft(ghost - cue, toPocket));
            if (cut < bestCut) {
                bestCut = cut;
                best = Layout{cue, object, pocketAt(i), ghost, 9};
            }
        }
        if (bestCut > 50)
            continue;
        const double deceleration = 0.1; // m/s^2, the rolling resistance
        const double toPocket = (best.pocket - best.object).magnitude();
        const double objectSpeed = std::sqrt(2 * deceleration * toPocket) * 1.5 + 0.3;
        const double atContact = objectSpeed / std::cos(bestCut / DEGREES_PER_RADIAN);
        const double strike = std::sqrt(atContact * atContact + 2 * deceleration * (best.ghost - cue).magnitude());
        for (int digit = 1; digit <= 9; ++digit)
            if (Physics::MAX_POWER * digit / 9 >= strike) {
                best.digit = digit;
                break;
            }
        layouts.push_back(best);
    }
    return layouts;
}

class ScriptedPlayerTest : public ::testing::Test {
protected:
    void press(unsigned char key) {
        const CoutCapture quiet;
        engine->handleKeyboardEvent(key, 0, 0);
        ++actions;
    }
    void drag(int pixels, bool shift) {
        const int x0 = 400, y = 300;
        engine->handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_DOWN, x0, y);
        for (int moved = 0; moved != pixels;) {
            moved += std::abs(pixels - moved) < 5 ? pixels - moved : (pixels > 0 ? 5 : -5);
            engine->handleMouseMotion(x0 + moved, y, shift);
        }
        engine->handleMouseEvent(GLUT_LEFT_BUTTON, GLUT_UP, x0 + pixels, y);
        ++actions;
    }
    RigidBody& ball(int number) const { return *engine->getLogic()->getBalls()[number]; }
    Vector aim() const { return -engine->getEventHandler()->getView().strikeNormal(); }

    // Only the cue ball and the red on the table, in potting mode, seen from the start view.
    void setUp(const Layout& layout) {
        {
            const CoutCapture quiet;
            engine->handleKeyboardEvent('n', 0, 0); // a fresh frame
        }
        Physics& physics = *engine->getPhysics();
        for (RigidBody* body : engine->getLogic()->getBalls())
            if (body->getNumber() != CUE_BALL && body->getNumber() != OBJECT_BALL)
                body->leavePlay();
        physics.returnToPlay(&ball(CUE_BALL), layout.cue);
        physics.returnToPlay(&ball(OBJECT_BALL), layout.object);
        physics.setPottingMode(true);
        engine->getCamera()->setStartView();
        {
            const CoutCapture quiet;
            engine->handleKeyboardEvent('w', 0, 0); // the shot goes the way the start view looks
            engine->handleKeyboardEvent('s', 0, 0);
        }
        actions = 0;
    }

    // Strikes and plays the shot out; whether the red dropped.
    bool strikeAndSee(int digit) {
        press(static_cast<unsigned char>('0' + digit));
        press('h');
        for (int call = 0; call < 2000 && engine->getState()->getCurrentState() == GameState::ANIMATION; ++call) {
            const CoutCapture quiet;
            engine->getMatch()->advance(250000);
        }
        const std::vector<int>& potted = engine->getMatch()->lastShot().potted;
        return std::find(potted.begin(), potted.end(), OBJECT_BALL) != potted.end();
    }

    // The designed keys: the view from behind, whole degrees with 'A' / 'D', tenths with ',' / '.'.
    bool potWithTheDesignedKeys(const Layout& layout) {
        press('c');
        const double turn = degreesLeft(aim(), layout.ghost - layout.cue);
        const int whole = static_cast<int>(std::lround(turn));
        for (int i = 0; i < std::abs(whole); ++i)
            press(whole > 0 ? 'D' : 'A'); // 'D' circles right: the view turns left
        const double rest = degreesLeft(aim(), layout.ghost - layout.cue);
        const int tenths = static_cast<int>(std::lround(rest / ViewAiming::FINE_AIM_DEGREES));
        for (int i = 0; i < std::abs(tenths); ++i)
            press(tenths > 0 ? ',' : '.');
        return strikeAndSee(layout.digit);
    }

    // Aim at the red with 'b', then a drag, and a Shift drag for what is left.
    bool potWithTheMouse(const Layout& layout) {
        for (int i = 0; i < 22; ++i) {
            press('b');
            if (std::abs(degreesLeft(aim(), layout.object - layout.cue)) < 1e-3)
                break;
        }
        const double turn = degreesLeft(aim(), layout.ghost - layout.cue);
        const int pixels = -static_cast<int>(std::lround(turn / MouseAim::DRAG_DEGREES_PER_PIXEL));
        if (pixels != 0)
            drag(pixels, false);
        const double rest = degreesLeft(aim(), layout.ghost - layout.cue);
        const int finePixels = -static_cast<int>(std::lround(rest / MouseAim::FINE_DRAG_DEGREES_PER_PIXEL));
        if (finePixels != 0)
            drag(finePixels, true);
        return strikeAndSee(layout.digit);
    }

    const SavedGlState savedGl;
    const RackedEngine engine;
    int actions = 0;
};

double median(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

TEST_F(ScriptedPlayerTest, PotsSeededLayoutsInAtMostTenActionsAPotWithTheMouse) {
    const std::vector<Layout> layouts = seededLayouts();
    std::vector<int> designed, mouse;
    int designedPots = 0, mousePots = 0;
    for (const Layout& layout : layouts) {
        setUp(layout);
        const bool designedPotted = potWithTheDesignedKeys(layout);
        const int designedActions = actions;
        setUp(layout);
        const bool mousePotted = potWithTheMouse(layout);
        std::cout << "layout cue " << layout.cue << " red " << layout.object << ": designed keys " << designedActions
                  << (designedPotted ? " pot" : " miss") << ", mouse " << actions << (mousePotted ? " pot" : " miss")
                  << '\n';
        if (designedPotted) {
            ++designedPots;
            designed.push_back(designedActions);
        }
        if (mousePotted) {
            ++mousePots;
            mouse.push_back(actions);
        }
    }
    std::cout << "designed keys: " << designedPots << " of " << LAYOUTS << " potted, median "
              << (designed.empty() ? 0 : median(designed)) << " actions a pot\n";
    std::cout << "aim at a ball and drag: " << mousePots << " of " << LAYOUTS << " potted, median "
              << (mouse.empty() ? 0 : median(mouse)) << " actions a pot\n";
    ASSERT_FALSE(mouse.empty());
    EXPECT_GE(mousePots, LAYOUTS / 2);
    EXPECT_LE(median(mouse), 10);
}

} // namespace

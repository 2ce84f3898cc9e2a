#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "Common/Constants.h"
#include "Render/Camera.h"
#include "support/GlTestSupport.h"

namespace {

const real TOLERANCE = 1e-5f;
const real SQRT5 = std::sqrt(5.0f);

// The room the game draws: walls at x and z = +-5 standing on the floor 0.86 below the ball plane,
// 5 m high, with no ceiling.
const real ROOM_HALF_SIZE = static_cast<real>(SCENEWIDTH / 2);
const real FLOOR_Y = static_cast<real>(-TABLEHEIGHT);
const real WALL_TOP_Y = static_cast<real>(-TABLEHEIGHT + ROOM_WALL_HEIGHT);

void expectNear(const Vector& actual, const Vector& expected, const std::string& what) {
    EXPECT_NEAR(actual.getX(), expected.getX(), TOLERANCE) << what << " is " << actual;
    EXPECT_NEAR(actual.getY(), expected.getY(), TOLERANCE) << what << " is " << actual;
    EXPECT_NEAR(actual.getZ(), expected.getZ(), TOLERANCE) << what << " is " << actual;
}

bool isFinite(const Vector& v) {
    return std::isfinite(v.getX()) && std::isfinite(v.getY()) && std::isfinite(v.getZ());
}

// u, v, n of unit length, square to each other and right-handed (u x v = n).
void expectOrthonormalFrame(const Camera& camera) {
    const Vector u = camera.getU();
    const Vector v = camera.getV();
    const Vector n = camera.getNAxis();
    EXPECT_NEAR(u.magnitude(), 1, TOLERANCE);
    EXPECT_NEAR(v.magnitude(), 1, TOLERANCE);
    EXPECT_NEAR(n.magnitude(), 1, TOLERANCE);
    EXPECT_NEAR(u * v, 0, TOLERANCE);
    EXPECT_NEAR(v * n, 0, TOLERANCE);
    EXPECT_NEAR(n * u, 0, TOLERANCE);
    expectNear(u % v, n, "u x v");
}

// The view matrix the camera's frame stands for, column-major.
std::vector<float> expectedViewMatrix(const Camera& camera) {
    const Vector e = camera.getEye();
    const Vector u = camera.getU();
    const Vector v = camera.getV();
    const Vector n = camera.getNAxis();
    return {u.getX(), v.getX(), n.getX(), 0, u.getY(), v.getY(), n.getY(), 0,
            u.getZ(), v.getZ(), n.getZ(), 0, -(e * u), -(e * v), -(e * n), 1};
}

void expectLoadedViewMatches(const Camera& camera) {
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    const std::array<float, 16> loaded = currentMatrix(GL_MODELVIEW_MATRIX);
    const std::vector<float> expected = expectedViewMatrix(camera);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(loaded[i], expected[i], TOLERANCE) << "modelview element " << i;
}

// The point of the ball plane in the middle of the view, for a camera looking downwards.
Vector lookedAtPoint(const Camera& camera) {
    const Vector eye = camera.getEye();
    const Vector n = camera.getNAxis();
    return eye + n * (-eye.getY() / n.getY());
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { camera.setStartView(); }

    Camera camera;
};

TEST_F(CameraTest, StartUpViewStandsBehindTheBaulkEndAndLoadsItsFrame) {
    std::cout << "eye " << camera.getEye() << " u " << camera.getU() << " v " << camera.getV() << " n "
              << camera.getNAxis() << '\n';
    expectNear(camera.getEye(), Vector(0, 1, -2), "eye");
    expectNear(camera.getU(), Vector(-1, 0, 0), "u");
    expectNear(camera.getV(), Vector(0, 2 / SQRT5, 1 / SQRT5), "v");
    expectNear(camera.getNAxis(), Vector(0, 1 / SQRT5, -2 / SQRT5), "n");
    expectNear(camera.getN(), Vector(0, 0, -1), "getN"); // the cue ball is struck towards +z
    expectLoadedViewMatches(camera);
    // The looked-at centre of the table lies straight ahead, sqrt(5) in front of the eye.
    const std::array<float, 16> m = currentMatrix(GL_MODELVIEW_MATRIX);
    EXPECT_NEAR(m[12], 0, TOLERANCE);
    EXPECT_NEAR(m[13], 0, TOLERANCE);
    EXPECT_NEAR(m[14], -SQRT5, TOLERANCE);
}

TEST_F(CameraTest, SetShapeLoadsAPerspectiveOf50DegreesAt4To3) {
    const std::array<float, 16> p = currentMatrix(GL_PROJECTION_MATRIX);
    const float f = 1.0f / std::tan(25.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(p[5], f, TOLERANCE);
    EXPECT_NEAR(p[0], f / (4.0f / 3.0f), TOLERANCE);
    EXPECT_NEAR(p[10], -(30 + 0.1f) / (30 - 0.1f), TOLERANCE);
    EXPECT_NEAR(p[14], -2 * 30 * 0.1f / (30 - 0.1f), TOLERANCE);
}

TEST_F(CameraTest, QuarterTurnOrbitsTheEyeToTheSideStillAimedAtTheCentre) {
    camera.rotate(90);
    std::cout << "eye after rotate(90) " << camera.getEye() << '\n';
    expectNear(camera.getEye(), Vector(2, 1, 0), "eye");
    expectNear(camera.getNAxis(), Vector(2 / SQRT5, 1 / SQRT5, 0), "n");
    expectNear(lookedAtPoint(camera), Vector(0, 0, 0), "looked-at point");
    expectNear(camera.getU(), Vector(0, 0, -1), "u"); // level: the orbit rebuilds the frame with up = y
    expectOrthonormalFrame(camera);
    expectLoadedViewMatches(camera);
}

TEST_F(CameraTest, ZeroTurnReaimsAtTheLookedAtPointAndRemovesRoll) {
    camera.roll(20);
    camera.pitch(5);
    const Vector eye = camera.getEye();
    const Vector target = lookedAtPoint(camera);
    camera.rotate(0);
    expectNear(camera.getEye(), eye, "eye");
    expectNear(lookedAtPoint(camera), target, "looked-at point");
    EXPECT_NEAR(camera.getU().getY(), 0, TOLERANCE) << "u is level again";
    expectOrthonormalFrame(camera);
}

struct SlideCase {
    const char* name;
    real eyeHeight; // metres, camera looking level along +z
    real delU, delV, delN;
    real expectedHeight;
};

class CameraSlideTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(CameraSlideTest, SlidingNeverTakesTheEyeBelowTheMinimumHeight) {
    const SlideCase c = GetParam();
    Camera camera;
    camera.setStartShape();
    camera.set(Vector(0.3f, c.eyeHeight, -1), Vector(0.3f, c.eyeHeight, 1), Vector(0, 1, 0));
    const Vector before = camera.getEye();
    const Vector expectedMove = camera.getU() * c.delU + camera.getV() * c.delV + camera.getNAxis() * c.delN;
    camera.slide(c.delU, c.delV, c.delN);
    std::cout << c.name << ": eye " << camera.getEye() << '\n';
    EXPECT_NEAR(camera.getEye().getY(), c.expectedHeight, TOLERANCE);
    EXPECT_NEAR(camera.getEye().getX(), before.getX() + expectedMove.getX(), TOLERANCE);
    EXPECT_NEAR(camera.getEye().getZ(), before.getZ() + expectedMove.getZ(), TOLERANCE);
    expectNear(camera.getNAxis(), Vector(0, 0, -1), "n"); // sliding leaves the frame alone
    expectLoadedViewMatches(camera);
}

INSTANTIATE_TEST_SUITE_P(Slides, CameraSlideTest,
                         ::testing::Values(SlideCase{"far below the floor", 0.2f, 0, -1, 0, 0.105f},
                                           SlideCase{"a small step down stays free", 0.2f, 0, -0.05f, 0,
                                                     0.15f},
                                           SlideCase{"sideways at the minimum", 0.105f, 0.05f, 0, 0, 0.105f},
                                           SlideCase{"up and back", 0.5f, 0, 0.05f, 0.05f, 0.55f}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

TEST_F(CameraTest, SlidingDownwardsFromTheStartStopsAtTheMinimumHeight) {
    for (int step = 0; step < 40; ++step)
        camera.slide(0, -0.05f, 0);
    std::cout << "eye after 40 slides down " << camera.getEye() << '\n';
    EXPECT_GE(camera.getEye().getY(), 0.105f);
    EXPECT_NEAR(camera.getEye().getY(), 0.105f, TOLERANCE);
}

struct TurnCase {
    const char* name;
    std::function<void(Camera&, real)> turn;
    real angle; // degrees
    // The axis a turn leaves alone: 0 = u, 1 = v, 2 = n.
    int fixedAxis;
};

Vector axis(const Camera& camera, int which) {
    return which == 0 ? camera.getU() : which == 1 ? camera.getV() : camera.getNAxis();
}

class CameraTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(CameraTurnTest, TurningAndTurningBackRestoresTheFrame) {
    const TurnCase c = GetParam();
    Camera camera;
    camera.setStartView();
    const Vector u = camera.getU(), v = camera.getV(), n = camera.getNAxis();
    const Vector fixed = axis(camera, c.fixedAxis);

    c.turn(camera, c.angle);
    expectNear(axis(camera, c.fixedAxis), fixed, "the axis turned about");
    const real moved = (camera.getU() - u).magnitude() + (camera.getV() - v).magnitude() +
                       (camera.getNAxis() - n).magnitude();
    EXPECT_GT(moved, 0.01f) << "the turn changed the frame";
    expectOrthonormalFrame(camera);
    expectLoadedViewMatches(camera);

    c.turn(camera, -c.angle);
    expectNear(camera.getU(), u, "u");
    expectNear(camera.getV(), v, "v");
    expectNear(camera.getNAxis(), n, "n");
    expectNear(camera.getEye(), START_EYE, "eye");
    expectLoadedViewMatches(camera);
}

const auto rollTurn = [](Camera& c, real a) { c.roll(a); };
const auto pitchTurn = [](Camera& c, real a) { c.pitch(a); };
const auto yawTurn = [](Camera& c, real a) { c.yaw(a); };

INSTANTIATE_TEST_SUITE_P(
    Turns, CameraTurnTest,
    ::testing::Values(TurnCase{"roll1", rollTurn, 1, 2}, TurnCase{"roll75", rollTurn, 75, 2},
                      TurnCase{"pitch1", pitchTurn, 1, 0}, TurnCase{"pitchMinus40", pitchTurn, -40, 0},
                      TurnCase{"yaw1", yawTurn, 1, 1}, TurnCase{"yaw170", yawTurn, 170, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Looking level or upwards the view line meets the ball plane behind the eye or nowhere, and a view
// that only grazes the plane meets it far out of sight. The camera then turns on the spot: the eye
// stays, the view turns about the vertical by the angle an orbit would turn it, its slope is kept.
struct NoPivotCase {
    const char* name;
    Vector look; // seen from the eye (0, 1, -2)
};

class CameraNoPivotTest : public ::testing::TestWithParam<NoPivotCase> {};

TEST_P(CameraNoPivotTest, WithoutAPivotInViewTheCameraTurnsOnTheSpot) {
    const NoPivotCase c = GetParam();
    Camera camera;
    camera.setStartShape();
    camera.set(START_EYE, c.look, Vector(0, 1, 0));
    const Vector n = camera.getNAxis();

    camera.rotate(90);
    std::cout << c.name << ": eye " << camera.getEye() << " n " << camera.getNAxis() << '\n';
    expectNear(camera.getEye(), START_EYE, "eye");
    // The same quarter turn the orbit gives: +z turns towards -x.
    expectNear(camera.getNAxis(), Vector(-n.getZ(), n.getY(), n.getX()), "n");
    expectNear(camera.getN(), Vector(1, 0, 0), "getN");
    expectOrthonormalFrame(camera);
    expectLoadedViewMatches(camera);

    camera.rotate(-90);
    expectNear(camera.getEye(), START_EYE, "eye");
    expectNear(camera.getNAxis(), n, "n");
}

INSTANTIATE_TEST_SUITE_P(Views, CameraNoPivotTest,
                         ::testing::Values(NoPivotCase{"level", Vector(0, 1, 0)},
                                           NoPivotCase{"upwards", Vector(0, 2, 0)},
                                           NoPivotCase{"grazing_beyond_the_far_plane", Vector(0, 0.99f, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

// An orbit that would carry the eye out of the room leaves it at the wall, still aimed at the pivot.
TEST(CameraPivotLimitTest, AViewMeetingThePlaneWithinTheFarPlaneStillOrbits) {
    Camera camera;
    camera.setStartShape();
    // The view line meets the ball plane 20 m ahead, inside the 30 m of the view.
    camera.set(START_EYE, Vector(0, 0, 18), Vector(0, 1, 0));
    camera.rotate(90);
    std::cout << "eye " << camera.getEye() << '\n';
    expectNear(lookedAtPoint(camera), Vector(0, 0, 18), "looked-at point");
    EXPECT_GT(camera.getEye().getX(), 4.8f);
    EXPECT_LT(camera.getEye().getX(), ROOM_HALF_SIZE);
    EXPECT_GT(camera.getEye().getZ(), 4.8f);
    EXPECT_LT(camera.getEye().getZ(), ROOM_HALF_SIZE);
}

// Straight down the orbit's pivot lies under the eye, straight up there is none; neither may leave a
// zero axis behind, and every later move must still work.
struct VerticalCase {
    const char* name;
    Vector look; // seen from the eye (0, 1, 0)
};

class CameraVerticalViewTest : public ::testing::TestWithParam<VerticalCase> {};

TEST_P(CameraVerticalViewTest, AVerticalViewKeepsAWholeFrame) {
    const VerticalCase c = GetParam();
    Camera camera;
    camera.setStartShape();
    camera.set(Vector(0, 1, 0), c.look, Vector(0, 1, 0));
    expectOrthonormalFrame(camera);
    camera.rotate(10);
    camera.pitch(1);
    camera.rotate(-10);
    camera.slide(0.1f, 0.1f, 0.1f);
    const Vector getN = camera.getN();
    std::cout << c.name << ": eye " << camera.getEye() << " n " << camera.getNAxis() << " getN " << getN
              << '\n';
    EXPECT_TRUE(isFinite(camera.getEye()) && isFinite(camera.getU()) && isFinite(camera.getV()) &&
                isFinite(camera.getNAxis()));
    EXPECT_NEAR(getN.magnitude(), 1, TOLERANCE);
    EXPECT_NEAR(getN.getY(), 0, TOLERANCE);
    expectOrthonormalFrame(camera);
    for (float element : currentMatrix(GL_MODELVIEW_MATRIX))
        EXPECT_TRUE(std::isfinite(element));
}

INSTANTIATE_TEST_SUITE_P(Views, CameraVerticalViewTest,
                         ::testing::Values(VerticalCase{"straight_down", Vector(0, 0, 0)},
                                           VerticalCase{"straight_up", Vector(0, 2, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The four corners of the near clipping plane of the start shape: the nearest points the view draws,
// and of those the farthest from the eye.
std::array<Vector, 4> nearPlaneCorners(const Camera& camera) {
    const real halfHeight = START_NEAR * std::tan(START_VIEW_ANGLE / 2 * static_cast<real>(PI) / 180);
    const real halfWidth = halfHeight * START_ASPECT;
    const Vector centre = camera.getEye() - camera.getNAxis() * START_NEAR;
    const Vector across = camera.getU() * halfWidth;
    const Vector up = camera.getV() * halfHeight;
    return {centre - across - up, centre - across + up, centre + across - up, centre + across + up};
}

struct WalkCase {
    const char* name;
    std::function<void(Camera&)> press; // one key press
    int presses;
};

class CameraWalkTest : public ::testing::TestWithParam<WalkCase> {};

// However long the player holds a key, the near clipping plane stays inside the room: the view never
// shows through a wall, under the floor or over the walls, and the eye keeps moving along the wall.
TEST_P(CameraWalkTest, TheViewStaysInsideTheRoomHoweverFarThePlayerWalks) {
    const WalkCase c = GetParam();
    Camera camera;
    camera.setStartView();
    for (int press = 0; press < c.presses; ++press) {
        c.press(camera);
        for (const Vector& corner : nearPlaneCorners(camera)) {
            ASSERT_LE(std::fabs(corner.getX()), ROOM_HALF_SIZE)
                << c.name << ", press " << press << ": eye " << camera.getEye() << ", near plane at " << corner;
            ASSERT_LE(std::fabs(corner.getZ()), ROOM_HALF_SIZE)
                << c.name << ", press " << press << ": eye " << camera.getEye() << ", near plane at " << corner;
            ASSERT_GE(corner.getY(), FLOOR_Y) << c.name << ", press " << press << ": eye " << camera.getEye();
            ASSERT_LE(corner.getY(), WALL_TOP_Y) << c.name << ", press " << press << ": eye " << camera.getEye();
        }
    }
    std::cout << c.name << ": eye " << camera.getEye() << '\n';
    expectOrthonormalFrame(camera);
    expectLoadedViewMatches(camera);
}

const real SLIDE = 0.05f; // metres, one press of a slide key
const real TURN = 1;      // degrees, one press of a turn key

INSTANTIATE_TEST_SUITE_P(
    Walks, CameraWalkTest,
    ::testing::Values(
        WalkCase{"forward_w", [](Camera& c) { c.slide(0, 0, -SLIDE); }, 200},
        WalkCase{"backward_s", [](Camera& c) { c.slide(0, 0, SLIDE); }, 200},
        WalkCase{"left_a", [](Camera& c) { c.slide(-SLIDE, 0, 0); }, 200},
        WalkCase{"right_d", [](Camera& c) { c.slide(SLIDE, 0, 0); }, 200},
        WalkCase{"up_plus", [](Camera& c) { c.slide(0, SLIDE, 0); }, 200},
        WalkCase{"pitched_up_and_forward_W_w",
                 [](Camera& c) {
                     c.pitch(TURN);
                     c.slide(0, 0, -SLIDE);
                 },
                 300},
        WalkCase{"into_a_corner_then_orbiting_A",
                 [](Camera& c) {
                     c.slide(SLIDE, 0, -SLIDE);
                     c.rotate(TURN);
                 },
                 400},
        WalkCase{"into_a_corner_then_circling_the_table",
                 [](Camera& c) {
                     c.slide(-SLIDE, 0, SLIDE);
                     c.orbitAbout(Vector(), TURN);
                 },
                 400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, BackwardAxisOfAVerticalViewStillPointsBackAcrossTheTable) {
    // Pitching the start view down until it looks straight at the floor: the cue would still go
    // towards +z, the way the camera faced.
    camera.set(START_EYE, Vector(0, 0, -2), Vector(0, 0, 1));
    std::cout << "n " << camera.getNAxis() << " u " << camera.getU() << '\n';
    expectNear(camera.getN(), Vector(0, 0, -1), "getN");
}

} // namespace

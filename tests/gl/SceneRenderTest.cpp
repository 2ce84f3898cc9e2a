#include <gtest/gtest.h>

#include <GL/glu.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Common/Constants.h"
#include "Common/PocketGeometry.h"
#include "Game/GameLogic.h"
#include "Model/Ball.h"
#include "Model/GameObject.h"
#include "Model/Scene.h"
#include "Model/Table.h"
#include "Render/Camera.h"
#include "Render/GraphicDefinitions.h"
#include "UI/WindowPicture.h"
#include "support/GlTestSupport.h"

namespace {

const real CLOTH_Y = static_cast<real>(-BALLRADIUS);
const real SHADOW_Y = static_cast<real>(-BALLRADIUS + 0.001);
const Vector LIGHT_VECTOR = lampPosition();

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << c.r << "," << c.g << "," << c.b;
}

int brightness(const Rgb& c) {
    return std::max({c.r, c.g, c.b});
}

// The frame as the game racks it.
std::vector<GameLogic::BallPlacement> rackedBalls() {
    return GameLogic::frameLayout();
}

Vector spotOf(Color color) {
    for (const GameLogic::BallPlacement& ball : rackedBalls())
        if (ball.color == color)
            return ball.position;
    return Vector();
}

// Balls first, the table last, as a new game fills the scene.
struct RackedScene {
    RackedScene() : table(std::make_unique<Table>(Vector(0, 0, 0))) {
        for (const GameLogic::BallPlacement& spot : rackedBalls()) {
            balls.push_back(std::make_unique<Ball>(spot.color, spot.position));
            scene.add(balls.back().get());
        }
        scene.add(table.get());
    }

    Scene scene;
    std::vector<std::unique_ptr<Ball>> balls;
    std::unique_ptr<Table> table;
};

Rgb pixelAt(const Vector& world) {
    const WindowPoint p = projectToWindow(world);
    return readBackPixel(static_cast<int>(p.x), static_cast<int>(p.yFromTop));
}

class SceneRenderTest : public SceneDrawingFixture {
protected:
    void SetUp() override {
        SceneDrawingFixture::SetUp();
        camera.setStartView();
    }

    // One displayed frame of play, drawn as the engine draws it; nothing is swapped.
    void drawFrame(Scene& scene) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        PlayPicture::drawPlayFrame(scene);
        glFlush();
    }

    Camera camera;
};

TEST_F(SceneRenderTest, StartUpViewOfTheRackPutsTheBallsWhereTheCameraSeesThem) {
    RackedScene racked;
    drawFrame(racked.scene);

    const WindowPoint blue = projectToWindow(spotOf(BLUE));
    const WindowPoint cue = projectToWindow(spotOf(WHITE));
    const WindowPoint yellow = projectToWindow(spotOf(YELLOW));
    const WindowPoint brown = projectToWindow(spotOf(BROWN));
    std::cout << "blue at " << blue.x << "," << blue.yFromTop << " cue at " << cue.x << "," << cue.yFromTop
              << " yellow at " << yellow.x << "," << yellow.yFromTop << " brown at " << brown.x << ","
              << brown.yFromTop << '\n';
    EXPECT_NEAR(blue.x, GL_TEST_WINDOW_WIDTH / 2.0, 1);
    EXPECT_NEAR(blue.yFromTop, GL_TEST_WINDOW_HEIGHT / 2.0, 1);
    EXPECT_GT(cue.x, GL_TEST_WINDOW_WIDTH / 2.0);
    EXPECT_GT(cue.yFromTop, GL_TEST_WINDOW_HEIGHT / 2.0);
    EXPECT_GT(yellow.x, brown.x) << "seen from the baulk end the yellow spot is on the right";

    const Rgb bluePixel = pixelAt(spotOf(BLUE));
    const Rgb cuePixel = pixelAt(spotOf(WHITE));
    const Rgb yellowPixel = pixelAt(spotOf(YELLOW));
    const Rgb brownPixel = pixelAt(spotOf(BROWN));
    // A little up the table from the baulk line, which runs through both.
    const Vector betweenYellowAndCue = (spotOf(YELLOW) + spotOf(WHITE)) * 0.5f + Vector(0, CLOTH_Y, 0.05f);
    const Rgb clothPixel = pixelAt(betweenYellowAndCue);
    std::cout << "blue " << bluePixel << " cue " << cuePixel << " yellow " << yellowPixel << " brown "
              << brownPixel << " cloth " << clothPixel << '\n';

    EXPECT_GT(bluePixel.b, 2 * std::max(bluePixel.r, bluePixel.g) + 20);
    EXPECT_GT(std::min({cuePixel.r, cuePixel.g, cuePixel.b}), 60) << "the cue ball is white";
    EXPECT_LT(brightness(cuePixel) - std::min({cuePixel.r, cuePixel.g, cuePixel.b}), 25);
    EXPECT_GT(std::min(yellowPixel.r, yellowPixel.g), yellowPixel.b + 40);
    EXPECT_GT(brownPixel.r, brownPixel.g + 10);
    EXPECT_GT(brownPixel.g, brownPixel.b);
    EXPECT_GT(clothPixel.g, std::max(clothPixel.r, clothPixel.b) + 20);
}

// How far in front of the point where a ball touches the cloth the ball itself hides the cloth from
// an eye straight behind it: a sphere resting on a plane, seen from above at the elevation angle a,
// covers the plane up to R sin a / (1 + cos a) in front of its contact point. Plus a little margin.
real hiddenInFront(const Vector& eye, const Vector& ball) {
    const double dy = eye.getY() - (ball.getY() - BALLRADIUS);
    const double dz = ball.getZ() - eye.getZ();
    const double a = std::atan2(dy, dz);
    return static_cast<real>(BALLRADIUS * std::sin(a) / (1 + std::cos(a)) + 0.0005);
}

// The shadow lies just above the cloth, hardly wider than the ball under a lamp 5 m up. From the
// start-up camera the soft edge of its front shows just below each ball, darker than the cloth a
// little farther in front.
class BallShadowTest : public SceneRenderTest, public ::testing::WithParamInterface<Color> {};

TEST_P(BallShadowTest, ShadowInFrontOfTheBallIsDarkerThanTheClothBeside) {
    RackedScene racked;
    drawFrame(racked.scene);
    const Vector ball = spotOf(GetParam());
    const real shadowRadius = 0.0269f;
    // The ball hides the part of its shadow nearest to it; scan the rows whose centres fall on the
    // visible front strip of the disc.
    const WindowPoint nearEdge =
        projectToWindow(ball + Vector(0, SHADOW_Y, -hiddenInFront(camera.getEye(), ball)));
    const WindowPoint farEdge = projectToWindow(ball + Vector(0, SHADOW_Y, -shadowRadius));
    int darkest = 255;
    for (int y = static_cast<int>(std::ceil(nearEdge.yFromTop - 0.5)); y + 0.5 <= farEdge.yFromTop; ++y)
        darkest = std::min(darkest, brightness(readBackPixel(static_cast<int>(nearEdge.x), y)));
    const Rgb cloth = pixelAt(ball + Vector(0, CLOTH_Y, -0.09f));
    std::cout << "shadow rows " << nearEdge.yFromTop << " to " << farEdge.yFromTop << ": darkest " << darkest
              << ", cloth " << cloth << '\n';
    EXPECT_GT(cloth.g, std::max(cloth.r, cloth.b)) << "the point beside the shadow is cloth";
    EXPECT_LT(darkest + 5, brightness(cloth));
}

std::string ballName(const ::testing::TestParamInfo<Color>& info) {
    const char* const names[] = {"Cue", "Red", "Yellow", "Green", "Brown", "Blue", "Pink", "Black"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Colours, BallShadowTest,
                         ::testing::Values(WHITE, YELLOW, GREEN, BROWN, BLUE, PINK, BLACK), ballName);

// The whole back buffer, to tell "nothing drawn" from "something drawn".
std::vector<unsigned char> frameBuffer() {
    std::vector<unsigned char> pixels(GL_TEST_WINDOW_WIDTH * GL_TEST_WINDOW_HEIGHT * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void clearToWhite() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

TEST_F(SceneRenderTest, HiddenBallDrawsNoSphereButStillItsShadow) {
    Ball ball(BLUE, Vector(0, 0, 0));
    ball.setVisibility(false);
    clearToWhite();
    const std::vector<unsigned char> empty = frameBuffer();
    ball.draw();
    EXPECT_TRUE(frameBuffer() == empty) << "a hidden ball draws nothing";

    Vector light = LIGHT_VECTOR;
    ball.drawShadow(light);
    const Rgb shadow = pixelAt(Vector(0, SHADOW_Y, 0));
    std::cout << "shadow of the hidden ball " << shadow << '\n';
    EXPECT_LT(brightness(shadow), 40);

    ball.setVisibility(true);
    ball.draw();
    EXPECT_GT(pixelAt(Vector(0, 0, 0)).b, 60) << "the same ball shown";
}

TEST_F(SceneRenderTest, HiddenTableDrawsNothing) {
    Table table(Vector(0, 0, 0));
    table.setVisibility(false);
    clearToWhite();
    const std::vector<unsigned char> empty = frameBuffer();
    table.draw();
    EXPECT_TRUE(frameBuffer() == empty) << "neither cloth nor frame nor legs";

    table.setVisibility(true);
    table.draw();
    const Rgb cloth = pixelAt(Vector(0.2f, CLOTH_Y, 0.2f));
    std::cout << "cloth of the shown table " << cloth << '\n';
    EXPECT_GT(cloth.g, std::max(cloth.r, cloth.b));
}

// The room takes its lighting and colour from whatever was drawn last, which is always the table: the
// balls are drawn after the still picture, whatever the order the scene was given them in, so they
// never tint the room. A point on the floor beside the table, seen over the rail, and one on the far
// wall.
struct RoomPixels {
    Rgb floor;
    Rgb wall;
};

RoomPixels roomPixels() {
    return RoomPixels{pixelAt(Vector(2.2f, static_cast<real>(-TABLEHEIGHT), 1.5f)),
                      pixelAt(Vector(0, -0.3f, static_cast<real>(SCENELENGTH / 2)))};
}

TEST_F(SceneRenderTest, RoomIsUnlitAfterTheTableWhereverTheSceneHoldsTheBalls) {
    Ball red(RED, Vector(0, 0, 0));
    Table table(Vector(0, 0, 0));

    Scene tableLast;
    tableLast.add(&red);
    tableLast.add(&table);
    drawFrame(tableLast);
    const RoomPixels unlit = roomPixels();

    Scene ballLast;
    ballLast.add(&table);
    ballLast.add(&red);
    drawFrame(ballLast);
    const RoomPixels ballAdded = roomPixels();
    std::cout << "table last: floor " << unlit.floor << " wall " << unlit.wall << "; ball last: floor "
              << ballAdded.floor << " wall " << ballAdded.wall << '\n';

    // Unlit and white, the room shows its own textures at full brightness.
    for (const auto& [name, a, b] : {std::tuple{"floor", unlit.floor, ballAdded.floor},
                                     std::tuple{"wall", unlit.wall, ballAdded.wall}}) {
        EXPECT_EQ(a.r, b.r) << name;
        EXPECT_EQ(a.g, b.g) << name;
        EXPECT_EQ(a.b, b.b) << name;
    }
    EXPECT_GT(unlit.wall.g, 100) << "the wall at full brightness";
}

// The routines hand their state on to the next one of the frame.
TEST_F(SceneRenderTest, BallLeavesLightingOnWithItsColourAndMaterial) {
    Ball black(BLACK, Vector(0.5f, 0, -1));
    glDisable(GL_LIGHTING);
    black.draw();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    std::array<float, 4> colour{}, ambient{}, specular{};
    float shininess = 0;
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, ambient.data());
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular.data());
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(colour[i], mat[BLACK][i]);
        EXPECT_FLOAT_EQ(ambient[i], 0.02f);
        EXPECT_FLOAT_EQ(specular[i], 1.0f);
    }
    EXPECT_FLOAT_EQ(shininess, 128);
}

TEST_F(SceneRenderTest, ShadowLeavesLightingOffAndTheShadowGrey) {
    Ball cue(WHITE, Vector(0.5f, 0, -1));
    Vector light = LIGHT_VECTOR;
    glEnable(GL_LIGHTING);
    cue.drawShadow(light);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    std::array<float, 4> colour{};
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    EXPECT_FLOAT_EQ(colour[0], 0.05f);
}

TEST_F(SceneRenderTest, TableLeavesLightingAndTexturingOffAndTheColourWhite) {
    Table table(Vector(0, 0, 0));
    glEnable(GL_LIGHTING);
    glColor3f(1, 0, 0);
    table.draw();
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    std::array<float, 4> colour{};
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    EXPECT_FLOAT_EQ(colour[0], 1);
    EXPECT_FLOAT_EQ(colour[1], 1);
    EXPECT_FLOAT_EQ(colour[2], 1);
}

// The lamp's shadow of a ball lies on the cloth, darkest right under the ball and lighter towards
// its edge, whatever the ball's place; a ball lifted off the plane casts it on the cloth too. Seen
// from straight above, the shadow covers 0.02 m from its middle and not 0.03 m.
struct ShadowPlaceCase {
    const char* name;
    Vector ball;
    real reach; // metres from the point under the ball that the shadow still covers
};

class ShadowPlaceTest : public SceneRenderTest, public ::testing::WithParamInterface<ShadowPlaceCase> {};

TEST_P(ShadowPlaceTest, ShadowLiesOnTheClothUnderTheBall) {
    const ShadowPlaceCase c = GetParam();
    Ball ball(RED, c.ball);
    ball.setVisibility(false);
    const Vector under(c.ball.getX(), SHADOW_Y, c.ball.getZ());
    // Straight down onto the point under the ball, so the shadow shows whole.
    camera.set(under + Vector(0, 1, 0), under, Vector(0, 0, 1));
    clearToWhite();
    Vector light = LIGHT_VECTOR;
    ball.drawShadow(light);
    const Rgb middle = pixelAt(under);
    const Rgb inside = pixelAt(under + Vector(c.reach, 0, 0));
    const Rgb outside = pixelAt(under + Vector(c.reach + 0.01f, 0, 0));
    std::cout << "under the ball " << middle << ", inside " << inside << ", outside " << outside << '\n';
    EXPECT_LT(brightness(middle), 40);
    EXPECT_GT(brightness(inside), brightness(middle));
    EXPECT_LT(brightness(inside), 255);
    EXPECT_EQ(brightness(outside), 255);
    for (const Vector& point : ball.shadowOutline(LIGHT_VECTOR, SHADOW_Y))
        EXPECT_EQ(point.getY(), SHADOW_Y) << "the outline lies on the plane just above the cloth";
}

INSTANTIATE_TEST_SUITE_P(Places, ShadowPlaceTest,
                         ::testing::Values(ShadowPlaceCase{"OnTheCloth", Vector(0.5f, 0, -1), 0.02f},
                                           ShadowPlaceCase{"LiftedOffThePlane", Vector(0, 0.1f, 0), 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Seen from straight above, the four mirrored quarters cover the cloth without a gap along the two
// lines where they meet (where the white of the cleared window would show through), and the wooden
// rail surrounds them.
TEST_F(SceneRenderTest, FourQuartersCloseUpAlongTheCentreLines) {
    Table table(Vector(0, 0, 0));
    camera.set(Vector(0, 5, 0), Vector(0, 0, 0), Vector(0, 0, 1));
    clearToWhite();
    table.draw();
    int gaps = 0;
    const real halfLength = static_cast<real>(TABLELENGTH / 2) - 0.01f;
    const real halfWidth = static_cast<real>(TABLEWIDTH / 2) - 0.01f;
    const auto isGap = [](const Rgb& c) { return c.r == 255 && c.g == 255 && c.b == 255; };
    for (real z = -halfLength; z <= halfLength; z += 0.01f)
        gaps += isGap(pixelAt(Vector(0, CLOTH_Y, z))) ? 1 : 0;
    for (real x = -halfWidth; x <= halfWidth; x += 0.01f)
        gaps += isGap(pixelAt(Vector(x, CLOTH_Y, 0))) ? 1 : 0;
    EXPECT_EQ(gaps, 0);
    for (const Vector& rail : {Vector(0.99f, 0.0105f, 1), Vector(-0.99f, 0.0105f, -1),
                               Vector(0.5f, 0.0105f, 1.88f), Vector(-0.5f, 0.0105f, -1.88f)}) {
        const Rgb c = pixelAt(rail);
        std::cout << "rail " << c << '\n';
        EXPECT_FALSE(c.g > c.r) << "the rail is wood, not cloth";
        EXPECT_NE(brightness(c), 255) << "the rail is drawn";
    }
}

// A stand-in object that records what the scene asks of it.
class RecordingObject : public GameObject {
public:
    RecordingObject(std::string& log, char name) : log(log), name(name) {}
    void draw() override { log += name; }
    void drawShadow(Vector&) override { log += static_cast<char>(name - 'a' + 'A'); }

private:
    std::string& log;
    char name;
};

TEST_F(SceneRenderTest, SceneDrawsAndShadowsItsObjectsInTheOrderAdded) {
    std::string log;
    RecordingObject a(log, 'a'), b(log, 'b');
    Scene scene;
    scene.add(&a);
    scene.add(&b);
    scene.add(&a);
    Vector light = LIGHT_VECTOR;
    scene.draw();
    scene.drawShadows(light);
    EXPECT_EQ(log, "abaABA") << "an object added twice is drawn twice and casts two shadows";

    log.clear();
    scene.reset();
    scene.draw();
    scene.drawShadows(light);
    EXPECT_EQ(log, "") << "after a reset the scene forgets its objects";
    a.draw();
    EXPECT_EQ(log, "a") << "and has deleted none of them";
}

// What the table shows at a point: the dark of a pocket's hole, the chalk of a marking, the cloth's
// green or the rail's wood (or a pocket's brass rim).
enum class Surface { POCKET, CHALK, CLOTH, WOOD };

const char* nameOf(Surface s) {
    const char* const names[] = {"pocket", "chalk", "cloth", "wood"};
    return names[static_cast<int>(s)];
}

Surface surfaceOf(const Rgb& c) {
    if (brightness(c) < 40)
        return Surface::POCKET;
    if (std::min({c.r, c.g, c.b}) > 150)
        return Surface::CHALK;
    return c.g > std::max(c.r, c.b) ? Surface::CLOTH : Surface::WOOD;
}

struct SurfaceCase {
    std::string what;
    Vector at; // on the cloth or on a rail top
    Surface expected;
};

Vector onCloth(double x, double z) {
    return Vector(static_cast<real>(x), CLOTH_Y, static_cast<real>(z));
}

// Each pocket's hole, its shelf and the rail round it, where the physics' geometry puts them: dark
// inside the hole beyond the fall line, cloth on the shelf just short of it, wood on the rail beyond
// the rim, and wood on the rail where the old 5 cm disc of a corner lay over it. Described in the
// quarter x >= 0, z >= 0 and mirrored into every quadrant.
void addPocketCases(std::vector<SurfaceCase>& cases) {
    const PocketGeometry& g = PocketGeometry::table();
    const PocketGeometry::Point corner = g.cornerFallPoint();
    const PocketGeometry::Point axis = g.cornerFallNormal();
    const PocketGeometry::Point middle = g.middleFallPoint();
    const double halfWidth = TABLEWIDTH / 2;
    const double halfLength = TABLELENGTH / 2;
    const struct {
        std::string what;
        double x, z;
        bool onRail;
        Surface expected;
        bool isCorner;
    } points[] = {
        {"corner hole", corner.x + 0.02 * axis.x, corner.z + 0.02 * axis.z, false, Surface::POCKET, true},
        {"corner shelf", corner.x - 0.006 * axis.x, corner.z - 0.006 * axis.z, false, Surface::CLOTH, true},
        {"rail behind the corner", corner.x + 0.08 * axis.x, corner.z + 0.08 * axis.z, true, Surface::WOOD,
         true},
        {"rail where the corner's disc lay", halfWidth + 0.03, halfLength + 0.02, true, Surface::WOOD, true},
        {"middle hole", middle.x + 0.02, 0, false, Surface::POCKET, false},
        {"middle shelf", middle.x - 0.006, 0, false, Surface::CLOTH, false},
        {"rail behind the middle", middle.x + 0.075, 0, true, Surface::WOOD, false},
    };
    const real railTop = CLOTH_Y + CUSHIONHEIGHT;
    for (const double sx : {1.0, -1.0})
        for (const double sz : {1.0, -1.0})
            for (const auto& p : points) {
                if (!p.isCorner && sz < 0)
                    continue;
                cases.push_back({p.what + " at " + std::to_string(sx) + "," + std::to_string(sz),
                                 Vector(static_cast<real>(sx * p.x), p.onRail ? railTop : CLOTH_Y,
                                        static_cast<real>(sz * p.z)),
                                 p.expected});
            }
}

// The cushions' tops are covered in the cloth from their noses 5 cm out; the wooden rail lies beyond,
// behind the pockets too. Along each cushion, in every quadrant.
void addCushionCases(std::vector<SurfaceCase>& cases) {
    const double halfWidth = TABLEWIDTH / 2;
    const double halfLength = TABLELENGTH / 2;
    const real railTop = CLOTH_Y + CUSHIONHEIGHT;
    const struct {
        std::string what;
        double x, z;
        Surface expected;
    } points[] = {
        {"side cushion top", halfWidth + 0.01, 0.6, Surface::CLOTH},
        {"side cushion top by its rail", halfWidth + 0.045, 1.2, Surface::CLOTH},
        {"side rail", halfWidth + 0.06, 0.6, Surface::WOOD},
        {"end cushion top", 0.3, halfLength + 0.01, Surface::CLOTH},
        {"end cushion top by its rail", 0.7, halfLength + 0.045, Surface::CLOTH},
        {"end rail", 0.3, halfLength + 0.06, Surface::WOOD},
    };
    for (const double sx : {1.0, -1.0})
        for (const double sz : {1.0, -1.0})
            for (const auto& p : points)
                cases.push_back({p.what + " at " + std::to_string(sx) + "," + std::to_string(sz),
                                 Vector(static_cast<real>(sx * p.x), railTop, static_cast<real>(sz * p.z)),
                                 p.expected});
}

// On each marking and 15 mm beside it.
void addMarkingCases(std::vector<SurfaceCase>& cases) {
    const double beside = 0.015;
    for (const double x : {-0.6, 0.0, 0.6}) {
        cases.push_back({"baulk line", onCloth(x, BAULK), Surface::CHALK});
        cases.push_back({"above the baulk line", onCloth(x + 0.1, BAULK + beside), Surface::CLOTH});
    }
    for (const double degrees : {30.0, 90.0, 150.0}) {
        const double a = degrees * 3.14159265358979 / 180;
        for (const auto& [radius, surface] :
             {std::pair{DRADIUS, Surface::CHALK}, std::pair{DRADIUS - beside, Surface::CLOTH}}) {
            cases.push_back({"D at " + std::to_string(degrees) + " degrees, radius " + std::to_string(radius),
                             onCloth(BROWNSPOT.first + radius * std::cos(a), BAULK - radius * std::sin(a)),
                             surface});
        }
    }
    for (const Spot& spot : {YELLOWSPOT, GREENSPOT, BROWNSPOT, BLUESPOT, PINKSPOT, BLACKSPOT}) {
        cases.push_back(
            {"spot at z " + std::to_string(spot.second), onCloth(spot.first, spot.second), Surface::CHALK});
        cases.push_back({"beside the spot at z " + std::to_string(spot.second),
                         onCloth(spot.first + beside, spot.second + (spot.second == BAULK ? beside : 0)),
                         Surface::CLOTH});
    }
}

// Each point seen from 0.6 m straight above it, so that a millimetre is about a pixel.
TEST_F(SceneRenderTest, PocketHolesCushionsAndMarkingsLieWhereTheTableConstantsPutThem) {
    Table table(Vector(0, 0, 0));
    std::vector<SurfaceCase> cases;
    addPocketCases(cases);
    addCushionCases(cases);
    addMarkingCases(cases);
    for (const SurfaceCase& c : cases) {
        camera.set(c.at + Vector(0, 0.6f, 0), c.at, Vector(0, 0, 1));
        clearToWhite();
        glLightfv(GL_LIGHT0, GL_POSITION, LAMP_POSITION);
        table.draw();
        const Rgb seen = pixelAt(c.at);
        EXPECT_EQ(nameOf(surfaceOf(seen)), std::string(nameOf(c.expected)))
            << c.what << ": " << seen.r << "," << seen.g << "," << seen.b;
    }
}

// From low beside a corner pocket, 5 cm above the rail and 0.4 m off along it, the rail where the old
// 5 cm disc of the pocket lay over it shows wood, not a dark shape sitting on it: every point of that
// disc over the rail that is clear of the new hole and its rim, by 1.5 cm for the picture's rounding.
// (At a middle pocket the new hole and its rim take the whole of the old disc's part over the rail.)
TEST_F(SceneRenderTest, LowViewBesideACornerShowsNoDarkShapeOnTheRail) {
    Table table(Vector(0, 0, 0));
    const real railTop = CLOTH_Y + CUSHIONHEIGHT;
    const PocketGeometry::Point corner = PocketGeometry::table().cornerFallPoint();
    const double halfWidth = TABLEWIDTH / 2;
    const double halfLength = TABLELENGTH / 2;
    const double holeReach = 0.05 + 0.006 + 0.015; // the hole's radius and rim, and the margin
    struct Hole {
        std::string name;
        Vector pocket;     // the designed pocket point, where the old disc was centred
        Vector holeCentre; // the new hole's centre
        Vector eye;
    };
    std::vector<Hole> holes;
    for (const real sx : {1.0f, -1.0f})
        for (const real sz : {1.0f, -1.0f})
            holes.push_back(
                {"corner at " + std::to_string(sx) + "," + std::to_string(sz),
                 Vector(sx * static_cast<real>(halfWidth), railTop, sz * static_cast<real>(halfLength)),
                 Vector(sx * static_cast<real>(corner.x), railTop, sz * static_cast<real>(corner.z)),
                 Vector(sx * static_cast<real>(halfWidth + 0.1), railTop + 0.05f,
                        sz * static_cast<real>(halfLength - 0.4))});
    for (const Hole& hole : holes) {
        camera.set(hole.eye, hole.pocket, Vector(0, 1, 0));
        clearToWhite();
        glLightfv(GL_LIGHT0, GL_POSITION, LAMP_POSITION);
        table.draw();
        int looked = 0, dark = 0;
        for (double dx = -POCKETSIZE; dx <= POCKETSIZE; dx += 0.005)
            for (double dz = -POCKETSIZE; dz <= POCKETSIZE; dz += 0.005) {
                const Vector at = hole.pocket + Vector(static_cast<real>(dx), 0, static_cast<real>(dz));
                const bool overRail = std::fabs(at.getX()) > halfWidth || std::fabs(at.getZ()) > halfLength;
                if (std::hypot(dx, dz) >= POCKETSIZE || !overRail ||
                    (at - hole.holeCentre).magnitude() < holeReach)
                    continue;
                ++looked;
                const Rgb c = pixelAt(at);
                if (brightness(c) < 40) {
                    ++dark;
                    std::cout << hole.name << ": dark at " << at << ": " << c << '\n';
                }
            }
        std::cout << hole.name << ": " << looked << " points of the old disc on the rail, " << dark
                  << " dark\n";
        EXPECT_GT(looked, 10) << hole.name;
        EXPECT_EQ(dark, 0) << hole.name;
    }
}

// Seen from the start-up camera, the markings lie on the cloth in front of the balls resting on it,
// and a racked table hides no pocket: the near middle pockets are dark at their mouths.
TEST_F(SceneRenderTest, StartUpViewShowsTheBaulkLineAndTheMiddlePockets) {
    RackedScene racked;
    drawFrame(racked.scene);
    const Rgb line = pixelAt(onCloth(0.6, BAULK));
    // Inside each middle hole, level with the rail tops: the view looks down into the dark.
    const real inside = static_cast<real>(PocketGeometry::table().middleFallPoint().x + 0.02);
    const real railTop = CLOTH_Y + CUSHIONHEIGHT;
    const Rgb left = pixelAt(Vector(-inside, railTop, 0));
    const Rgb right = pixelAt(Vector(inside, railTop, 0));
    std::cout << "baulk line " << line << ", middle pockets " << left << " and " << right << '\n';
    EXPECT_EQ(nameOf(surfaceOf(line)), std::string("chalk"));
    EXPECT_EQ(nameOf(surfaceOf(left)), std::string("pocket"));
    EXPECT_EQ(nameOf(surfaceOf(right)), std::string("pocket"));
}

// Nothing but the open top of the room may show the colour the frame was cleared to: wherever the
// camera says no line of sight leaves over the walls, the room fills the whole picture (so the
// frame before may stay behind it uncleared), and the floor left out under the table never shows.
TEST_F(SceneRenderTest, RoomFillsThePictureUnlessTheViewLeavesOverTheWalls) {
    struct View {
        std::string name;
        Vector eye;
        Vector look;
        bool seesOverWalls;
        bool floorPartlyHidden; // by the table's top, from an eye above it
    };
    const Vector tableMiddle(0, 0, 0);
    const std::vector<View> views = {
        {"start-up view", START_EYE, START_LOOK, false, true},
        {"from behind the cue ball", spotOf(WHITE) + Vector(0, 0.5f, -0.6f), spotOf(WHITE), false, true},
        {"down on the table", Vector(0, 3.5f, 0.01f), tableMiddle, false, true},
        {"low beside the table, under its top", Vector(1.2f, -0.4f, 0.3f), Vector(0, -0.4f, 0), false, false},
        // So near the rail that the near clipping plane cuts into it: the floor shows through the cut.
        {"straight down on a rail from as low as the eye goes", Vector(0.99f, 0.105f, 0), Vector(0.99f, -0.5f, 0.01f),
         false, false},
        {"from a corner of the room, below the wall tops", Vector(4.5f, 3.9f, 4.5f), tableMiddle, false, true},
        {"level along the room", Vector(0, 0.5f, -4.5f), Vector(0, 0.5f, 4.5f), true, true},
        // Facing the far wall 9.5 m away, the top of the picture meets it 4.43 m above the eye.
        {"level, the far wall's top just inside the picture", Vector(0, -0.16f, -4.5f), Vector(0, -0.16f, 0),
         true, false},
        {"level, the far wall's top just above the picture", Vector(0, -0.4f, -4.5f), Vector(0, -0.4f, 0),
         false, false},
        {"up over the far wall", Vector(0, 0.2f, 2), Vector(0, 4, -4), true, true},
        {"straight up", Vector(1, 0.5f, 1), Vector(1, 4, 1.01f), true, true},
    };
    RackedScene racked;
    for (const View& view : views) {
        camera.set(view.eye, view.look, Vector(0, 1, 0));
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        PlayPicture::drawPlayFrame(racked.scene);
        const std::vector<unsigned char> pixels = frameBuffer();
        int cleared = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 3)
            if (pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 255)
                ++cleared;
        std::cout << view.name << ": " << cleared << " pixels show the cleared colour\n";
        EXPECT_EQ(camera.seesOverWalls(), view.seesOverWalls) << view.name;
        EXPECT_EQ(cleared > 0, view.seesOverWalls) << view.name;
        EXPECT_EQ(floorHiddenByTable(camera.getEye(), START_NEAR).has_value(), view.floorPartlyHidden) << view.name;
    }
}

} // namespace

namespace {
// The columns of the picture in which no pixel near where a line of the cloth projects is chalk,
// walking the line between two points of the cloth in steps of a millimetre.
int columnsWithoutChalk(const Vector& from, const Vector& to, int& columnsCrossed) {
    std::vector<unsigned char> pixels(GL_TEST_WINDOW_WIDTH * GL_TEST_WINDOW_HEIGHT * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const auto chalkNear = [&pixels](int x, int yFromBottom) {
        for (int y = yFromBottom - 2; y <= yFromBottom + 2; ++y) {
            if (y < 0 || y >= GL_TEST_WINDOW_HEIGHT)
                continue;
            const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * GL_TEST_WINDOW_WIDTH + x) * 3];
            if (surfaceOf(Rgb{p[0], p[1], p[2]}) == Surface::CHALK)
                return true;
        }
        return false;
    };
    std::vector<int> seen(GL_TEST_WINDOW_WIDTH, -1); // per column: -1 not crossed, 0 no chalk, 1 chalk
    const int steps = static_cast<int>((to - from).magnitude() * 1000);
    for (int i = 0; i <= steps; ++i) {
        const WindowPoint p = projectToWindow(from + (to - from) * (static_cast<real>(i) / steps));
        const int x = static_cast<int>(p.x);
        if (x < 0 || x >= GL_TEST_WINDOW_WIDTH || p.yFromBottom < 0 || p.yFromBottom >= GL_TEST_WINDOW_HEIGHT)
            continue;
        seen[x] = std::max(seen[x], chalkNear(x, static_cast<int>(p.yFromBottom)) ? 1 : 0);
    }
    columnsCrossed = static_cast<int>(std::count_if(seen.begin(), seen.end(), [](int s) { return s >= 0; }));
    return static_cast<int>(std::count(seen.begin(), seen.end(), 0));
}
} // namespace

// Seen low from beyond the far end of the table, the baulk line and the D are less than a pixel wide,
// yet they stay whole lines: every column of the picture they cross shows their chalk. No balls stand
// in the way.
TEST_F(SceneRenderTest, TheBaulkLineAndTheDStayWholeFromTheFarEnd) {
    Table table(Vector(0, 0, 0));
    Scene scene;
    scene.add(&table);
    camera.set(Vector(0, 0.45f, static_cast<real>(TABLELENGTH / 2 + 0.6)), onCloth(0, BAULK), Vector(0, 1, 0));
    drawFrame(scene);
    const real margin = 0.02f; // clear of the cushions' faces
    int crossed = 0;
    const int gaps = columnsWithoutChalk(onCloth(-TABLEWIDTH / 2 + margin, BAULK), onCloth(TABLEWIDTH / 2 - margin, BAULK),
                                         crossed);
    std::cout << "baulk line: " << gaps << " of " << crossed << " columns without chalk\n";
    EXPECT_GT(crossed, 200);
    EXPECT_EQ(gaps, 0);
    // The D's far half, its curve towards the baulk cushion, in ten pieces.
    int dGaps = 0, dCrossed = 0;
    for (int piece = 0; piece < 10; ++piece) {
        const auto onD = [](double angle) {
            return onCloth(BROWNSPOT.first + DRADIUS * std::cos(angle), BAULK - DRADIUS * std::sin(angle));
        };
        const double a0 = PI * (0.05 + 0.09 * piece), a1 = PI * (0.05 + 0.09 * (piece + 1));
        int c = 0;
        dGaps += columnsWithoutChalk(onD(a0), onD(a1), c);
        dCrossed += c;
    }
    std::cout << "the D: " << dGaps << " of " << dCrossed << " columns without chalk\n";
    EXPECT_EQ(dGaps, 0);
}

// Where the walls meet each other and the floor, and where the table's surfaces meet, no pixel is
// left that none covers: such a pixel keeps whatever the buffer held, the frame before where the
// colour is not cleared. The room alone (the whole floor), then the room with the table, round a
// fifth of a turn of the camera in the pause orbit's steps of a frame (at 60 frames a second, 6
// degrees a second, a little more here), over a colour that none of their surfaces has.
TEST_F(SceneRenderTest, TheRoomsAndTheTablesSurfacesLeaveNoPixelBetweenThem) {
    const int poses = 900;
    const real degreesAPose = 0.222f;
    Table table(Vector(0, 0, 0));
    Scene room, roomAndTable;
    roomAndTable.add(&table);
    for (Scene* scene : {&room, &roomAndTable}) {
        const char* what = scene == &room ? "the room alone" : "the room and the table";
        camera.setStartView();
        int uncovered = 0, posesWithGaps = 0;
        for (int pose = 0; pose < poses; ++pose) {
            camera.rotate(degreesAPose);
            glClearColor(1, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            PlayPicture::drawPlayFrame(*scene);
            const std::vector<unsigned char> pixels = frameBuffer();
            int gaps = 0;
            for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
                if (pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 255)
                    ++gaps;
            uncovered += gaps;
            posesWithGaps += gaps > 0 ? 1 : 0;
        }
        EXPECT_EQ(uncovered, 0) << what << ": in " << posesWithGaps << " of " << poses << " poses";
    }
}

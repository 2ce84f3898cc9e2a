/*
 * Runs the compiled display lists in a live GL context and checks when they exist, what they draw
 * and what state they leave. The tests of existence and drawing each open a window of their own,
 * because they need a context with no lists, and then make the shared window current again. The
 * state tests run a table of cases in the current context, loading the lists once and setting
 * lighting and colour before each call.
 */
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <array>
#include <iostream>
#include <optional>
#include <string>

#include "Render/Camera.h"
#include "Render/GraphicDefinitions.h"
#include "UI/WindowPicture.h"
#include "support/GlTestSupport.h"

namespace {

// A list missing from this array is not covered by the fresh-context tests.
const Graphic ALL_LISTS[] = {BRELLIX_BALL,        BRELLIX_BALL_SHADOW, BRELLIX_TABLE,
                             BRELLIX_TABLE_FRAME, BRELLIX_FLOOR,       BRELLIX_WALL,
                             BRELLIX_BALL_MEDIUM, BRELLIX_BALL_COARSE, BRELLIX_BALL_COARSEST,
                             BRELLIX_POCKET_LININGS};

// GLUT requires a display callback for a window; the tests draw directly instead.
void displayNothing() {}

// Display lists belong to a GL context: a window of its own gives these tests a context in which no
// list has been compiled yet, whatever ran before in the shared one.
class FreshContextTest : public ::testing::Test {
protected:
    // The current window is noted first, because glutCreateWindow makes the new one current.
    void SetUp() override {
        sharedWindow = glutGetWindow();
        glutInitWindowSize(GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
        freshWindow = glutCreateWindow("BRELLIX FRESH CONTEXT");
        glutDisplayFunc(displayNothing);
        glViewport(0, 0, GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
    }
    // Destroying the current window leaves GLUT with none, so the shared one must be selected
    // afterwards for the tests that follow.
    void TearDown() override {
        glutDestroyWindow(freshWindow);
        glutSetWindow(sharedWindow);
    }

    int sharedWindow = 0;
    int freshWindow = 0;
};

TEST_F(FreshContextTest, EveryListExistsOnlyOnceLoaded) {
    // The ids serve directly as GL list names, so they can be queried before anything is compiled.
    for (const Graphic id : ALL_LISTS)
        EXPECT_FALSE(glIsList(id)) << "list " << id << " before loading";
    loadGraphicDefinitions();
    for (const Graphic id : ALL_LISTS)
        EXPECT_TRUE(glIsList(id)) << "list " << id << " after loading";
}

// Black stands for nothing drawn, which holds only over a black clear and with a light drawing
// colour.
bool centreIsBlack() {
    const Rgb centre = readBackPixel(GL_TEST_WINDOW_WIDTH / 2, GL_TEST_WINDOW_HEIGHT / 2);
    std::cout << "centre pixel " << centre.r << "," << centre.g << "," << centre.b << '\n';
    return centre.r == 0 && centre.g == 0 && centre.b == 0;
}

// The floor list lies in the plane y = 0, right under the point the start-up camera looks at.
TEST_F(FreshContextTest, CallingAListBeforeLoadingDrawsNothing) {
    WindowPicture::initOpenGLState();
    glDisable(GL_TEXTURE_2D);
    Camera camera;
    camera.setStartView();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    // GL ignores a call to a list that does not exist, so the buffer keeps its cleared colour.
    for (const Graphic id : ALL_LISTS)
        glCallList(id);
    EXPECT_TRUE(centreIsBlack());

    loadGraphicDefinitions();
    // Unlit, the floor takes the current colour rather than a shaded one. No second clear is
    // needed, as the centre was just found black.
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    glCallList(BRELLIX_FLOOR);
    EXPECT_FALSE(centreIsBlack()) << "the same call draws once the lists exist";
}

// What executing a list leaves behind: the next routine of the frame finds this state.
struct ListStateCase {
    const char* name;
    Graphic list;
    bool lightingBefore;
    std::optional<bool> lightingAfter;               // empty: left as it was
    std::optional<std::array<float, 3>> colourAfter; // empty: left as it was
};

class ListStateTest : public ::testing::TestWithParam<ListStateCase> {
protected:
    // Runs once before the first case; the compiled lists stay in the context for all of them.
    static void SetUpTestSuite() { loadGraphicDefinitions(); }
};

TEST_P(ListStateTest, ListLeavesTheLightingAndColourTheNextDrawingFinds) {
    const ListStateCase c = GetParam();
    // Three different values, unlike either expected colour below, so a changed or swapped channel
    // shows.
    const std::array<float, 3> before = {0.2f, 0.4f, 0.6f};
    if (c.lightingBefore)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
    glColor3f(before[0], before[1], before[2]);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glCallList(c.list);

    // An empty expectation falls back to the starting value: lit before and empty after expects
    // lit, while lit before and false after expects unlit.
    EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, c.lightingAfter.value_or(c.lightingBefore));
    // GL_CURRENT_COLOR writes four floats, so the array needs room for alpha although only three
    // are compared.
    std::array<float, 4> colour{};
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    const std::array<float, 3> expected = c.colourAfter.value_or(before);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(colour[i], expected[i], 1e-6f) << "colour channel " << i;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

const std::array<float, 3> WHITE_COLOUR = {1, 1, 1};
const std::array<float, 3> SHADOW_COLOUR = {0.05f, 0.05f, 0.05f};

// Starting both lit and unlit tells a list that leaves lighting alone from one that sets it: the
// ball ends as it began, the cloth ends unlit both times. Case names become test names, so they
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListStateTest,
    ::testing::Values(
        ListStateCase{"BallKeepsLightingOn", BRELLIX_BALL, true, std::nullopt, std::nullopt},
        ListStateCase{"BallKeepsLightingOff", BRELLIX_BALL, false, std::nullopt, std::nullopt},
        ListStateCase{"ShadowTurnsLightingOffAndGoesDark", BRELLIX_BALL_SHADOW, true, false, SHADOW_COLOUR},
        ListStateCase{"ShadowOnUnlitFrameStaysUnlitAndDark", BRELLIX_BALL_SHADOW, false, false,
                      SHADOW_COLOUR},
        ListStateCase{"ClothEndsUnlitAndWhite", BRELLIX_TABLE, true, false, WHITE_COLOUR},
        ListStateCase{"ClothOnUnlitFrameEndsUnlitAndWhite", BRELLIX_TABLE, false, false, WHITE_COLOUR},
        ListStateCase{"FrameChangesNoState", BRELLIX_TABLE_FRAME, false, std::nullopt, std::nullopt},
        ListStateCase{"PocketLiningsChangeNoState", BRELLIX_POCKET_LININGS, false, std::nullopt, std::nullopt},
        ListStateCase{"PocketLiningsKeepLightingOn", BRELLIX_POCKET_LININGS, true, std::nullopt, std::nullopt},
        ListStateCase{"FloorChangesNoState", BRELLIX_FLOOR, true, std::nullopt, std::nullopt},
        ListStateCase{"WallChangesNoState", BRELLIX_WALL, false, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "Common/Constants.h"
#include "Render/Camera.h"
#include "Engine/Engine.h"
#include "Render/GraphicDefinitions.h"
#include "Model/Ball.h"
#include "support/GlTestSupport.h"

namespace {

const double VIEW_ANGLE = 50; // degrees, vertical, as the game's camera

// Which pixels the drawing since the last clear covered, from the depth buffer: row-major from the
// bottom row, as OpenGL reads it.
class Coverage {
public:
    Coverage() : depth(GL_TEST_WINDOW_WIDTH * GL_TEST_WINDOW_HEIGHT) {
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT, GL_DEPTH_COMPONENT, GL_FLOAT,
                     depth.data());
    }
    bool covered(int x, int y) const {
        if (x < 0 || y < 0 || x >= GL_TEST_WINDOW_WIDTH || y >= GL_TEST_WINDOW_HEIGHT)
            return false;
        return depth[static_cast<std::size_t>(y) * GL_TEST_WINDOW_WIDTH + x] < 1.0f;
    }
    // Whether a pixel within one of (x, y), itself included, is covered differently from (x, y):
    // the pixel lies on the outline, give or take a pixel.
    bool nearOutline(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (covered(x + dx, y + dy) != covered(x, y))
                    return true;
        return false;
    }
    int count() const {
        return static_cast<int>(std::count_if(depth.begin(), depth.end(), [](float d) { return d < 1.0f; }));
    }

private:
    std::vector<float> depth;
};

class BallDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadGraphicDefinitions(); }

    void SetUp() override {
        Engine::initOpenGLState();
        glDisable(GL_TEXTURE_2D);
        camera.setShape(static_cast<real>(VIEW_ANGLE), 4.0f / 3.0f, 0.1f, 30);
    }

    static void clear() {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    Camera camera;
};

// The camera looks at the ball's centre from this far away, along the table as the player aims or
// straight down.
struct OutlineCase {
    const char* name;
    double distance; // metres from the eye to the ball's centre
    bool fromAbove;
};

class BallOutlineTest : public BallDrawingTest, public ::testing::WithParamInterface<OutlineCase> {};

// Seen from in front, a sphere's outline is a circle of radius f R / sqrt(d^2 - R^2) pixels, f the
// pixels per unit of the view's tangent. Every pixel whose centre lies more than a pixel inside it
// is the ball's, every pixel more than a pixel outside it is not.
TEST_P(BallOutlineTest, OutlineIsACircleWithinAPixel) {
    const OutlineCase c = GetParam();
    const Vector centre(0.3f, 0, -0.4f);
    const double elevation = c.fromAbove ? PI / 2 : std::atan2(1.0, 2.0); // the start-up view's slope
    const Vector towardsEye(0, static_cast<real>(std::sin(elevation)),
                            static_cast<real>(-std::cos(elevation)));
    camera.set(centre + towardsEye * static_cast<real>(c.distance), centre,
               c.fromAbove ? Vector(0, 0, 1) : Vector(0, 1, 0));
    clear();
    Ball ball(RED, centre);
    ball.draw();

    const double focal = GL_TEST_WINDOW_HEIGHT / 2.0 / std::tan(VIEW_ANGLE / 2 * PI / 180);
    const double radius = focal * BALLRADIUS / std::sqrt(c.distance * c.distance - BALLRADIUS * BALLRADIUS);
    const WindowPoint middle = projectToWindow(centre);
    const Coverage coverage;
    int wrong = 0;
    const int reach = static_cast<int>(radius) + 3;
    for (int y = static_cast<int>(middle.yFromBottom) - reach;
         y <= static_cast<int>(middle.yFromBottom) + reach; ++y) {
        for (int x = static_cast<int>(middle.x) - reach; x <= static_cast<int>(middle.x) + reach; ++x) {
            const double fromCentre = std::hypot(x + 0.5 - middle.x, y + 0.5 - middle.yFromBottom);
            if ((fromCentre < radius - 1 && !coverage.covered(x, y)) ||
                (fromCentre > radius + 1 && coverage.covered(x, y)))
                ++wrong;
        }
    }
    std::cout << c.name << ": outline radius " << radius << " px, " << coverage.count() << " pixels covered, "
              << wrong << " more than a pixel off the circle\n";
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(coverage.count(), 0.8 * PI * radius * radius) << "the ball is drawn";
}

INSTANTIATE_TEST_SUITE_P(Distances, BallOutlineTest,
                         ::testing::Values(OutlineCase{"NearAlongTheTable", 0.35, false},
                                           OutlineCase{"MiddleAlongTheTable", 1.2, false},
                                           OutlineCase{"FarAlongTheTable", 3.5, false},
                                           OutlineCase{"NearFromAbove", 0.35, true},
                                           OutlineCase{"MiddleFromAbove", 1.2, true},
                                           OutlineCase{"FarFromAbove", 3.5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The triangles a drawing hands to the rasteriser, counted in feedback mode.
template <typename Drawing> int trianglesDrawn(Drawing draw) {
    std::vector<GLfloat> feedback(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_3D, feedback.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    int triangles = 0;
    for (GLint i = 0; i < used;) {
        const GLint token = static_cast<GLint>(feedback[static_cast<std::size_t>(i)]);
        if (token != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        const GLint vertices = static_cast<GLint>(feedback[static_cast<std::size_t>(i) + 1]);
        triangles += vertices - 2;
        i += 2 + 3 * vertices;
    }
    return triangles;
}

// Balls a few pixels wide take a fraction of the triangles of one close up, which keeps the finest
// sphere, today's 20 by 20.
TEST_F(BallDrawingTest, SmallerOnScreenMeansFewerTriangles) {
    const Vector centre(0, 0, 0);
    std::vector<int> triangles;
    int finest = 0;
    for (const double distance : {0.35, 1.2, 3.5}) {
        camera.set(centre + Vector(0, 0.5f, -1).normalize() * static_cast<real>(distance), centre,
                   Vector(0, 1, 0));
        Ball ball(WHITE, centre);
        triangles.push_back(trianglesDrawn([&ball] { ball.draw(); }));
        finest = trianglesDrawn([] { glCallList(BRELLIX_BALL); });
        std::cout << "at " << distance << " m: " << triangles.back() << " triangles\n";
    }
    EXPECT_EQ(triangles[0], finest) << "the close ball is drawn at the finest detail";
    EXPECT_LT(triangles[1], triangles[0]);
    EXPECT_LT(triangles[2] * 4, triangles[0]);
}

// The shadow as it was drawn before the flat disc: the 20 by 20 sphere squashed onto the plane of
// the ball's lowest point by the light's projection, just above the ball's centre.
void drawSquashedSphereShadow(const Vector& ball, const Vector& light) {
    const real lx = light.getX(), ly = light.getY(), lz = light.getZ();
    const real d = -ly;
    const real c = static_cast<real>(-(ball.getY() - BALLRADIUS) - d);
    const GLfloat projection[16] = {
        c, 0, 0, 0, -lx, c - ly, -lz, -1, 0, 0, c, 0, -lx * c - lx * d, -ly * c - ly * d, -lz * c - lz * d,
        -d};
    glPushMatrix();
    glTranslated(ball.getX(), ball.getY() + 0.001, ball.getZ());
    glMultMatrixf(projection);
    glDisable(GL_LIGHTING);
    glutSolidSphere(BALLRADIUS, 20, 20);
    glPopMatrix();
}

struct ShadowCase {
    const char* name;
    Vector light; // relative to the point just above the ball's centre, as the scene passes it
    Vector eye;   // relative to the ball's centre
    Vector up;
};

class ShadowOutlineTest : public BallDrawingTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowOutlineTest, DiscCoversTheSquashedSpheresPixelsWithinAPixelOfItsOutline) {
    const ShadowCase c = GetParam();
    const Vector centre(0.5f, 0, -1);
    camera.set(centre + c.eye, centre, c.up);
    clear();
    drawSquashedSphereShadow(centre, c.light);
    const Coverage sphere;
    clear();
    Ball ball(BLUE, centre);
    Vector light = c.light;
    ball.drawShadow(light);
    const Coverage disc;

    int differing = 0, farFromOutline = 0;
    for (int y = 0; y < GL_TEST_WINDOW_HEIGHT; ++y) {
        for (int x = 0; x < GL_TEST_WINDOW_WIDTH; ++x) {
            if (sphere.covered(x, y) == disc.covered(x, y))
                continue;
            ++differing;
            if (!sphere.nearOutline(x, y))
                ++farFromOutline;
        }
    }
    std::cout << c.name << ": squashed sphere " << sphere.count() << " pixels, disc " << disc.count() << ", "
              << differing << " differ, " << farFromOutline << " of them off the outline\n";
    EXPECT_GT(sphere.count(), 200) << "the shadow is in view";
    EXPECT_EQ(farFromOutline, 0);
}

INSTANTIATE_TEST_SUITE_P(LightsAndViews, ShadowOutlineTest,
                         ::testing::Values(ShadowCase{"LightAboveSeenFromAbove", Vector(0, 1, 0),
                                                      Vector(0, 0.4f, 0), Vector(0, 0, 1)},
                                           ShadowCase{"LightAsideSeenFromAbove", Vector(0.6f, 1, 0.4f),
                                                      Vector(0, 0.6f, 0), Vector(0, 0, 1)},
                                           ShadowCase{"LightAboveSeenAlongTheTable", Vector(0, 1, 0),
                                                      Vector(0, 0.2f, -0.4f), Vector(0, 1, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

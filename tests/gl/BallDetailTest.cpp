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
#include "Model/Ball.h"
#include "Render/Camera.h"
#include "Render/GraphicDefinitions.h"
#include "UI/WindowPicture.h"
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
        WindowPicture::initOpenGLState();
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
    std::vector<int> finest; // the finest sphere in the same view
    for (const double distance : {0.35, 1.2, 3.5}) {
        camera.set(centre + Vector(0, 0.5f, -1).normalize() * static_cast<real>(distance), centre,
                   Vector(0, 1, 0));
        Ball ball(WHITE, centre);
        triangles.push_back(trianglesDrawn([&ball] { ball.draw(); }));
        finest.push_back(trianglesDrawn([] {
            glEnable(GL_CULL_FACE); // as the ball draws: only the half that faces the eye
            glCallList(BRELLIX_BALL);
            glDisable(GL_CULL_FACE);
        }));
        std::cout << "at " << distance << " m: " << triangles.back() << " triangles\n";
    }
    EXPECT_EQ(triangles[0], finest[0]) << "the close ball is drawn at the finest detail";
    EXPECT_LT(triangles[1], triangles[0]);
    EXPECT_LT(triangles[2] * 4, triangles[0]);
}

// How long the covered pixels' patch is against how wide, from their second moments: the square
// root of the ratio of the covariance's two eigenvalues (1 for a disc, b / a for an ellipse).
double outlineAspect(const Coverage& coverage) {
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int y = 0; y < GL_TEST_WINDOW_HEIGHT; ++y)
        for (int x = 0; x < GL_TEST_WINDOW_WIDTH; ++x)
            if (coverage.covered(x, y)) {
                n += 1;
                sx += x;
                sy += y;
                sxx += static_cast<double>(x) * x;
                syy += static_cast<double>(y) * y;
                sxy += static_cast<double>(x) * y;
            }
    const double vx = sxx / n - (sx / n) * (sx / n), vy = syy / n - (sy / n) * (sy / n);
    const double cxy = sxy / n - (sx / n) * (sy / n);
    const double mean = (vx + vy) / 2, spread = std::sqrt((vx - vy) * (vx - vy) / 4 + cxy * cxy);
    return std::sqrt((mean + spread) / (mean - spread));
}

// A near ball at the edge of a perspective picture, or in its corner, is stretched into an ellipse,
// the longer the wider the view: by 1 / cos a, a its angle off the view's axis (a fifth at the
// start's 50 degrees, a half at the widest the options allow). It is drawn round at every field of
// view the options offer, within a few hundredths (the pixels' own steps).
TEST_F(BallDrawingTest, ANearBallAtThePicturesEdgeIsDrawnRound) {
    struct Place {
        const char* where;
        double across; // of the half width to the picture's edge
        double up;     // of the half height
    };
    const Place places[] = {{"right edge", 0.82, 0}, {"top left corner", -0.72, 0.72}, {"middle", 0, 0}};
    const double aspect = 4.0 / 3.0;
    for (const int degrees : {30, 50, 80}) {
        camera.setShape(static_cast<real>(degrees), static_cast<real>(aspect), 0.05f, 30);
        camera.set(Vector(0, 0, 0), Vector(0, 0, -1), Vector(0, 1, 0));
        const double halfTan = std::tan(degrees / 2.0 * PI / 180);
        for (const Place& place : places) {
            // Near: 40 pixels to the outline's narrow half, wholly inside the picture.
            const double focal = GL_TEST_WINDOW_HEIGHT / 2.0 / halfTan;
            const double distance = focal * BALLRADIUS / 40; // metres from the eye along the line of sight
            const Vector towards =
                Vector(static_cast<real>(place.across * halfTan * aspect), static_cast<real>(place.up * halfTan), -1)
                    .unit();
            clear();
            Ball ball(RED, towards * static_cast<real>(distance));
            ball.draw();
            const double measured = outlineAspect(Coverage());
            const double stretched = 1 / -towards.getZ();
            std::cout << degrees << " degrees, " << place.where << ": " << std::acos(-towards.getZ()) * 180 / PI
                      << " degrees off the axis, a perspective picture stretches it " << stretched
                      << ", drawn with the aspect " << measured << '\n';
            EXPECT_LT(measured, 1.03) << degrees << " degrees, " << place.where;
        }
    }
}

// Whether the lamp lights the point of the cloth: the segment from it to the lamp misses the ball.
bool lampSees(const Vector& point, const Vector& lamp, const Vector& ball) {
    const Vector along = lamp - point;
    const double t = std::clamp(static_cast<double>((ball - point) * along) / (along * along), 0.0, 1.0);
    const Vector nearest = point + along * static_cast<real>(t);
    return (nearest - ball).magnitude() >= BALLRADIUS;
}

// The point of the plane at height planeY seen through the middle of window pixel (x, y from the
// bottom), under the current matrices.
Vector planePointAt(int x, int y, double planeY) {
    std::array<double, 16> modelview{}, projection{};
    std::array<int, 4> viewport{};
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview.data());
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    std::array<double, 3> nearPoint{}, farPoint{};
    gluUnProject(x + 0.5, y + 0.5, 0, modelview.data(), projection.data(), viewport.data(), &nearPoint[0],
                 &nearPoint[1], &nearPoint[2]);
    gluUnProject(x + 0.5, y + 0.5, 1, modelview.data(), projection.data(), viewport.data(), &farPoint[0],
                 &farPoint[1], &farPoint[2]);
    const double t = (planeY - nearPoint[1]) / (farPoint[1] - nearPoint[1]);
    return Vector(static_cast<real>(nearPoint[0] + (farPoint[0] - nearPoint[0]) * t), static_cast<real>(planeY),
                  static_cast<real>(nearPoint[2] + (farPoint[2] - nearPoint[2]) * t));
}

int brightnessAt(int x, int y) {
    unsigned char rgb[3] = {0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return std::max({rgb[0], rgb[1], rgb[2]});
}

struct ShadowCase {
    const char* name;
    Vector ball;
    Vector lamp; // in the world
    Vector eye;  // relative to the ball's centre
    Vector up;
};

class ShadowOutlineTest : public BallDrawingTest, public ::testing::WithParamInterface<ShadowCase> {};

// The shadow darkens exactly the cloth the lamp does not see, give or take a pixel at the outline:
// no wider than the ball's true shadow, and no narrower. It is darkest under the ball and fades
// towards the edge.
TEST_P(ShadowOutlineTest, ShadowCoversTheLampsTrueShadowWithinAPixelDarkestUnderTheBall) {
    const ShadowCase c = GetParam();
    camera.set(c.ball + c.eye, c.ball, c.up);
    clear();
    Ball ball(BLUE, c.ball);
    Vector lamp = c.lamp;
    ball.drawShadow(lamp);
    const double planeY = -BALLRADIUS + 0.001;

    std::vector<char> dark(GL_TEST_WINDOW_WIDTH * GL_TEST_WINDOW_HEIGHT);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<unsigned char> rgb(dark.size() * 3);
    glReadPixels(0, 0, GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    for (std::size_t i = 0; i < dark.size(); ++i)
        dark[i] = rgb[3 * i] < 255 || rgb[3 * i + 1] < 255 || rgb[3 * i + 2] < 255;
    const auto shadowed = [&](int x, int y) { return !lampSees(planePointAt(x, y, planeY), c.lamp, c.ball); };

    int inShadow = 0, wrong = 0;
    for (int y = 1; y + 1 < GL_TEST_WINDOW_HEIGHT; ++y)
        for (int x = 1; x + 1 < GL_TEST_WINDOW_WIDTH; ++x) {
            const bool truth = shadowed(x, y);
            inShadow += truth ? 1 : 0;
            if (truth == (dark[static_cast<std::size_t>(y) * GL_TEST_WINDOW_WIDTH + x] != 0))
                continue;
            bool nearOutline = false;
            for (int dy = -1; dy <= 1 && !nearOutline; ++dy)
                for (int dx = -1; dx <= 1 && !nearOutline; ++dx)
                    nearOutline = shadowed(x + dx, y + dy) != truth;
            wrong += nearOutline ? 0 : 1;
        }
    const WindowPoint under = projectToWindow(Vector(c.ball.getX(), static_cast<real>(planeY), c.ball.getZ()));
    const int underX = static_cast<int>(under.x), underY = static_cast<int>(under.yFromBottom);
    int darkest = 255;
    for (std::size_t i = 0; i < dark.size(); ++i)
        darkest = std::min<int>(darkest, std::max({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]}));
    // Out from under the ball along the shadow's long way, to just inside its outline.
    const Vector away = Vector(c.ball.getX() - c.lamp.getX(), 0, c.ball.getZ() - c.lamp.getZ());
    const Vector out = away.magnitude() > 1e-3f ? away.unit() : Vector(1, 0, 0);
    std::vector<int> along;
    for (const real fraction : {0.0f, 0.6f, 0.9f}) {
        real reach = 0;
        while (!lampSees(Vector(c.ball.getX(), static_cast<real>(planeY), c.ball.getZ()) + out * reach, c.lamp, c.ball))
            reach += 0.0001f;
        const WindowPoint p = projectToWindow(Vector(c.ball.getX(), static_cast<real>(planeY), c.ball.getZ()) +
                                              out * (reach * fraction));
        along.push_back(brightnessAt(static_cast<int>(p.x), static_cast<int>(p.yFromBottom)));
    }
    std::cout << c.name << ": " << inShadow << " pixels in the lamp's shadow, " << wrong
              << " drawn otherwise off its outline; under the ball " << brightnessAt(underX, underY) << " (darkest "
              << darkest << "), then " << along[1] << " and " << along[2] << " towards the edge\n";
    EXPECT_GT(inShadow, 200) << "the shadow is in view";
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(brightnessAt(underX, underY), darkest + 2) << "darkest under the ball";
    EXPECT_LT(along[0], along[1]);
    EXPECT_LT(along[1], along[2]) << "soft towards the edge";
}

const Vector LAMP = lampPosition();

INSTANTIATE_TEST_SUITE_P(
    LampsAndViews, ShadowOutlineTest,
    ::testing::Values(ShadowCase{"UnderTheLampSeenFromAbove", Vector(0.1f, 0, 0.2f), LAMP, Vector(0, 0.3f, 0),
                                 Vector(0, 0, 1)},
                      ShadowCase{"InACornerSeenFromAbove", Vector(0.8f, 0, 1.7f), LAMP, Vector(0, 0.3f, 0),
                                 Vector(0, 0, 1)},
                      ShadowCase{"LowLampAsideSeenFromAbove", Vector(0.5f, 0, -1), Vector(1.1f, 1, -0.6f),
                                 Vector(0, 0.4f, 0), Vector(0, 0, 1)},
                      ShadowCase{"InACornerSeenAlongTheTable", Vector(-0.8f, 0, -1.7f), LAMP,
                                 Vector(0, 0.2f, -0.3f), Vector(0, 1, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

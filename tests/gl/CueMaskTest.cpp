#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "Common/Constants.h"
#include "Game/Shot.h"
#include "Model/Cue.h"
#include "Model/Table.h"
#include "Render/GraphicDefinitions.h"
#include "UI/WindowPicture.h"
#include "support/GlTestSupport.h"

// The cue as drawn never runs through a ball or into the table (rail, cushions, cloth): seen straight
// down, every pixel where the drawn cue lies must have it wholly above the table's drawn surface, and
// the stretch of depth it covers there must not meet the stretch a ball covers. Depth is read in an
// orthographic view, so it measures height directly. A table of layouts: balls near the cue ball,
// the rail behind it, a raised cue.

namespace {

const int W = GL_TEST_WINDOW_WIDTH;
const int H = GL_TEST_WINDOW_HEIGHT;
const double EYE_HEIGHT = 1.0;  // metres above the balls' centres
const double DEPTH_NEAR = 0.5;  // metres below the eye
const double DEPTH_FAR = 1.2;   // reaches below the cloth and the rail
// Nothing of the table stands higher than the rail's top, metres above the balls' centres. Seen
// from straight above, the table's upright faces are edge on, and the odd pixel of one can take a
// depth from far beyond it.
const double RAIL_TOP_Y = -BALLRADIUS + CUSHIONHEIGHT;
// Overlaps smaller than this are the polygons' own facets, metres.
const double TOLERANCE = 0.0005;

struct Layout {
    std::string what;
    Vector cueBall;
    Vector direction; // of the shot, horizontal
    std::vector<Vector> others;
    real elevation; // degrees
    Vector tip;     // ball radii across and up
};

// Heights (metres above the balls' centres) per pixel of the view from above.
using HeightMap = std::vector<double>;
const double NOTHING_ABOVE = -1e9;
const double NOTHING_BELOW = 1e9;

class CueMaskTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadGraphicDefinitions(); }
    void SetUp() override { WindowPicture::initOpenGLState(); }

    // Straight down on the cue, its length along the picture's width.
    void lookDownOn(const Cue& cue) {
        const Vector tip = cue.tipEnd(), butt = cue.buttEnd();
        const Vector middle = (tip + butt) * 0.5f;
        const Vector along = Vector(tip.getX() - butt.getX(), 0, tip.getZ() - butt.getZ()).unit();
        const double halfWidth = 0.5 * std::hypot(tip.getX() - butt.getX(), tip.getZ() - butt.getZ()) + 0.1;
        metresPerPixel = 2 * halfWidth / W;
        const Vector up = along % Vector(0, 1, 0); // square to the cue, so the cue runs across
        const Vector eye(middle.getX(), static_cast<real>(EYE_HEIGHT), middle.getZ());
        lookOrthographic(eye, Vector(middle.getX(), 0, middle.getZ()), up, halfWidth, halfWidth * H / W,
                         DEPTH_NEAR, DEPTH_FAR);
    }

    // Draws with the depth test keeping the highest surface (or, from below, the lowest) and reads
    // the heights; pixels nothing covered keep the cleared value.
    template <typename Draw> HeightMap heights(bool highest, Draw draw) {
        glClearDepth(highest ? 1.0 : 0.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDepthFunc(highest ? GL_LESS : GL_GREATER);
        glDisable(GL_CULL_FACE);
        draw();
        glDisable(GL_CULL_FACE);
        glFinish();
        std::vector<float> depth(static_cast<std::size_t>(W * H));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, W, H, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        glDepthFunc(GL_LESS);
        glClearDepth(1.0);
        HeightMap map(depth.size());
        for (std::size_t i = 0; i < depth.size(); ++i) {
            const bool covered = highest ? depth[i] < 1.0f : depth[i] > 0.0f;
            map[i] = !covered ? (highest ? NOTHING_ABOVE : NOTHING_BELOW)
                              : EYE_HEIGHT - (DEPTH_NEAR + depth[i] * (DEPTH_FAR - DEPTH_NEAR));
        }
        return map;
    }

    static void drawBalls(const std::vector<Vector>& balls) {
        GLUquadric* sphere = gluNewQuadric();
        for (const Vector& ball : balls) {
            glPushMatrix();
            glTranslated(ball.getX(), ball.getY(), ball.getZ());
            gluSphere(sphere, BALLRADIUS, 48, 48);
            glPopMatrix();
        }
        gluDeleteQuadric(sphere);
    }

    double metresPerPixel = 0;
};

// A pixel of the cue whose four neighbours are the cue's too: at the outline, where the cylinder's
// sides are seen edge on, a pixel can take a depth from beyond its triangle.
bool insideTheCue(const HeightMap& cueTop, std::size_t i) {
    const std::size_t x = i % W, y = i / W;
    if (x == 0 || y == 0 || x + 1 == static_cast<std::size_t>(W) || y + 1 == static_cast<std::size_t>(H))
        return false;
    for (const std::size_t at : {i, i - 1, i + 1, i - W, i + W})
        if (cueTop[at] == NOTHING_ABOVE)
            return false;
    return true;
}

struct Overlaps {
    int withBalls = 0;
    int withTable = 0;
    int cuePixels = 0;
    double deepest = 0; // metres
};

TEST_F(CueMaskTest, TheDrawnCueNeverOverlapsABallOrTheTable) {
    const double halfWidth = TABLEWIDTH / 2, halfLength = TABLELENGTH / 2;
    const real r = static_cast<real>(BALLRADIUS);
    const real sideLine = static_cast<real>(halfWidth), endLine = static_cast<real>(halfLength);
    const std::vector<Layout> layouts = {
        {"the open table", Vector(0, 0, -1), Vector(0, 0, 1), {Vector(0, 0, 1)}, 0, Vector()},
        {"a ball 3 cm behind", Vector(0, 0, 0), Vector(0, 0, 1), {Vector(0, 0, -2 * r - 0.03f)}, 0, Vector()},
        {"a ball 10 cm behind, a little to the side", Vector(0, 0, 0), Vector(0, 0, 1), {Vector(0.01f, 0, -0.1f)},
         0, Vector()},
        {"a ball touching it from behind", Vector(0.2f, 0, 0.3f), Vector(1, 0, 1).unit(),
         {Vector(0.2f, 0, 0.3f) - Vector(1, 0, 1).unit() * (2 * r)}, 0, Vector()},
        {"two balls behind, side spin", Vector(-0.3f, 0, 0.6f), Vector(0, 0, -1),
         {Vector(-0.3f, 0, 0.69f), Vector(-0.25f, 0, 0.8f)}, 0, Vector(0.4f, 0, 0)},
        {"in the pack, reds all round", Vector(0, 0, 1.1f), Vector(0, 0, 1),
         {Vector(2 * r, 0, 1.1f), Vector(-2 * r, 0, 1.1f), Vector(r, 0, 1.1f - 1.8f * r),
          Vector(-r, 0, 1.1f - 1.8f * r), Vector(0, 0, 1.1f + 2 * r)},
         0, Vector()},
        {"a ball's width off the side cushion, played across", Vector(sideLine - 3 * r, 0, 0.5f), Vector(-1, 0, 0),
         {}, 0, Vector()},
        {"a ball's width off the end cushion, with screw", Vector(0.3f, 0, -endLine + 3 * r), Vector(0, 0, 1), {},
         0, Vector(0, -0.5f, 0)},
        {"in the corner, played out along the diagonal", Vector(sideLine - 2 * r, 0, endLine - 2 * r),
         Vector(-1, 0, -1).unit(), {}, 0, Vector()},
        {"against the side cushion, played straight out", Vector(sideLine - r, 0, -0.4f), Vector(-1, 0, 0), {}, 0,
         Vector()},
        {"against the end cushion, played along it", Vector(-0.5f, 0, endLine - r), Vector(1, 0, -0.05f).unit(), {},
         0, Vector()},
        {"beside the middle pocket, played along the cushion", Vector(sideLine - 2 * r, 0, 0.2f), Vector(0, 0, 1),
         {}, 0, Vector()},
        {"raised 25 degrees over a ball behind", Vector(0.4f, 0, -0.5f), Vector(0, 0, 1), {Vector(0.4f, 0, -0.58f)},
         25, Vector(0, 0.3f, 0)},
        {"raised 45 degrees near the rail", Vector(-sideLine + 3 * r, 0, 0.9f), Vector(1, 0, 0.2f).unit(), {}, 45,
         Vector(0.3f, 0, 0)},
    };
    Table table(Vector(0, 0, 0));
    for (const Layout& layout : layouts) {
        for (const real power : {0.1f, 4.0f, 13.0f}) {
            Cue cue;
            cue.aim(layout.cueBall, Shot(layout.direction, power, layout.tip, layout.elevation), layout.others);
            ASSERT_TRUE(cue.isShown());
            lookDownOn(cue);
            std::vector<Vector> balls = layout.others;
            balls.push_back(layout.cueBall);
            const HeightMap ballTop = heights(true, [&] { drawBalls(balls); });
            const HeightMap ballBottom = heights(false, [&] { drawBalls(balls); });
            const HeightMap tableTop = heights(true, [&] {
                table.draw();
                glDisable(GL_LIGHTING);
            });
            const HeightMap cueTop = heights(true, [&] {
                cue.draw();
                glDisable(GL_LIGHTING);
            });
            const HeightMap cueBottom = heights(false, [&] {
                cue.draw();
                glDisable(GL_LIGHTING);
            });
            Overlaps found;
            for (std::size_t i = 0; i < cueTop.size(); ++i) {
                if (!insideTheCue(cueTop, i))
                    continue;
                ++found.cuePixels;
                if (ballTop[i] != NOTHING_ABOVE) {
                    const double shared = std::min(cueTop[i], ballTop[i]) - std::max(cueBottom[i], ballBottom[i]);
                    if (shared > TOLERANCE) {
                        ++found.withBalls;
                        found.deepest = std::max(found.deepest, shared);
                    }
                }
                const double below = std::min(tableTop[i], RAIL_TOP_Y) - cueBottom[i];
                if (tableTop[i] != NOTHING_ABOVE && below > TOLERANCE) {
                    ++found.withTable;
                    found.deepest = std::max(found.deepest, below);
                }
            }
            std::cout << layout.what << ", power " << power << ": elevation " << cue.getElevation() << " degrees, "
                      << found.cuePixels << " cue pixels, " << found.withBalls << " in a ball, " << found.withTable
                      << " in the table, deepest " << found.deepest * 1000 << " mm\n";
            EXPECT_GT(found.cuePixels, 500) << layout.what << ": the cue is drawn";
            EXPECT_EQ(found.withBalls, 0) << layout.what << ", power " << power;
            EXPECT_EQ(found.withTable, 0) << layout.what << ", power " << power;
        }
    }
}

} // namespace

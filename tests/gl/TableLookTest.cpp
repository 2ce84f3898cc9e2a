#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "Common/Constants.h"
#include "Common/PocketGeometry.h"
#include "UI/WindowPicture.h"
#include "Model/Table.h"
#include "Render/Camera.h"
#include "Render/GraphicDefinitions.h"
#include "support/GlTestSupport.h"

// The shapes of the table a snooker table has: the cushion's rubber running back under its nose,
// the cloth turning down over the slate's edge into each pocket, the pocket lined with leather over
// a net. Shapes are measured in orthographic views, whose depth buffer holds distances directly.

namespace {

const int W = GL_TEST_WINDOW_WIDTH;
const int H = GL_TEST_WINDOW_HEIGHT;
const double CLOTH_Y = -BALLRADIUS;                  // in the world, metres
const double NOSE_Y = -BALLRADIUS + CUSHIONHEIGHT;   // the nose and the rail top
const double HALF_WIDTH = TABLEWIDTH / 2;
const double HALF_LENGTH = TABLELENGTH / 2;

int brightness(const Rgb& c) {
    return std::max({c.r, c.g, c.b});
}

class TableLookTest : public SceneDrawingFixture {
protected:
    // An orthographic view from eye along `ahead` (unit), `up` up the picture, halfHeight metres
    // from the middle to the top of the picture, depth from near to far metres ahead.
    void lookFrom(const Vector& eye, const Vector& ahead, const Vector& up, double halfHeight) {
        lookOrthographic(eye, eye + ahead, up, halfHeight * W / H, halfHeight, NEAR, FAR);
        metresPerPixel = 2 * halfHeight / H;
    }

    void drawTable() {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLightfv(GL_LIGHT0, GL_POSITION, LAMP_POSITION);
        table.draw();
        glFinish();
    }

    // How far ahead of the eye the first surface lies through window pixel (x, y from the bottom),
    // metres; FAR where nothing is.
    double distanceAt(int x, int y) const {
        float depth = 1;
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return NEAR + depth * (FAR - NEAR);
    }

    static constexpr double NEAR = 0.05;
    static constexpr double FAR = 0.6;
    double metresPerPixel = 0;
    Table table{Vector(0, 0, 0)};
};

// Looking out at a cushion along the cloth, square to it, each row of the picture a height above
// the cloth: the cushion's face comes nearest, at the cushion line, at the height of its nose, where
// the cushion meets a ball (1.4 ball radii above the cloth), and runs back beneath it down to the
// cloth, so that a ball resting against the cushion touches the nose and nothing below it.
TEST_F(TableLookTest, TheCushionsNoseStandsAtTheBallsContactHeightWithItsFaceRunningBackBeneath) {
    struct Cushion {
        const char* name;
        Vector out;     // unit, from the table through the cushion
        Vector onLine;  // a point of its cushion line in the ball plane
    };
    const Cushion cushions[] = {
        {"side cushion", Vector(1, 0, 0), Vector(static_cast<real>(HALF_WIDTH), 0, 0.6f)},
        {"end cushion", Vector(0, 0, -1), Vector(0.3f, 0, static_cast<real>(-HALF_LENGTH))},
        {"far side cushion", Vector(-1, 0, 0), Vector(static_cast<real>(-HALF_WIDTH), 0, -1.2f)},
    };
    const double eyeBack = 0.2; // metres inside the cushion line
    const double middleY = (CLOTH_Y + NOSE_Y) / 2;
    const double halfHeight = (NOSE_Y - CLOTH_Y) / 2 + 0.004;
    for (const Cushion& cushion : cushions) {
        const Vector eye = cushion.onLine - cushion.out * static_cast<real>(eyeBack) +
                           Vector(0, static_cast<real>(middleY), 0);
        lookFrom(eye, cushion.out, Vector(0, 1, 0), halfHeight);
        drawTable();
        double nearest = 1e9, nearestAt = 0; // metres past the cushion line, metres above the cloth
        double faceAtFoot = 0;
        int ballInFace = 0, nearerBelow = 0;
        double previous = -1e9;
        for (int y = H - 1; y >= 0; --y) {
            const double height = middleY + (y + 0.5 - H / 2.0) * metresPerPixel - CLOTH_Y;
            if (height < 0.0005 || height > CUSHIONHEIGHT - 0.0003)
                continue;
            const double past = distanceAt(W / 2, y) - eyeBack;
            if (past < nearest) {
                nearest = past;
                nearestAt = height;
            }
            // Walking down from the nose the face only runs back, give or take a tenth of a millimetre.
            if (past < previous - 0.0001)
                ++nearerBelow;
            previous = past;
            if (height < 0.002)
                faceAtFoot = past;
            // A ball resting against the cushion, its centre a radius inside the line.
            const double aboveCentre = height - BALLRADIUS;
            const double ballReach = -BALLRADIUS + std::sqrt(std::max(0.0, BALLRADIUS * BALLRADIUS - aboveCentre * aboveCentre));
            if (ballReach > past + 0.0002)
                ++ballInFace;
        }
        std::cout << cushion.name << ": nearest " << nearest * 1000 << " mm past the line, " << nearestAt * 1000
                  << " mm above the cloth (the ball's contact height " << CUSHIONHEIGHT * 1000 << " mm); the face's foot "
                  << faceAtFoot * 1000 << " mm past the line\n";
        EXPECT_NEAR(nearest, 0, 0.0003) << cushion.name << ": the nose is on the cushion line";
        EXPECT_NEAR(nearestAt, CUSHIONHEIGHT, 0.001) << cushion.name << ": at the ball's contact height";
        EXPECT_GT(faceAtFoot, 0.006) << cushion.name << ": the face runs back under the nose";
        EXPECT_EQ(nearerBelow, 0) << cushion.name;
        EXPECT_EQ(ballInFace, 0) << cushion.name << ": a ball against the cushion meets only its nose";
    }
}

// Along the top-right corner pocket's axis, seen from straight above: the cloth is level short of the
// fall line, then turns down over the slate's rounded edge, still cloth, before the hole drops away.
TEST_F(TableLookTest, TheClothTurnsDownOverTheSlatesEdgeIntoThePocket) {
    const PocketGeometry& g = PocketGeometry::table();
    struct Pocket {
        const char* name;
        PocketGeometry::Point fall;
        PocketGeometry::Point into;
    };
    const Pocket pockets[] = {{"corner", g.cornerFallPoint(), g.cornerFallNormal()},
                              {"middle", g.middleFallPoint(), g.middleFallNormal()}};
    for (const Pocket& pocket : pockets) {
        struct Sample {
            double past; // metres past the fall line
            double height;
            Rgb colour;
        };
        std::vector<Sample> samples;
        for (const double past : {-0.003, 0.002, 0.004, 0.0055, 0.012}) {
            const Vector point(static_cast<real>(pocket.fall.x + pocket.into.x * past), 0,
                               static_cast<real>(pocket.fall.z + pocket.into.z * past));
            lookFrom(point + Vector(0, 0.3f, 0), Vector(0, -1, 0), Vector(0, 0, 1), 0.02);
            drawTable();
            const double height = 0.3 - distanceAt(W / 2, H / 2) - CLOTH_Y;
            samples.push_back({past, height, readBackPixel(W / 2, H / 2)});
            std::cout << pocket.name << ", " << past * 1000 << " mm past the fall line: " << height * 1000
                      << " mm above the cloth, colour " << samples.back().colour.r << "," << samples.back().colour.g
                      << "," << samples.back().colour.b << '\n';
        }
        // Green, the more plainly the more it faces the lamp.
        const auto isCloth = [](const Rgb& c, int by) { return c.g > c.r + by && c.g > c.b + by; };
        EXPECT_NEAR(samples[0].height, 0, 0.0002) << pocket.name << ": the bed short of the fall line";
        EXPECT_TRUE(isCloth(samples[0].colour, 20)) << pocket.name;
        for (int i : {1, 2, 3}) {
            EXPECT_LT(samples[i].height, samples[i - 1].height - 0.0001) << pocket.name << ": the edge turns down";
            EXPECT_GT(samples[i].height, -0.007) << pocket.name << ": over its rounded edge, not into the hole";
            EXPECT_TRUE(isCloth(samples[i].colour, 3)) << pocket.name << ": the cloth covers the edge";
        }
        EXPECT_LT(samples[4].height, -0.03) << pocket.name << ": beyond the edge the hole drops away";
    }
}

// Looking into the top-right corner pocket from the table: the back of its hole is lined with brown
// leather below the rail top, darker the deeper; seen from straight above, its bottom is a net, pale
// cords over the dark.
TEST_F(TableLookTest, ThePocketIsLinedWithLeatherOverANet) {
    const PocketGeometry& g = PocketGeometry::table();
    const PocketGeometry::Point into = g.cornerFallNormal();
    const std::vector<PocketGeometry::Point> side = g.cornerSideWall(12), end = g.cornerEndWall(12);
    const double radius = std::hypot(side.back().x - end.back().x, side.back().z - end.back().z) / 2;
    const Vector centre(static_cast<real>((side.back().x + end.back().x) / 2), 0,
                        static_cast<real>((side.back().z + end.back().z) / 2));
    const Vector axis(static_cast<real>(into.x), 0, static_cast<real>(into.z));

    Camera camera;
    camera.setShape(50, 4.0f / 3, 0.05f, 20);
    const Vector back = centre + axis * static_cast<real>(radius * 0.995);
    camera.set(centre - axis * 0.35f + Vector(0, 0.3f, 0), back + Vector(0, static_cast<real>(CLOTH_Y), 0),
               Vector(0, 1, 0));
    drawTable();
    std::vector<Rgb> down;
    for (const double below : {0.004, 0.015, 0.03}) {
        const WindowPoint p = projectToWindow(back + Vector(0, static_cast<real>(NOSE_Y - below), 0));
        down.push_back(readBackPixel(static_cast<int>(p.x), static_cast<int>(p.yFromTop)));
        std::cout << "the hole's back " << below * 1000 << " mm below the rail top: " << down.back().r << ","
                  << down.back().g << "," << down.back().b << '\n';
    }
    EXPECT_GT(down[0].r, down[0].g + 10) << "brown leather";
    EXPECT_GT(down[0].g, down[0].b);
    EXPECT_GT(brightness(down[0]), 40);
    EXPECT_GT(brightness(down[0]), brightness(down[2])) << "darker the deeper";

    // The bottom, inside half the hole's radius, from straight above.
    lookFrom(centre + Vector(0, 0.3f, 0), Vector(0, -1, 0), Vector(0, 0, 1), radius / 2);
    drawTable();
    int cords = 0, gaps = 0, looked = 0;
    for (int y = 0; y < H; y += 3)
        for (int x = (W - H) / 2; x < (W + H) / 2; x += 3) {
            if (std::hypot(x - W / 2.0, y - H / 2.0) > H / 2.0)
                continue;
            ++looked;
            const int b = brightness(readBackPixel(x, y));
            cords += b > 15 ? 1 : 0;
            gaps += b < 8 ? 1 : 0;
        }
    std::cout << "the pocket's bottom: " << cords << " of " << looked << " points on a cord, " << gaps
              << " in the dark between\n";
    EXPECT_GT(cords, looked / 10);
    EXPECT_GT(gaps, looked / 10);
}

} // namespace

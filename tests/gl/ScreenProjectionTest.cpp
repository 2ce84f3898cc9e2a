#include <GL/glu.h>
#include <gtest/gtest.h>

#include <vector>

#include "Render/ScreenProjection.h"
#include "support/GlTestSupport.h"

// Where the rectangles of what moves fall on the window, under a camera at the origin looking down
// -z through 50 degrees, near plane 0.1 m away, on the 800 by 600 test window.

namespace {

class ScreenProjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        glViewport(0, 0, GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(50, static_cast<double>(GL_TEST_WINDOW_WIDTH) / GL_TEST_WINDOW_HEIGHT, 0.1, 30);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    const SavedGlState savedGl;
};

// A cue seen from behind the cue ball runs from in front of the eye to behind it, below the line of
// sight. Only its part beyond the near plane is drawn, in the lower half of the picture; its butt
// behind the eye, projected as it is, would land in the upper half and stretch the rectangle over
// the whole window. Cut at the near plane, the rectangle reaches the bottom edge but not the middle.
TEST_F(ScreenProjectionTest, AHullReachingBehindTheEyeIsCutAtTheNearPlane) {
    const std::vector<Vector> cue = {Vector(0, -0.05f, -1), Vector(0, -0.05f, 1)};
    const PixelRect rect = ScreenProjection().rectOf(cue, 0);
    EXPECT_FALSE(rect.empty());
    EXPECT_EQ(rect.bottom, 0) << "the cue runs out of the picture at its bottom edge";
    EXPECT_LT(rect.top, GL_TEST_WINDOW_HEIGHT / 2) << "the part drawn lies below the middle";
    const WindowPoint far = projectToWindow(cue[0]);
    EXPECT_GE(far.yFromBottom, rect.bottom);
    EXPECT_LE(far.yFromBottom, rect.top);
    EXPECT_GE(far.x, rect.left);
    EXPECT_LE(far.x, rect.right);
}

TEST_F(ScreenProjectionTest, AHullWhollyNearerThanTheNearPlaneCoversNoPixel) {
    const std::vector<Vector> behind = {Vector(0, 0, 0.5f), Vector(0.2f, 0.1f, 1), Vector(0, 0, -0.05f)};
    EXPECT_TRUE(ScreenProjection().rectOf(behind, 2).empty());
    EXPECT_TRUE(ScreenProjection().rectOf({}, 2).empty());
}

// A ball 1 m ahead, its cube's corners: the rectangle round its outline, padded, inside the window.
TEST_F(ScreenProjectionTest, ABallAheadCoversItsOutlineAndThePadding) {
    const float r = 0.02625f;
    std::vector<Vector> corners;
    ScreenProjection::addCubeCorners(corners, Vector(0, 0, -1), r);
    const PixelRect rect = ScreenProjection().rectOf(corners, 2);
    const WindowPoint centre = projectToWindow(Vector(0, 0, -1));
    const WindowPoint edge = projectToWindow(Vector(r, 0, -1));
    const double radius = edge.x - centre.x;
    EXPECT_LE(rect.left, centre.x - radius - 2);
    EXPECT_GE(rect.right, centre.x + radius + 2);
    EXPECT_LE(rect.bottom, centre.yFromBottom - radius - 2);
    EXPECT_GE(rect.top, centre.yFromBottom + radius + 2);
    EXPECT_LT(rect.width(), 4 * radius) << "no more than the cube's corners nearest the eye reach";
}

} // namespace

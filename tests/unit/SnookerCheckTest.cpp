#include <gtest/gtest.h>

#include <vector>

#include "Common/Constants.h"
#include "Game/SnookerCheck.h"

namespace {
const double D = 2 * BALLRADIUS; // metres between touching centres

Vector at(double x, double z) {
    return Vector(static_cast<real>(x), 0, static_cast<real>(z));
}

// Hand-built layouts: the cue ball at (0, -1) and one object ball 1.5 m up the table at (0, 0.5),
// with the obstacles given.
struct Layout {
    const char* name;
    std::vector<Vector> obstacles;
    bool bothEdges;
    bool full;
};

// Halfway up, the path to the left edge runs about one radius left of the centre line (the
// path to the right edge one radius right), and the full-ball path along it.
const Layout LAYOUTS[] = {
    {"NothingInTheWay", {}, true, true},
    {"BallStraightBetweenBlocksEverything", {at(0, -0.25)}, false, false},
    // Within two radii of the left-edge path only: the right edge and the full ball stay open.
    {"BallBlockingOnlyTheLeftEdge", {at(-BALLRADIUS - 0.04, -0.25)}, false, true},
    {"BallBlockingOnlyTheRightEdge", {at(BALLRADIUS + 0.04, -0.25)}, false, true},
    // Just clear of the left-edge path: the cue ball's whole width passes.
    {"BallJustClearOfTheLeftEdge", {at(-BALLRADIUS - D - 0.001, -0.25)}, true, true},
    {"BallBehindTheObjectBallIsNoObstacle", {at(0, 0.6)}, true, true},
    {"BallBehindTheCueBallIsNoObstacle", {at(0, -1.1)}, true, true},
    // Touching the object ball on its left: the cue ball cannot reach that edge.
    {"BallTouchingTheObjectBallOnOneSide", {at(-D, 0.5)}, false, true},
    {"BallsOnBothSidesLeaveTheFullBall", {at(-BALLRADIUS - 0.04, -0.25), at(BALLRADIUS + 0.04, -0.25)}, false, true},
};

TEST(SnookerCheckTest, EdgesAndFullBallOfHandBuiltLayouts) {
    const Vector cue = at(0, -1);
    const Vector object = at(0, 0.5);
    for (const Layout& layout : LAYOUTS) {
        EXPECT_EQ(SnookerCheck::bothEdgesClear(cue, object, layout.obstacles), layout.bothEdges) << layout.name;
        EXPECT_EQ(SnookerCheck::fullBallClear(cue, object, layout.obstacles), layout.full) << layout.name;
        EXPECT_EQ(SnookerCheck::isSnookered(cue, {object}, layout.obstacles), !layout.bothEdges) << layout.name;
    }
}

// Along a slanted line the same rules hold: the geometry does not depend on the table's axes.
TEST(SnookerCheckTest, SlantedLineBlockedOnOneEdgeOnly) {
    const Vector cue = at(-0.4, -0.8);
    const Vector object = at(0.4, 0.4);
    const Vector middle = at(0, -0.2);
    // Off the middle of the line by 0.06 m towards its left (the perpendicular (-dz, dx) normalised).
    const double length = std::hypot(0.8, 1.2);
    const Vector leftOfMiddle = at(-1.2 / length * 0.06, -0.2 + 0.8 / length * 0.06);
    EXPECT_FALSE(SnookerCheck::bothEdgesClear(cue, object, {middle}));
    EXPECT_FALSE(SnookerCheck::bothEdgesClear(cue, object, {leftOfMiddle}));
    EXPECT_TRUE(SnookerCheck::fullBallClear(cue, object, {leftOfMiddle}));
}

TEST(SnookerCheckTest, TouchingBallCanAlwaysBeStruck) {
    const Vector cue = at(0, 0);
    const Vector object = at(D, 0);
    EXPECT_TRUE(SnookerCheck::bothEdgesClear(cue, object, {at(0.03, 0.05), at(0.03, -0.05)}));
    EXPECT_TRUE(SnookerCheck::fullBallClear(cue, object, {at(0.03, 0.05)}));
}

// Snookered means snookered on every ball on: one clear ball on is enough not to be.
TEST(SnookerCheckTest, OneBallOnInClearViewIsNoSnooker) {
    const Vector cue = at(0, -1);
    const std::vector<Vector> hidden = {at(0, 0.5)};
    const std::vector<Vector> obstacles = {at(0, -0.25)};
    EXPECT_TRUE(SnookerCheck::isSnookered(cue, hidden, obstacles));
    EXPECT_FALSE(SnookerCheck::isSnookered(cue, {at(0, 0.5), at(0.6, 0.5)}, obstacles));
}
} // namespace

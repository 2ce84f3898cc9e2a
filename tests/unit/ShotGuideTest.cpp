#include <gtest/gtest.h>

#include <cmath>

#include "Game/Shot.h"
#include "Physics/ShotPreview.h"
#include "PhysicsTestBodies.h"
#include "Render/ShotGuide.h"

namespace {

// A red on the diagonal of the top right corner pocket, 0.3 m out, and the cue ball 0.3 m behind it
// on the same line: struck at the start power the red runs into the pocket.
class CornerPot : public ::testing::Test {
protected:
    CornerPot() {
        world.add(&red);
        world.add(&cue);
        world.setCueBall(&cue);
    }

    static Vector onDiagonal(real metresOut) {
        const Vector corner = onTable(POCKETS[0]);
        return corner - DIAGONAL * metresOut;
    }

    static const Vector DIAGONAL; // unit, from the table's centre towards the corner
    Physics world;
    SimBall red{onDiagonal(0.3f), Vector(), 0};
    SimBall cue{onDiagonal(0.6f), Vector(), 1};
    const Vector normal = -DIAGONAL; // the strike's backward axis
};

const Vector CornerPot::DIAGONAL = Vector(1, 0, 1).unit();

Vector endOfObjectPath(const ShotPreview& preview) {
    return preview.objectPath().places.back().position;
}

// Whether balls drop decides where the red's line ends: the guide plays the shot ahead again when
// the potting mode changes, though nothing else did.
TEST_F(CornerPot, GuidePlaysTheShotAheadAgainWhenThePottingModeChanges) {
    ShotGuide guide;
    for (const bool potting : {false, true, false}) {
        world.setPottingMode(potting);
        guide.update(world, normal, Shot::DEFAULT_SPEED, Vector());
        ShotPreview fresh;
        fresh.compute(world, normal, Shot::DEFAULT_SPEED, Vector());
        ASSERT_TRUE(fresh.hasGhostBall());
        const Vector shown = endOfObjectPath(guide.getPreview());
        const Vector expected = endOfObjectPath(fresh);
        std::cout << (potting ? "potting" : "practice") << ": the red's line ends at " << shown << '\n';
        EXPECT_EQ(shown.getX(), expected.getX()) << (potting ? "potting" : "practice");
        EXPECT_EQ(shown.getZ(), expected.getZ()) << (potting ? "potting" : "practice");
    }
    EXPECT_EQ(guide.computations(), 3);
}

// The two modes must tell the shot apart for the test above to mean anything.
TEST_F(CornerPot, RedDropsInPottingModeAndComesBackOffTheCushionsOtherwise) {
    ShotPreview practice;
    practice.compute(world, normal, Shot::DEFAULT_SPEED, Vector());
    world.setPottingMode(true);
    ShotPreview potting;
    potting.compute(world, normal, Shot::DEFAULT_SPEED, Vector());
    const Vector corner = onTable(POCKETS[0]);
    const double potted = (endOfObjectPath(potting) - corner).magnitude();
    const double bounced = (endOfObjectPath(practice) - corner).magnitude();
    std::cout << "the red's line ends " << potted << " m from the corner in potting mode, " << bounced
              << " m otherwise\n";
    EXPECT_LT(potted, POCKETSIZE);
    EXPECT_GT(bounced, 0.1);
}

} // namespace

/*
 * Pins the spots and baulk line to literal coordinates and to the table's length, then checks how
 * a spot converts to a position.
 */
#include <gtest/gtest.h>

#include "Common/Constants.h"
#include "Common/Vector.h"

namespace {

TEST(TableGeometry, SpotsAndBaulkLieWhereTheRulesOfSnookerPutThem) {
    const struct {
        const char* name;
        Spot spot;
        double x, z;
    } spots[] = {
        {"black", BLACKSPOT, 0, 1.4605},
        {"pink", PINKSPOT, 0, 0.89225},
        {"blue", BLUESPOT, 0, 0},
        {"brown", BROWNSPOT, 0, -1.0475},
        {"yellow", YELLOWSPOT, -0.292, -1.0475},
        {"green", GREENSPOT, 0.292, -1.0475},
    };
    for (const auto& s : spots) {
        SCOPED_TRACE(s.name);
        EXPECT_DOUBLE_EQ(s.spot.first, s.x);
        EXPECT_DOUBLE_EQ(s.spot.second, s.z);
    }
    EXPECT_DOUBLE_EQ(BAULK, -1.0475);
    EXPECT_GT(BAULK, -TABLELENGTH / 2);
    EXPECT_LT(BAULK, 0);
    // Half the length is 1.7845, so the black at 1.4605 leaves 0.324 to the end.
    EXPECT_DOUBLE_EQ(TABLELENGTH / 2 - BLACKSPOT.second, 0.324);
    // Midway from blue to the end: (0 + 1.7845) / 2 = 0.89225.
    EXPECT_DOUBLE_EQ(PINKSPOT.second, (BLUESPOT.second + TABLELENGTH / 2) / 2);
}

TEST(TableGeometry, GreenSpotBecomesAPointOnTheBallPlane) {
    const Vector green(GREENSPOT);
    // The spot's second number must land in z, leaving y at 0.
    EXPECT_FLOAT_EQ(green.getX(), 0.292f);
    EXPECT_FLOAT_EQ(green.getY(), 0);
    EXPECT_FLOAT_EQ(green.getZ(), -1.0475f);
}

} // namespace

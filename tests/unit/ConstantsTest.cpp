/*
 * Pins the table's measurements, spots and ball colours to written-out numbers, so that a changed
 * constant fails here. The origin is the blue spot, x runs across the table and z along it, with
 * baulk on the negative side and black on the positive.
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
    // Half of 3.569 is 1.7845, and 1.7845 - 1.4605 = 0.324 from the black to the top cushion.
    EXPECT_DOUBLE_EQ(TABLELENGTH / 2 - BLACKSPOT.second, 0.324);
    // Midway between blue and the top cushion: (0 + 1.7845) / 2 = 0.89225.
    EXPECT_DOUBLE_EQ(PINKSPOT.second, (BLUESPOT.second + TABLELENGTH / 2) / 2);
}

TEST(TableGeometry, GreenSpotBecomesAPointOnTheBallPlane) {
    // A spot's second number becomes z, not y; y stays 0.
    const Vector green(GREENSPOT);
    EXPECT_FLOAT_EQ(green.getX(), 0.292f);
    EXPECT_FLOAT_EQ(green.getY(), 0);
    EXPECT_FLOAT_EQ(green.getZ(), -1.0475f);
}

TEST(TableGeometry, CushionBandIsOnePointFourBallRadiiHigh) {
    EXPECT_FLOAT_EQ(CUSHIONHEIGHT, static_cast<real>(1.4 * BALLRADIUS));
    EXPECT_DOUBLE_EQ(TABLEWIDTH, 1.778);
    EXPECT_DOUBLE_EQ(TABLELENGTH, 3.569);
}

TEST(BallColours, EachKindHasItsRow) {
    const struct {
        Color color;
        real r, g, b;
    } rows[] = {
        {WHITE, 1, 1, 0.95f},          {RED, 1, 0, 0},
        {YELLOW, 0.95f, 0.8f, 0},      {GREEN, 0, 0.39f, 0},
        {BROWN, 0.55f, 0.27f, 0.008f}, {BLUE, 0, 0, 0.8f},
        {PINK, 0.98f, 0.62f, 0.66f},   {BLACK, 0.1f, 0.1f, 0.1f},
    };
    // Rows are looked up by colour, so their order in the list above does not matter.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.color);
        EXPECT_FLOAT_EQ(mat[row.color][0], row.r);
        EXPECT_FLOAT_EQ(mat[row.color][1], row.g);
        EXPECT_FLOAT_EQ(mat[row.color][2], row.b);
    }
}

} // namespace

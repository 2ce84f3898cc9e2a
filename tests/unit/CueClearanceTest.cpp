#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "Common/Constants.h"
#include "Game/Shot.h"
#include "Model/Cue.h"

// The cue as drawn while aiming never passes through a ball or the rail: it rises over them as a
// player's cue would. Checked along the drawn cue, a millimetre at a time, over a table of layouts.

namespace {
const double RAIL_TOP_Y = -BALLRADIUS + CUSHIONHEIGHT; // above the balls' centres, metres

struct Layout {
    std::string what;
    Vector cueBall;
    Vector direction; // of the shot
    std::vector<Vector> others;
    bool rises; // the cue must rise above its lowest elevation
};

// How deep the cue reaches into a ball or below the rail's top at its worst, metres (0: clear), from
// its butt as drawn to where its tip meets the cue ball at the strike.
double worstOverlap(const Cue& cue, const std::vector<Vector>& others, const Vector& contact) {
    const Vector butt = cue.buttEnd();
    const double gap = (cue.tipEnd() - contact).magnitude();
    const double reach = (butt - contact).magnitude();
    double worst = 0;
    for (double back = 0; back <= reach; back += 0.001) {
        const Vector p = contact + (butt - contact) * static_cast<real>(back / reach);
        // The tip's thickness over the stroke, then the taper to the butt.
        const double radius =
            Cue::TIP_RADIUS + (Cue::BUTT_RADIUS - Cue::TIP_RADIUS) * std::max(0.0, back - gap) / Cue::LENGTH;
        for (const Vector& ball : others)
            worst = std::max(worst, BALLRADIUS + radius - (ball - p).magnitude());
        const double x = std::fabs(p.getX()), z = std::fabs(p.getZ());
        const bool overRail = (x >= TABLEWIDTH / 2 || z >= TABLELENGTH / 2) && x <= TABLEWIDTH / 2 + CUSHIONSIZE &&
                              z <= TABLELENGTH / 2 + CUSHIONSIZE;
        if (overRail)
            worst = std::max(worst, RAIL_TOP_Y - (p.getY() - radius));
    }
    return worst;
}
} // namespace

// A shot played with the cue raised draws the cue tilted by as much; below the cue's resting angle
// it rests at that angle.
TEST(CueClearanceTest, TheCueIsTiltedByTheShotsElevation) {
    for (const real degrees : {0.0f, 2.0f, 15.0f, 30.0f}) {
        Cue cue;
        cue.aim(Vector(0, 0, -1), Shot(Vector(0, 0, 1), 2.0f, Vector(), degrees));
        const Vector axis = cue.tipEnd() - cue.buttEnd();
        const double drawn = std::atan2(-axis.getY(), std::hypot(axis.getX(), axis.getZ())) * 180 / PI;
        EXPECT_NEAR(drawn, std::max(static_cast<double>(degrees), Cue::LOWEST_ELEVATION_DEGREES), 1e-3) << degrees;
    }
}

TEST(CueClearanceTest, TheCueRisesOverBallsAndTheRailBehindTheCueBallAndNeverThroughThem) {
    const double halfWidth = TABLEWIDTH / 2, halfLength = TABLELENGTH / 2;
    const real r = static_cast<real>(BALLRADIUS);
    const std::vector<Layout> layouts = {
        {"the open table", Vector(0, 0, -1), Vector(0, 0, 1), {Vector(0, 0, 1)}, false},
        {"a ball's width off the side cushion, played across",
         Vector(static_cast<real>(halfWidth) - 3 * r, 0, 0.5f), Vector(-1, 0, 0), {}, true},
        {"a ball's width off the end cushion, played up the table",
         Vector(0.3f, 0, static_cast<real>(-halfLength) + 3 * r), Vector(0, 0, 1), {}, true},
        {"in the corner, played out along the diagonal",
         Vector(static_cast<real>(halfWidth) - 2 * r, 0, static_cast<real>(halfLength) - 2 * r),
         Vector(-1, 0, -1).unit(), {}, true},
        {"a ball 3 cm behind it", Vector(0, 0, 0), Vector(0, 0, 1), {Vector(0, 0, -2 * r - 0.03f)}, true},
        {"a ball 10 cm behind it, a little to the side", Vector(0, 0, 0), Vector(0, 0, 1),
         {Vector(0.01f, 0, -0.1f)}, true},
        {"in the pack, reds all round", Vector(0, 0, 1.1f), Vector(0, 0, 1),
         {Vector(2 * r, 0, 1.1f), Vector(-2 * r, 0, 1.1f), Vector(r, 0, 1.1f - 1.8f * r),
          Vector(-r, 0, 1.1f - 1.8f * r), Vector(0, 0, 1.1f + 2 * r)},
         true},
    };
    for (const Layout& layout : layouts) {
        for (const real power : {0.1f, 4.0f, 13.0f}) {
            Cue cue;
            cue.aim(layout.cueBall, Shot(layout.direction, power), layout.others);
            // Centre ball: the tip meets the back of the cue ball.
            const double overlap = worstOverlap(cue, layout.others, layout.cueBall - layout.direction * r);
            std::cout << layout.what << ", power " << power << ": elevation " << cue.getElevation()
                      << " degrees, worst overlap " << overlap * 1000 << " mm\n";
            EXPECT_LE(overlap, 0.0) << layout.what << ", power " << power;
            if (layout.rises)
                EXPECT_GT(cue.getElevation(), Cue::LOWEST_ELEVATION_DEGREES) << layout.what;
            else
                EXPECT_EQ(cue.getElevation(), Cue::LOWEST_ELEVATION_DEGREES) << layout.what;
        }
    }
}

/*
 * Checks the search that picks where a ball goes back on the table. The functions under test take
 * the occupied positions as a plain list and return a place, so no physics world is built. The
 * tests go from the simple answer to the fallbacks: for a colour its own spot, another spot, then
 * the line through its spot; for the cue ball its start, the baulk line, then the D behind it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Common/Constants.h"
#include "Game/GameLogic.h"
#include "Game/Respotter.h"
#include "PhysicsTestBodies.h"

namespace {

const double TOUCHING = 2 * BALLRADIUS;

void expectSamePlace(const Vector& actual, const Vector& expected) {
    expectVectorNear(actual, expected, 1e-6f);
}

TEST(RespotterTest, ColourGoesOnItsOwnSpotWhenItIsFree) {
    const std::vector<Vector> elsewhere = {Vector(0.5f, 0, 0.5f)};
    const struct {
        Color colour;
        Spot own;
    } colours[] = {{YELLOW, YELLOWSPOT}, {GREEN, GREENSPOT}, {BROWN, BROWNSPOT},
                   {BLUE, BLUESPOT},     {PINK, PINKSPOT},   {BLACK, BLACKSPOT}};
    for (const auto& c : colours)
        expectSamePlace(Respotter::colourPlace(c.colour, elsewhere), onTable(c.own));
}

// A ball closer than two radii and the clearance takes a spot; one just beyond it leaves it free.
TEST(RespotterTest, OwnSpotTakenSendsTheColourToTheHighestFreeSpot) {
    // The yellow's case puts a ball 0.05 m off the spot, less than the 0.0525 m at which two balls
    // touch, so the spot is taken although nothing lies on it. The last case goes 1e-4 m past the
    // limit, so float rounding cannot tip it back.
    const struct {
        const char* name;
        Color colour;
        std::vector<Vector> occupied;
        Vector expected;
    } cases[] = {
        {"pink on the black's spot takes the pink's", BLACK, {onTable(BLACKSPOT)}, onTable(PINKSPOT)},
        {"black and pink spots taken: the blue's",
         BLACK,
         {onTable(BLACKSPOT), onTable(PINKSPOT) + Vector(0.01f, 0, 0)},
         onTable(BLUESPOT)},
        {"yellow's spot taken: the black's",
         YELLOW,
         {onTable(YELLOWSPOT) + Vector(0.05f, 0, 0)},
         onTable(BLACKSPOT)},
        {"a ball just clear of the spot leaves it free",
         PINK,
         {onTable(PINKSPOT) + Vector(static_cast<real>(TOUCHING + Respotter::CLEARANCE) + 1e-4f, 0, 0)},
         onTable(PINKSPOT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSamePlace(Respotter::colourPlace(c.colour, c.occupied), c.expected);
    }
}

// Every spot taken: from its own spot straight towards the top cushion, to the first free place.
TEST(RespotterTest, EverySpotTakenSendsTheColourUpTheTableFromItsOwnSpot) {
    std::vector<Vector> occupied;
    for (const Spot& s : {YELLOWSPOT, GREENSPOT, BROWNSPOT, BLUESPOT, PINKSPOT, BLACKSPOT})
        occupied.push_back(onTable(s));
    const Vector blue = Respotter::colourPlace(BLUE, occupied);
    std::cout << "blue put back at " << blue << '\n';
    EXPECT_EQ(blue.getX(), 0.0f);
    // The blue's spot is at z = 0, so z is also the distance from the ball on it. A search in
    // steps may pass the exact limit by up to one step.
    EXPECT_NEAR(blue.getZ(), TOUCHING + Respotter::CLEARANCE, Respotter::SEARCH_STEP);
    EXPECT_TRUE(Respotter::isFree(blue, occupied));

    // A black spot hemmed in up to the top cushion: the nearest free place towards the baulk end.
    for (real z = static_cast<real>(BLACKSPOT.second); z < TABLELENGTH / 2; z += 0.05f)
        occupied.push_back(Vector(0, 0, z));
    // Balls 0.05 m apart leave no room for another between them, so the way up is shut. The pink's
    // spot is still occupied too, which is why the place must lie strictly between the two spots.
    const Vector black = Respotter::colourPlace(BLACK, occupied);
    std::cout << "black put back at " << black << '\n';
    EXPECT_LT(black.getZ(), static_cast<real>(BLACKSPOT.second));
    EXPECT_GT(black.getZ(), static_cast<real>(PINKSPOT.second));
    EXPECT_TRUE(Respotter::isFree(black, occupied));
}

TEST(RespotterTest, CueBallComesBackToItsStartingPlaceOrTheNearestFreePlaceOnTheBaulkLineInTheD) {
    const Vector start = GameLogic::cueBallStart();
    expectSamePlace(Respotter::cueBallPlace({onTable(YELLOWSPOT), onTable(BROWNSPOT)}), start);

    const std::vector<Vector> onTheStart = {start};
    const Vector moved = Respotter::cueBallPlace(onTheStart);
    std::cout << "start taken: cue ball at " << moved << '\n';
    EXPECT_EQ(moved.getZ(), static_cast<real>(BAULK));
    // Either side of the start will do, hence the absolute value.
    EXPECT_NEAR(std::fabs(moved.getX() - start.getX()), TOUCHING + Respotter::CLEARANCE,
                Respotter::SEARCH_STEP);

    // The baulk line within the D filled with balls: the cue ball goes into the D behind it.
    std::vector<Vector> lineFull;
    for (real x = static_cast<real>(-DRADIUS); x <= DRADIUS; x += 0.05f)
        lineFull.push_back(Vector(x, 0, static_cast<real>(BAULK)));
    const Vector behind = Respotter::cueBallPlace(lineFull);
    std::cout << "baulk line full: cue ball at " << behind << '\n';
    EXPECT_LT(behind.getZ(), static_cast<real>(BAULK));
    // The D is a half circle about the brown's spot, so being behind the line is not enough: the
    // place must also lie within its radius.
    EXPECT_LE((behind - onTable(BROWNSPOT)).magnitude(), DRADIUS + 1e-6);
    EXPECT_TRUE(Respotter::isFree(behind, lineFull));
}

} // namespace

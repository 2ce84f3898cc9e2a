#include <gtest/gtest.h>

#include <iostream>
#include <limits>

#include "Game/Shot.h"
#include "Physics/Physics.h"

namespace {

TEST(ShotTest, SpeedGrowsAndShrinksByTenthsUpToThirteenMetresPerSecond) {
    struct Case {
        int increases;
        int decreases;
        real speed;
    };
    const Case cases[] = {{3, 0, 1.331f}, {1, 1, 0.99f},   {0, 1, 0.9f},   {26, 0, 11.918176f},
                          {27, 0, 13.0f}, {100, 0, 13.0f}, {100, 1, 11.7f}};
    for (const Case& c : cases) {
        Shot shot;
        for (int i = 0; i < c.increases; ++i)
            shot.raiseSpeed();
        for (int i = 0; i < c.decreases; ++i)
            shot.lowerSpeed();
        std::cout << c.increases << " up, " << c.decreases << " down: " << shot.getSpeed() << " m/s\n";
        EXPECT_NEAR(shot.getSpeed(), c.speed, 1e-6f * c.speed);
    }
}

// A speed set directly keeps within the floor and the cap; nonsense leaves the speed as it was.
TEST(ShotTest, SpeedSetDirectlyKeepsWithinTheFloorAndTheCap) {
    const struct {
        real asked;
        real speed;
    } cases[] = {{5.0f, 5.0f},
                 {13.0f, 13.0f},
                 {20.0f, 13.0f},
                 {0.01f, Physics::MIN_POWER},
                 {0.0f, 2.0f},
                 {-3.0f, 2.0f},
                 {std::numeric_limits<real>::quiet_NaN(), 2.0f},
                 {std::numeric_limits<real>::infinity(), 13.0f}};
    for (const auto& c : cases) {
        Shot shot;
        shot.setSpeed(2.0f);
        shot.setSpeed(c.asked);
        EXPECT_EQ(shot.getSpeed(), c.speed) << "asked " << c.asked;
    }
}

// However often '<' is pressed, the speed stops at a tenth of a metre per second, and the first '>'
// raises it again.
TEST(ShotTest, SpeedStopsAtItsFloorAndRisesAgainWithTheFirstIncrease) {
    Shot shot;
    for (int i = 0; i < 21; ++i)
        shot.lowerSpeed();
    EXPECT_NEAR(shot.getSpeed(), 0.10941899f, 1e-7f);
    for (int i = 0; i < 200; ++i)
        shot.lowerSpeed();
    std::cout << "after 221 decreases: " << shot.getSpeed() << " m/s\n";
    EXPECT_EQ(shot.getSpeed(), Physics::MIN_POWER);
    EXPECT_NEAR(Physics::MIN_POWER, 0.1f, 1e-9f);
    for (int i = 0; i < 4; ++i)
        shot.raiseSpeed();
    EXPECT_NEAR(shot.getSpeed(), 0.14641f, 1e-6f);
}

// A unit direction is kept bit for bit, so the camera's aim strikes exactly the designed shot; any
// other is made horizontal and of unit length; one with no horizontal length changes nothing.
TEST(ShotTest, DirectionIsHorizontalAndOfUnitLength) {
    const struct {
        Vector asked;
        Vector kept;
    } cases[] = {
        {Vector(0.6f, 0, -0.8f), Vector(0.6f, 0, -0.8f)},
        {Vector(3, 0, 4), Vector(0.6f, 0, 0.8f)},
        {Vector(0, 2, -5), Vector(0, 0, -1)},
        {Vector(0, 1, 0), Vector(0, 0, 1)},
        {Vector(std::numeric_limits<real>::quiet_NaN(), 0, 1), Vector(0, 0, 1)},
    };
    for (const auto& c : cases) {
        Shot shot;
        shot.setDirection(c.asked);
        EXPECT_FLOAT_EQ(shot.getDirection().getX(), c.kept.getX()) << c.asked;
        EXPECT_EQ(shot.getDirection().getY(), 0.0f) << c.asked;
        EXPECT_FLOAT_EQ(shot.getDirection().getZ(), c.kept.getZ()) << c.asked;
    }
    const Vector camera(0.38268343f, 0, -0.9238795f);
    Shot aimed;
    aimed.setDirection(camera);
    EXPECT_EQ(aimed.getDirection().getX(), camera.getX());
    EXPECT_EQ(aimed.getDirection().getZ(), camera.getZ());
}

} // namespace

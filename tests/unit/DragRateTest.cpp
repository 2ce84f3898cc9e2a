#include <gtest/gtest.h>

#include <cstdio>

#include "UI/DragRate.h"

// The rate of a left drag: fine while slow, growing with the speed to a quarter turn in a quick sweep.

// The README's table: degrees a pixel at each speed of a steady drag, the pointer's moves coming at
// 125 a second (a common mouse's rate), as the rate measures them from the moves' times.
TEST(DragRate, DegreesAPixelGrowWithTheDragsSpeed) {
    const struct {
        int pixelsPerMove; // every 8 ms
        double degreesPerPixel;
    } cases[] = {{1, 0.02}, {2, 0.025}, {4, 0.05}, {8, 0.1}, {12, 0.15}, {16, 0.2}, {40, 0.2}};
    for (const auto& c : cases) {
        DragRate rate;
        rate.begin();
        double turned = 0;
        int moved = 0;
        for (int ms = 0; ms <= 1000; ms += 8) {
            turned += rate.degreesFor(-c.pixelsPerMove, ms);
            moved += c.pixelsPerMove;
        }
        const double speed = c.pixelsPerMove * 125.0;
        // The first moves of a drag are measured over less than the window.
        const double steady = rate.degreesFor(-c.pixelsPerMove, 1008) / -c.pixelsPerMove;
        std::printf("%5.0f px/s: %.4f degrees a pixel (%.1f degrees for %d px)\n", speed, steady, -turned, moved);
        EXPECT_NEAR(steady, c.degreesPerPixel, 1e-9) << speed << " px/s";
        EXPECT_NEAR(DragRate::degreesPerPixel(speed), c.degreesPerPixel, 1e-9) << speed << " px/s";
        EXPECT_LT(turned, 0) << "a drag to the left turns the same way at every speed";
    }
}

// A quick sweep of 450 pixels in a quarter second turns the shot about 90 degrees; the same 450
// pixels dragged slowly, 9 degrees; a pause in a drag brings back the fine rate at once.
TEST(DragRate, AQuickSweepTurnsAQuarterAndAPauseGivesTheFineRateBack) {
    const auto sweep = [](int pixels, int milliseconds, int moves) {
        DragRate rate;
        rate.begin();
        double turned = 0;
        for (int i = 1; i <= moves; ++i)
            turned += rate.degreesFor(pixels / moves, milliseconds * i / moves);
        return turned;
    };
    const double quick = sweep(450, 225, 30), slow = sweep(450, 4500, 150);
    std::printf("450 px in 0.225 s: %.1f degrees; in 4.5 s: %.1f degrees\n", quick, slow);
    EXPECT_GT(quick, 80);
    EXPECT_LT(quick, 91);
    EXPECT_NEAR(slow, 9, 1e-9);

    DragRate rate;
    rate.begin();
    for (int ms = 0; ms < 200; ms += 8)
        rate.degreesFor(20, ms);
    EXPECT_NEAR(rate.degreesFor(1, 1000), 0.02, 1e-12) << "after a pause, a pixel at the fine rate";
    EXPECT_NEAR(rate.degreesFor(1, 999), 0.02, 1e-12) << "a clock gone back starts again";
}

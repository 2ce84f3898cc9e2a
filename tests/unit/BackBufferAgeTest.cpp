#include <gtest/gtest.h>

#include "Render/BackBufferAge.h"

namespace {

// Frames are drawn over the last one only where its pixels are known to be there after the swap.
TEST(BackBufferAgeTest, TheReportedAgeDecidesAndTheRendererOnlyWhereNoneIsReported) {
    const struct {
        bool software;
        unsigned int age;
        bool holds;
    } cases[] = {
        {true, 0, true},   // llvmpipe under Xvfb: no age reported, the back buffer copied to the window
        {false, 0, false}, // a graphics card that says nothing
        {true, 1, true},   {false, 1, true},
        {true, 2, false},  // buffers flipped: the back buffer holds the frame before the last
        {false, 3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackBufferAge::holdsLastFrame(c.software, c.age), c.holds)
            << (c.software ? "software" : "graphics card") << ", age " << c.age;
}

} // namespace

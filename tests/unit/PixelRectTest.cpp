#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Render/PixelRect.h"

namespace {

bool covers(const std::vector<PixelRect>& cover, int x, int y) {
    for (const PixelRect& r : cover)
        if (x >= r.left && x < r.right && y >= r.bottom && y < r.top)
            return true;
    return false;
}

// How many rectangles the rectangles of a frame become, and that none of them is empty.
TEST(PixelRectTest, RectanglesThatTouchOrComeCloseBecomeOneAndEmptyOnesGo) {
    const int gap = 8;
    const struct {
        const char* what;
        std::vector<PixelRect> rects;
        std::size_t expected;
    } cases[] = {
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 20, 20}}, 1},
        {"sharing only an edge", {{0, 0, 10, 10}, {10, 0, 20, 10}}, 1},
        {"closer than the gap", {{0, 0, 10, 10}, {17, 0, 30, 10}}, 1},
        {"as far apart as the gap", {{0, 0, 10, 10}, {18, 0, 30, 10}}, 2},
        {"apart on one axis only", {{0, 0, 10, 10}, {0, 40, 10, 50}}, 2},
        // The first two joined reach the third, which neither reached alone.
        {"a join reaching one passed", {{0, 40, 10, 50}, {0, 0, 10, 10}, {0, 12, 10, 36}}, 1},
        {"empty ones", {{0, 0, 0, 10}, {5, 5, 5, 5}, {50, 50, 40, 60}}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelRect::disjointCover(c.rects, gap).size(), c.expected) << c.what;
}

// Over seeded frames of rectangles: every pixel of every rectangle is covered, and no pixel twice
// (a blended shadow or panel drawn in two of them would be blended over itself).
TEST(PixelRectTest, TheCoverHoldsEveryPixelAndNoTwoOfItsRectanglesShareOne) {
    std::mt19937 seeded(7);
    std::uniform_int_distribution<int> place(0, 200), size(0, 40);
    for (int frame = 0; frame < 200; ++frame) {
        std::vector<PixelRect> rects;
        for (int i = 0; i < 12; ++i) {
            const int x = place(seeded), y = place(seeded);
            rects.push_back(PixelRect(x, y, x + size(seeded), y + size(seeded)));
        }
        const std::vector<PixelRect> cover = PixelRect::disjointCover(rects, 4);
        for (std::size_t i = 0; i < cover.size(); ++i)
            for (std::size_t j = i + 1; j < cover.size(); ++j)
                ASSERT_FALSE(cover[i].touches(cover[j])) << "frame " << frame;
        for (const PixelRect& r : rects)
            for (int x = r.left; x < r.right; ++x)
                for (int y = r.bottom; y < r.top; ++y)
                    ASSERT_TRUE(covers(cover, x, y)) << "frame " << frame << ": pixel " << x << ", " << y;
    }
}

} // namespace

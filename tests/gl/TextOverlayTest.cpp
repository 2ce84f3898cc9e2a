#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "Common/Constants.h"
#include "Engine/Engine.h"
#include "Render/Camera.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// The texts of play as the real engine draws them over the scene.

namespace {

bool isTextRed(const Rgb& c) {
    return c.r > 150 && c.g < 80 && c.b < 80;
}

// Text pixels in the top-left corner, where the frame rate and the power stand.
int textPixelsTopLeft() {
    int count = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 130; ++x)
            count += isTextRed(readBackPixel(x, y)) ? 1 : 0;
    return count;
}

class TextOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CoutCapture quiet;
        racked = std::make_unique<RackedEngine>();
        engine = racked->get();
    }

    const SavedGlState savedGl;
    std::unique_ptr<RackedEngine> racked;
    Engine* engine = nullptr;
};

// The texts lie over the picture however near the scene comes to the eye: at the lowest eye height,
// looking down at the cloth, or with the eye against a wall.
TEST_F(TextOverlayTest, TextsStayInFrontOfGeometryRightAtTheEye) {
    engine->display();
    const int fromStart = textPixelsTopLeft();
    const real lowest = static_cast<real>(-BALLRADIUS + 0.13);
    struct View {
        const char* name;
        Vector eye, look, up;
    };
    const View views[] = {
        {"down at the cloth", Vector(0.3f, lowest, 0.3f), Vector(0.3f, -0.1f, 0.31f), Vector(0, 0, 1)},
        {"against the wall", Vector(0, 0.5f, static_cast<real>(-SCENELENGTH / 2 + 0.15)), Vector(0, 0.5f, -10),
         Vector(0, 1, 0)},
    };
    for (const View& view : views) {
        engine->getCamera()->set(view.eye, view.look, view.up);
        engine->display();
        const int near = textPixelsTopLeft();
        std::cout << view.name << ": " << near << " text pixels at the top left, " << fromStart
                  << " from the start view\n";
        EXPECT_GT(near, fromStart / 2) << view.name;
    }
}

} // namespace

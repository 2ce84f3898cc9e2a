#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Common/Constants.h"
#include "Engine/Engine.h"
#include "Render/Camera.h"
#include "Render/FontTexture.h"
#include "Render/TextOverlay.h"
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
        {"against the wall", Vector(0, 0.5f, static_cast<real>(-SCENELENGTH / 2 + 0.15)),
         Vector(0, 0.5f, -10), Vector(0, 1, 0)},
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

// Over the wooden rail, the floor and the light wall the texts stand on their dark panels: inside the
// top-left panel every pixel is either a letter (or the power bar) in the text colour or dark, while
// the surface the panel covers is brighter than that beside it; the same for the break figures at the top
// right.
TEST_F(TextOverlayTest, TextsReadOnTheirDarkPanelsOverTheRailTheFloorAndTheWall) {
    {
        const CoutCapture quiet;
        loadBuildTreeTextures(); // the surfaces as the game shows them
        engine->handleKeyboardEvent('o', 0, 0); // potting mode: the break figures at the top right
    }
    const real railTop = static_cast<real>(-BALLRADIUS + CUSHIONHEIGHT);
    const real railMiddle = static_cast<real>(TABLEWIDTH / 2 + CUSHIONSIZE / 2);
    const real floor = static_cast<real>(-TABLEHEIGHT);
    struct View {
        const char* name;
        Vector eye, look;
    };
    // Straight down from close by, so that the surface fills the picture: the rail away from the
    // pockets, where the boards keep their place at the top right.
    const View views[] = {
        {"rail", Vector(railMiddle, railTop + 0.12f, 0.8f), Vector(railMiddle, railTop, 0.8001f)},
        {"floor", Vector(3, floor + 0.5f, 3), Vector(3, floor, 3.0001f)},
        {"wall", Vector(0, 1, 4), Vector(0, 1, 5)},
    };
    struct Panel {
        const char* name;
        int left, top, right, bottom; // pixels from the top-left corner, inside the panel's edge
    };
    const Panel panels[] = {{"top left", 6, 8, 230, 46}, {"top right", 690, 8, 794, 84}};
    for (const View& view : views) {
        engine->getCamera()->set(view.eye, view.look, Vector(0, 1, 0));
        engine->display();
        const Rgb surface = readBackPixel(400, 300);
        const int surfaceBrightness = std::max({surface.r, surface.g, surface.b});
        for (const Panel& panel : panels) {
            int letters = 0, dark = 0, other = 0;
            for (int y = panel.top; y <= panel.bottom; ++y)
                for (int x = panel.left; x <= panel.right; ++x) {
                    const Rgb p = readBackPixel(x, y);
                    if (isTextRed(p))
                        ++letters;
                    else if (std::max({p.r, p.g, p.b}) < 60)
                        ++dark;
                    else
                        ++other;
                }
            std::cout << view.name << " (" << surface.r << "," << surface.g << "," << surface.b << "), "
                      << panel.name << " panel: " << letters << " text pixels, " << dark << " dark, " << other
                      << " other\n";
            EXPECT_GE(surfaceBrightness, 60)
                << view.name << ": uncovered, the surface would not pass as dark";
            EXPECT_GT(letters, 150) << view.name << ", " << panel.name;
            EXPECT_EQ(other, 0) << view.name << ", " << panel.name;
        }
    }
}

} // namespace

namespace {

// Which pixels of a strip of the back buffer are lit (any channel above half).
std::vector<bool> litPixels(int left, int bottom, int width, int height) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width * height * 3));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(left, bottom, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::vector<bool> lit;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        lit.push_back(rgb[i] > 127 || rgb[i + 1] > 127 || rgb[i + 2] > 127);
    return lit;
}

struct FontCase {
    const char* name;
    void* font;
};

void PrintTo(const FontCase& c, std::ostream* os) {
    *os << c.name;
}

class FontTextureTest : public ::testing::TestWithParam<FontCase> {
protected:
    const SavedGlState savedGl;
};

// Drawn from the font texture, a text covers exactly the pixels GLUT's own bitmaps cover at the same
// pen position, as a changing text and as a kept one.
TEST_P(FontTextureTest, TextFromTheFontTextureIsPixelForPixelGlutsBitmapText) {
    void* const font = GetParam().font;
    const std::string text = "FPS: 59.94 POWER: 13.00 Press 'y' ~{|}@#$%&*()_+-=gjpqy";
    const float x = 16.0f / GL_TEST_WINDOW_WIDTH, y = 300.0f / GL_TEST_WINDOW_HEIGHT;
    const int left = 0, bottom = 280, width = GL_TEST_WINDOW_WIDTH, height = 40;
    const TextOverlay overlay;
    glColor3f(1, 1, 1);

    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2f(x, y);
    for (const char c : text)
        glutBitmapCharacter(font, c);
    const std::vector<bool> glut = litPixels(left, bottom, width, height);

    glClear(GL_COLOR_BUFFER_BIT);
    drawText(font, x, y, text);
    const std::vector<bool> changing = litPixels(left, bottom, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
    drawStaticText(font, x, y, text);
    drawStaticText(font, x, y, text); // the second time from its display list
    const std::vector<bool> kept = litPixels(left, bottom, width, height);

    int lit = 0, differing = 0, differingKept = 0;
    for (std::size_t i = 0; i < glut.size(); ++i) {
        lit += glut[i] ? 1 : 0;
        differing += glut[i] != changing[i] ? 1 : 0;
        differingKept += glut[i] != kept[i] ? 1 : 0;
    }
    std::cout << GetParam().name << ": " << lit << " pixels lit by GLUT, " << differing << " and "
              << differingKept << " differ\n";
    EXPECT_GT(lit, 200);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(differingKept, 0);
    EXPECT_NEAR(textWidth(font, text) * GL_TEST_WINDOW_WIDTH,
                glutBitmapLength(font, reinterpret_cast<const unsigned char*>(text.c_str())), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontTextureTest,
                         ::testing::Values(FontCase{"TextFont", TEXT_FONT}, FontCase{"MenuFont", MENU_FONT}),
                         [](const auto& info) { return std::string(info.param.name); });

// Building a font in the middle of a frame leaves the picture as it was.
TEST(FontTexture, BuildingInTheMiddleOfAFrameLeavesThePicture) {
    const SavedGlState savedGl;
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::vector<bool> before = litPixels(0, 0, 64, 64);
    const Rgb corner = readBackPixel(2, GL_TEST_WINDOW_HEIGHT - 3);
    FontTexture::of(GLUT_BITMAP_TIMES_ROMAN_10); // no other test draws with it: built now
    const Rgb after = readBackPixel(2, GL_TEST_WINDOW_HEIGHT - 3);
    EXPECT_EQ(corner.r, after.r);
    EXPECT_EQ(corner.g, after.g);
    EXPECT_EQ(corner.b, after.b);
    EXPECT_EQ(before, litPixels(0, 0, 64, 64));
}

} // namespace

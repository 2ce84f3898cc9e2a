#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

// The GL tests share one 800 by 600 double-buffered GLUT window, created before the first test.
// Pixels are read from the back buffer, before any swap.

struct Rgb {
    int r, g, b;
};

// The colour of the back buffer at window pixel (x, y), y counted from the top like a screenshot.
Rgb readBackPixel(int x, int y);

// The current GL matrix of that kind (GL_MODELVIEW_MATRIX or GL_PROJECTION_MATRIX), column-major.
std::array<float, 16> currentMatrix(unsigned int which);

class Engine;
class Vector;

// The texture manager reads "Data/" under the working directory, as the game does. These load the
// textures from Data/ under the folder dir, or from the build tree's Data/ (its generated textures),
// wherever the test runs from, and give back what the loading wrote on the console.
std::string loadTexturesFrom(const std::filesystem::path& dir);
std::string loadBuildTreeTextures();
// The build tree: the folder whose Data/ holds the generated textures.
std::filesystem::path buildTreeDir();

// Keeps the shared window's GL state (every attribute and both matrices) while it lives and puts it
// back when it goes, even when a test stops at a failed assertion.
class SavedGlState {
public:
    SavedGlState();
    ~SavedGlState();
    SavedGlState(const SavedGlState&) = delete;
    SavedGlState& operator=(const SavedGlState&) = delete;
};

// The whole engine as the game builds it, initialised, and racked with 'y': aiming at a new frame.
// When the RackedEngine goes, after a failed assertion too, the engine is freed, which takes every
// part of it off the game state, so that the engines of later tests are the only ones to act on a
// state change.
class RackedEngine {
public:
    RackedEngine();
    ~RackedEngine();
    RackedEngine(const RackedEngine&) = delete;
    RackedEngine& operator=(const RackedEngine&) = delete;

    Engine* get() const { return engine; }
    Engine* operator->() const { return engine; }

private:
    Engine* engine;
};

class GameState;

// A fixture on a RackedEngine made in SetUp with its console lines kept quiet, over the shared
// window's GL state, which it puts back afterwards. A fixture that adds to SetUp calls this one first.
class RackedEngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    // Each key as typed, the console lines kept quiet.
    void press(unsigned char key);
    void press(const std::string& keys);

    const SavedGlState savedGl;
    std::unique_ptr<RackedEngine> racked;
    Engine* engine = nullptr;
    GameState* state = nullptr; // the engine's
};

// A fixture that draws the game's scene in the shared window: the textures and the display lists
// loaded once for the suite, and the GL state the game starts with set again before each test, with
// texturing off, as every frame but the very first finds it (the room of the frame before leaves it
// so).
class SceneDrawingFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
};

// Where the current modelview and projection matrices and the viewport put a world point: window
// pixels from the left, from the bottom (as glReadPixels counts) and from the top (as readBackPixel
// and screenshots count), and the window depth (0 at the near plane, 1 at the far one).
struct WindowPoint {
    double x;
    double yFromBottom;
    double yFromTop;
    double depth;
};
WindowPoint projectToWindow(const Vector& world);

// An orthographic view over the whole test window from eye towards look, `up` up the picture:
// halfWidth and halfHeight metres from the middle to the sides and the top, depth from near to far
// metres ahead of the eye.
void lookOrthographic(const Vector& eye, const Vector& look, const Vector& up, double halfWidth,
                      double halfHeight, double near, double far);

// The name Mesa's software renderer (llvmpipe) gives itself: handed to the frames, it has them drawn
// as on that renderer, whatever draws the test.
const char* const SOFTWARE_RENDERER = "llvmpipe (LLVM 15.0.6, 256 bits)";

const int GL_TEST_WINDOW_WIDTH = 800;
const int GL_TEST_WINDOW_HEIGHT = 600;

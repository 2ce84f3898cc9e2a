/*
 * Common ground for the GL tests: loading textures from a chosen folder, reading pixels and
 * matrices back, placing a camera and bringing up a game engine. The OpenGL helpers act on the
 * current context, so the test window must exist first. Changes to the working folder and to
 * OpenGL's state are undone by destructors, so the scope of an object decides how long they last.
 */
#include "support/GlTestSupport.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "Common/Vector.h"
#include "Engine/Engine.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Physics/Physics.h"
#include "Render/GraphicDefinitions.h"
#include "Render/TextureManager.h"
#include "UI/WindowPicture.h"
#include "support/CoutCapture.h"
#include "support/TestFiles.h"

namespace {
// Moves to a folder while it lives, and back when it goes.
class WorkingDirectory {
public:
    // The old folder is noted before the move. If the move throws, no object exists and nothing
    // needs undoing.
    explicit WorkingDirectory(const std::filesystem::path& dir) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous;
};
} // namespace

// File names are opened as Data/..., so this parent of the data folder is the place to load from.
std::filesystem::path buildTreeDir() {
    return std::filesystem::path(testDataDir()).parent_path();
}

// The text is copied out before the capture and then the folder change end, in reverse order of
// creation.
std::string loadTexturesFrom(const std::filesystem::path& dir) {
    const WorkingDirectory inDir(dir);
    const CoutCapture console;
    TextureManager::getInstance()->loadTextures();
    return console.text();
}

std::string loadBuildTreeTextures() {
    return loadTexturesFrom(buildTreeDir());
}

// Takes y from the top while OpenGL counts from the bottom, so y = 0 reads row height - 1. It
// reads the back buffer, so the picture must not have been swapped yet.
Rgb readBackPixel(int x, int y) {
    unsigned char rgb[3] = {0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, GL_TEST_WINDOW_HEIGHT - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return Rgb{rgb[0], rgb[1], rgb[2]};
}

// OpenGL stores matrices by columns, so a translation stands at indices 12 to 14.
std::array<float, 16> currentMatrix(unsigned int which) {
    std::array<float, 16> m{};
    glGetFloatv(which, m.data());
    return m;
}

// Turns y to count from the top: in a viewport 480 high, 470 from the bottom becomes 10.
WindowPoint projectToWindow(const Vector& world) {
    std::array<double, 16> modelview{}, projection{};
    std::array<int, 4> viewport{};
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview.data());
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    double wx = 0, wy = 0, wz = 0;
    gluProject(world.getX(), world.getY(), world.getZ(), modelview.data(), projection.data(), viewport.data(),
               &wx, &wy, &wz);
    return WindowPoint{wx, wy, viewport[3] - wy, wz};
}

// Replaces both matrices and leaves the modelview one selected. A SavedGlState around the call
// brings the old ones back.
void lookOrthographic(const Vector& eye, const Vector& look, const Vector& up, double halfWidth,
                      double halfHeight, double near, double far) {
    glViewport(0, 0, GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, near, far);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.getX(), eye.getY(), eye.getZ(), look.getX(), look.getY(), look.getZ(), up.getX(), up.getY(),
              up.getZ());
}

// Attributes go first because they include the matrix mode, which the next lines change. Pixel
// store settings are client state and are not saved.
SavedGlState::SavedGlState() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

// Each pop needs its own stack selected. Popping the attributes last restores the matrix mode
// found at the start.
SavedGlState::~SavedGlState() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

// The key comes after init and run, and leaves the engine ready for aiming and striking.
RackedEngine::RackedEngine() : engine(new Engine()) {
    engine->init();
    engine->run();
    engine->handleKeyboardEvent('y', 0, 0);
}

RackedEngine::~RackedEngine() {
    delete engine;
}

// The engine and state pointers are borrowed from racked and are valid only while it lives.
void RackedEngineFixture::SetUp() {
    const CoutCapture quiet;
    racked = std::make_unique<RackedEngine>();
    engine = racked->get();
    state = engine->getState();
}

void RackedEngineFixture::press(unsigned char key) {
    const CoutCapture quiet;
    engine->handleKeyboardEvent(key, 0, 0);
}

void RackedEngineFixture::press(const std::string& keys) {
    for (const char key : keys)
        press(static_cast<unsigned char>(key));
}

// Runs once before the suite's first test, so its tests share these textures and definitions.
void SceneDrawingFixture::SetUpTestSuite() {
    WindowPicture::initOpenGLState();
    loadBuildTreeTextures();
    loadGraphicDefinitions();
}

// Undoes what an earlier test changed. Texturing goes off last, so that the setup cannot override
// it.
void SceneDrawingFixture::SetUp() {
    WindowPicture::initOpenGLState();
    glDisable(GL_TEXTURE_2D);
}

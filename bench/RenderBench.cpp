// Frame rate of the racked table: the scene of a new game (22 balls and the table in the room, with
// the balls' shadows) drawn from the start-up camera into an 800 by 600 GLUT window, each frame
// finished and swapped; and of the aiming view from behind the cue ball with and without the shot
// preview. Run from the build directory so that Data/ gives the game's textures.

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "Game/GameLogic.h"
#include "Game/Shot.h"
#include "Model/Ball.h"
#include "Model/Scene.h"
#include "Model/Table.h"
#include "Physics/Physics.h"
#include "Render/Camera.h"
#include "Render/GraphicDefinitions.h"
#include "Render/ShotGuide.h"
#include "Render/TextureManager.h"
#include "UI/WindowPicture.h"

namespace {

const int WINDOW_WIDTH = 800;
const int WINDOW_HEIGHT = 600;

void displayNothing() {}

// One window for the whole run: GLUT cannot be initialised twice in a process.
bool openWindow() {
    static bool open = false;
    if (open)
        return true;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        return false;
    int argc = 1;
    char name[] = "brellix_bench";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    glutCreateWindow("BRELLIX BENCH");
    glutDisplayFunc(displayNothing);
    glViewport(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    WindowPicture::initOpenGLState();
    TextureManager::getInstance()->loadTextures();
    loadGraphicDefinitions();
    open = true;
    return true;
}

// The frame of a new game as the game racks it (the cue ball last), then the table.
struct RackedScene {
    RackedScene() : table(Vector(0, 0, 0)) {
        for (const GameLogic::BallPlacement& placement : GameLogic::frameLayout()) {
            balls.push_back(std::make_unique<Ball>(placement.color, placement.position));
            scene.add(balls.back().get());
            physics.add(balls.back().get());
        }
        physics.setCueBall(balls.back().get());
        scene.add(&table);
    }

    Scene scene;
    Physics physics; // the cue ball is the last added
    std::vector<std::unique_ptr<Ball>> balls;
    Table table;
};

void BM_RackedTableFrame(benchmark::State& state) {
    if (!openWindow()) {
        state.SkipWithError("needs an X display (DISPLAY is not set)");
        return;
    }
    RackedScene racked;
    Camera camera;
    camera.setStartView();
    for (auto _ : state) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        PlayPicture::drawPlayFrame(racked.scene);
        glFinish();
        glutSwapBuffers();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The aiming view: from behind the cue ball, with the shot preview drawn (argument 1) or not (0).
// The preview is played ahead once, on the first frame; the others only draw its lines.
void BM_AimingFrame(benchmark::State& state) {
    if (!openWindow()) {
        state.SkipWithError("needs an X display (DISPLAY is not set)");
        return;
    }
    RackedScene racked;
    ShotGuide guide;
    const bool withPreview = state.range(0) != 0;
    Camera camera;
    camera.setStartView();
    camera.lookFromBehind(racked.balls.back()->getPosition());
    for (auto _ : state) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        PlayPicture::drawPlayFrame(racked.scene);
        if (withPreview) {
            guide.update(racked.physics, camera.getN(), Shot::DEFAULT_SPEED, Vector());
            guide.draw();
        }
        glFinish();
        glutSwapBuffers();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_AimingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RackedTableFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

#include <cstdio>
#include <memory>

#include "Engine/CommandLine.h"
#include "Engine/Engine.h"
#include "Engine/GlutEngine.h"

int main(int argc, char** argv) {
    // Every console line is written out as soon as it ends, also into a pipe or a file, where the
    // output would otherwise wait in a buffer: a program reading the game's lines sees each state
    // change as it happens. The standard streams write through C's standard output.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    const std::unique_ptr<Engine> engine(new Engine());
    // GLUT gets the command line without the game's own option.
    engine->setShotFileToPlay(CommandLine::takeShotFile(argc, argv));
    GlutEngine glutEngine;
    GlutEngine::registerEngine(engine.get());
    glutEngine.startEngine(argc, argv);
    // The main loop has returned: the escape key in a pause ends the game with exit code 1, the
    // window closed by the desktop with 0. The engine goes first, waiting for any plan the computer
    // is still thinking.
    const int status = engine->isQuitAsked() ? 1 : 0;
    GlutEngine::registerEngine(nullptr);
    return status;
}

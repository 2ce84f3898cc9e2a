#include <cstdio>

#include "Engine/CommandLine.h"
#include "Engine/Engine.h"
#include "Engine/GlutEngine.h"

int main(int argc, char** argv) {
    // Every console line is written out as soon as it ends, also into a pipe or a file, where the
    // output would otherwise wait in a buffer: a program reading the game's lines sees each state
    // change as it happens. The standard streams write through C's standard output.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    // The engine lives until the process ends; nothing is torn down at exit.
    Engine* engine = new Engine();
    // GLUT gets the command line without the game's own option.
    engine->setShotFileToPlay(CommandLine::takeShotFile(argc, argv));
    GlutEngine glutEngine;
    GlutEngine::registerEngine(engine);
    glutEngine.startEngine(argc, argv);
    return 1;
}

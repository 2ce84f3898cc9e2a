#include "Engine/CommandLine.h"
#include "Engine/Engine.h"
#include "Engine/GlutEngine.h"

int main(int argc, char** argv) {
    // The engine lives until the process ends; nothing is torn down at exit.
    Engine* engine = new Engine();
    // GLUT gets the command line without the game's own option.
    engine->setShotFileToPlay(CommandLine::takeShotFile(argc, argv));
    GlutEngine glutEngine;
    GlutEngine::registerEngine(engine);
    glutEngine.startEngine(argc, argv);
    return 1;
}

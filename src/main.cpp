#include "Engine/Engine.h"
#include "Engine/GlutEngine.h"

int main(int argc, char** argv) {
    // The engine lives until the process ends; nothing is torn down at exit.
    Engine* engine = new Engine();
    GlutEngine glutEngine;
    GlutEngine::registerEngine(engine);
    glutEngine.startEngine(argc, argv);
    return 1;
}

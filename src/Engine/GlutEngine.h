#pragma once

#include "Engine/FramePacer.h"

class Engine;

// Binds the engine to GLUT: the static callbacks forward every event to the one engine, and the main
// loop turns at the pace the frame pacer sets.
class GlutEngine {
public:
    GlutEngine() = default;
    ~GlutEngine() = default;

    static void registerEngine(Engine* newEngine);
    // Creates the window, registers the callbacks, starts the engine and enters the main loop.
    void startEngine(int argc, char** argv);

    static void display();
    static void idle();
    static void resize(int x, int y);
    static void keyboard(unsigned char key, int x, int y);
    static void mouse(int button, int state, int x, int y);
    static void windowStatus(int status);

private:
    static Engine* engine; // not owned
    static FramePacer pacer;
};

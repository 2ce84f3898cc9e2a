#pragma once

#include "Engine/FramePacer.h"

class Engine;

// Binds the engine to GLUT: the static callbacks forward every event to the one engine, and the main
// loop turns at the pace the frame pacer sets. Every input callback tells the pacer that the picture
// may have changed, so that the next turn draws it.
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
    static void special(int key, int x, int y);
    static void mouse(int button, int state, int x, int y);
    static void motion(int x, int y);
    static void wheel(int wheelNumber, int direction, int x, int y);
    static void windowStatus(int status);

    // The largest window the renderer can draw (GL_MAX_VIEWPORT_DIMS); needs the GL context.
    struct WindowSize {
        int width;
        int height;
    };
    static WindowSize largestWindow();
    // The size cut down to that limit.
    static WindowSize drawableSize(int width, int height, const WindowSize& largest);
    // What every input callback does once the engine has handled the event: the picture may have
    // changed, and the next turn of the loop draws it.
    static void inputHandled();
    // The pacer of the main loop's turns.
    static FramePacer& framePacer() { return pacer; }

private:
    static void nameWindowForTheDesktop();

    static Engine* engine; // not owned
    static FramePacer pacer;
    // While the window is larger than the renderer can draw (until GLUT has shrunk it), no frame.
    static bool windowTooLarge;
    static bool fineDrag; // Shift was held when the button of the drag went down
};

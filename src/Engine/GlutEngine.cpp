#include "Engine/GlutEngine.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>

#include "Engine/Engine.h"
#include "Engine/RasterizerThreads.h"
#include "UI/EventHandler.h"

Engine* GlutEngine::engine = nullptr;
FramePacer GlutEngine::pacer;
bool GlutEngine::windowTooLarge = false;
bool GlutEngine::fineDrag = false;

void GlutEngine::registerEngine(Engine* newEngine) {
    engine = newEngine;
}

void GlutEngine::startEngine(int argc, char** argv) {
    RasterizerThreads::chooseBeforeContext();
    glutInit(&argc, argv);
    // The main loop returns, to main(), which frees the engine: its computer's thread is waited for.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
    glutInitWindowPosition(100, 100);
    // The window is made at its designed size, whatever size (or garbage) -geometry asked for: the
    // renderer must never see a drawable larger than it can draw, not even before the first resize.
    glutInitWindowSize(static_cast<int>(DEF_WIDTH), static_cast<int>(DEF_HEIGHT));
    glutCreateWindow(Engine::WindowSuggestions::windowName);
    nameWindowForTheDesktop();
    glutDisplayFunc(display);
    glutIdleFunc(idle);
    glutReshapeFunc(resize);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutMouseWheelFunc(wheel);
    glutWindowStatusFunc(windowStatus);
    const WindowSize start =
        drawableSize(static_cast<int>(DEF_WIDTH), static_cast<int>(DEF_HEIGHT), largestWindow());
    glutReshapeWindow(start.width, start.height);
    // The window and its GL context exist from here on.
    pacer.enableSwapControl();
    engine->init();
    engine->getEventHandler()->setClock([] { return glutGet(GLUT_ELAPSED_TIME); });
    engine->run();
    glutMainLoop();
}

// The class (WM_CLASS) by which a desktop matches the window to the game's menu entry
// (StartupWMClass), and the process (_NET_WM_PID) it belongs to. freeglut sets neither. Set right
// after the window is made, in the same batch of requests as its mapping, so that the window
// manager finds them when it takes the window on.
void GlutEngine::nameWindowForTheDesktop() {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0)
        return;
    char name[] = "brellix";
    char windowClass[] = "Brellix";
    XClassHint hint{name, windowClass};
    XSetClassHint(display, window, &hint);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XFlush(display);
}

GlutEngine::WindowSize GlutEngine::largestWindow() {
    GLint dims[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    return WindowSize{dims[0], dims[1]};
}

GlutEngine::WindowSize GlutEngine::drawableSize(int width, int height, const WindowSize& largest) {
    return WindowSize{std::min(width, largest.width), std::min(height, largest.height)};
}

void GlutEngine::display() {
    if (windowTooLarge)
        return;
    engine->display();
    glutSwapBuffers();
}

// One turn of the loop: the physics advances whether or not the window is shown, and a shown window
// gets a frame when its picture changes. Events that arrive while the pacer sleeps are handled right
// after it, and the next turn, at most one frame period away, draws what they changed.
void GlutEngine::idle() {
    pacer.waitForNextTurn();
    engine->idle();
    if (!windowTooLarge && pacer.drawsThisTurn(engine->pictureMoves()))
        glutPostRedisplay();
}

// A window grown past what the renderer can draw is shrunk back to the limit at once; until GLUT has
// done so nothing is drawn into it.
void GlutEngine::resize(int x, int y) {
    const WindowSize allowed = drawableSize(x, y, largestWindow());
    windowTooLarge = allowed.width < x || allowed.height < y;
    if (windowTooLarge)
        glutReshapeWindow(allowed.width, allowed.height);
    engine->resize(allowed.width, allowed.height);
    pacer.pictureChanged();
}

// Input posts no frame of its own: the next turn of the loop draws what it changed, so typing cannot
// push the frame rate past the pace. A key that asked to leave the game ends the main loop.
void GlutEngine::keyboard(unsigned char key, int x, int y) {
    engine->handleKeyboardEvent(key, x, y);
    inputHandled();
    if (engine->isQuitAsked())
        glutLeaveMainLoop();
}

void GlutEngine::special(int key, int x, int y) {
    engine->handleSpecialKeyEvent(key, x, y);
    inputHandled();
}

void GlutEngine::inputHandled() {
    pacer.pictureChanged();
}

// Shift is read when a button goes down, the one time GLUT tells it with the pointer's events: it
// holds for the whole drag.
void GlutEngine::mouse(int button, int state, int x, int y) {
    if (state == GLUT_DOWN)
        fineDrag = (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
    engine->handleMouseEvent(button, state, x, y);
    inputHandled();
}

void GlutEngine::motion(int x, int y) {
    engine->handleMouseMotion(x, y, fineDrag);
    inputHandled();
}

void GlutEngine::wheel(int, int direction, int, int) {
    engine->handleMouseWheel(direction);
    inputHandled();
}

void GlutEngine::windowStatus(int status) {
    pacer.setWindowStatus(status);
}

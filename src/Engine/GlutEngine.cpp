#include "Engine/GlutEngine.h"

#include <GL/freeglut.h>

#include "Engine/Engine.h"

Engine* GlutEngine::engine = nullptr;
FramePacer GlutEngine::pacer;

void GlutEngine::registerEngine(Engine* newEngine) {
    engine = newEngine;
}

void GlutEngine::startEngine(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
    glutInitWindowPosition(100, 100);
    glutCreateWindow(Engine::WindowSuggestions::windowName);
    glutDisplayFunc(display);
    glutIdleFunc(idle);
    glutReshapeFunc(resize);
    glutKeyboardFunc(keyboard);
    glutMouseFunc(mouse);
    glutWindowStatusFunc(windowStatus);
    glutReshapeWindow(static_cast<int>(DEF_WIDTH), static_cast<int>(DEF_HEIGHT));
    // The window and its GL context exist from here on.
    pacer.enableSwapControl();
    engine->init();
    engine->run();
    glutMainLoop();
}

void GlutEngine::display() {
    engine->display();
    glutSwapBuffers();
    pacer.frameSwapped();
}

// One turn of the loop: the physics advances whether or not the window is shown, and a shown window
// gets one frame. Events that arrive while the pacer sleeps are handled right after it.
void GlutEngine::idle() {
    pacer.waitForNextTurn();
    engine->idle();
    if (pacer.isWindowShown())
        glutPostRedisplay();
}

void GlutEngine::resize(int x, int y) {
    engine->resize(x, y);
}

// Input posts no frame of its own: the next turn of the loop, at most one frame period away, draws
// what the key changed, so typing cannot push the frame rate past the pace.
void GlutEngine::keyboard(unsigned char key, int x, int y) {
    engine->handleKeyboardEvent(key, x, y);
}

void GlutEngine::mouse(int button, int state, int x, int y) {
    engine->handleMouseEvent(button, state, x, y);
}

void GlutEngine::windowStatus(int status) {
    pacer.setWindowStatus(status);
}

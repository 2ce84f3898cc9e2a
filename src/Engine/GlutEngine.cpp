#include "Engine/GlutEngine.h"

#include <GL/freeglut.h>

#include "Engine/Engine.h"

Engine* GlutEngine::engine = nullptr;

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
    glutReshapeWindow(static_cast<int>(DEF_WIDTH), static_cast<int>(DEF_HEIGHT));
    // The window and its GL context exist from here on.
    engine->init();
    engine->run();
    glutMainLoop();
}

void GlutEngine::display() {
    engine->display();
    glutSwapBuffers();
}

void GlutEngine::idle() {
    engine->idle();
    glutPostRedisplay();
}

void GlutEngine::resize(int x, int y) {
    engine->resize(x, y);
}

void GlutEngine::keyboard(unsigned char key, int x, int y) {
    engine->handleKeyboardEvent(key, x, y);
    glutPostRedisplay();
}

void GlutEngine::mouse(int button, int state, int x, int y) {
    engine->handleMouseEvent(button, state, x, y);
    glutPostRedisplay();
}

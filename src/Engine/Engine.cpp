#include "Engine/Engine.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstring>

#include "Engine/Camera.h"
#include "Engine/GameLogic.h"
#include "Engine/GameState.h"
#include "Engine/GraphicDefinitions.h"
#include "Engine/TextureManager.h"
#include "Model/Scene.h"
#include "Physics/Physics.h"
#include "UI/EventHandler.h"

const char* Engine::WindowSuggestions::windowName = "BRELLIX";

// The text buffer of the on-screen texts; every text is far shorter than its 100 characters.
char avg[100];

namespace {

struct MenuLine {
    float y; // from the bottom, as a fraction of the window height
    const char* text;
};

const float MENU_X = 0.3f;
const MenuLine MENU_LINES[] = {
    {0.55f, "Press 'y' to start game"},
    {0.53f, "Press 'p' to pause"},
    {0.51f, "Press 'h' to hit the ball"},
    {0.49f, "Press 'ESC' during pause to exit application"},
    {0.47f, "For detailed key control check documentation"},
};

const float FPS_X = 0.01f;
const float FPS_Y = 0.97f;
// The power readout stands one line of the 8x13 font (plus two pixels of leading) below the
// frame-rate text, whatever the window's height.
const float TEXT_LINE_PIXELS = 15.0f;

// Light 0: a positional light 5 m above the centre of the table, fixed in the world.
const GLfloat LIGHT_POSITION[] = {0.0f, 5.0f, 0.0f, 1.0f};
const GLfloat LIGHT_AMBIENT[] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat LIGHT_DIFFUSE[] = {0.8f, 0.8f, 0.8f, 1.0f};
const GLfloat LIGHT_SPECULAR[] = {0.5f, 0.5f, 0.5f, 1.0f};

// What a 2D text overlay changes and puts back: raster positions become fractions of the window,
// drawing is unlit and untextured, and the matrices, matrix mode, lighting and texturing switches
// are restored afterwards. Bitmap text is textured like any fragment, so with texturing left on
// (as it is in the main menu) the last bound texture would darken the red text.
// The current colour is not part of the colour-buffer group: it stays as the text left it.
class TextOverlay {
public:
    TextOverlay()
        : lightingWasOn(glIsEnabled(GL_LIGHTING)), texturingWasOn(glIsEnabled(GL_TEXTURE_2D)), matrixMode(0) {
        if (lightingWasOn)
            glDisable(GL_LIGHTING);
        if (texturingWasOn)
            glDisable(GL_TEXTURE_2D);
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluOrtho2D(0, 1, 0, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glPushAttrib(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 0, 0);
    }
    ~TextOverlay() {
        glPopAttrib();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(static_cast<GLenum>(matrixMode));
        if (texturingWasOn)
            glEnable(GL_TEXTURE_2D);
        if (lightingWasOn)
            glEnable(GL_LIGHTING);
    }
    TextOverlay(const TextOverlay&) = delete;
    TextOverlay& operator=(const TextOverlay&) = delete;

private:
    const GLboolean lightingWasOn;
    const GLboolean texturingWasOn;
    GLint matrixMode;
};

void drawText(void* font, float x, float y, const char* text) {
    glRasterPos3f(x, y, 0);
    for (const char* c = text; *c != '\0'; ++c)
        glutBitmapCharacter(font, *c);
}

float textLineStep() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return viewport[3] > 0 ? TEXT_LINE_PIXELS / static_cast<float>(viewport[3]) : 0.0f;
}

} // namespace

void displayMainMenu() {
    const TextOverlay overlay;
    for (const MenuLine& line : MENU_LINES) {
        std::snprintf(avg, sizeof avg, "%s", line.text);
        drawText(GLUT_BITMAP_9_BY_15, MENU_X, line.y, avg);
    }
}

Engine::Engine()
    : state(GameState::getInstance()), textMan(TextureManager::getInstance()), logic(nullptr),
      physics(nullptr), scene(nullptr), eventHandler(nullptr), camera(nullptr), elapsedTime(0), frames(0),
      shownFPS(0) {
    physics = new Physics();
    scene = new Scene();
    camera = new Camera();
    logic = new GameLogic(physics, scene);
    eventHandler = new EventHandler(physics, camera, state);
    // The order of subscription is the order in which every state change is delivered.
    state->subscribe(this);
    state->subscribe(eventHandler);
    state->subscribe(physics);
    state->subscribe(logic);
}

void Engine::initOpenGLState() {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glColorMaterial(GL_FRONT, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glDepthFunc(GL_LESS);
    glLightfv(GL_LIGHT0, GL_AMBIENT, LIGHT_AMBIENT);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, LIGHT_DIFFUSE);
    glLightfv(GL_LIGHT0, GL_SPECULAR, LIGHT_SPECULAR);
}

void Engine::init() {
    state->setCurrentState(GameState::INIT);
    textMan->loadTextures();
    initOpenGLState();
    loadGraphicDefinitions();
}

void Engine::run() {
    camera->setShape(50, 4.0f / 3.0f, 0.1f, 30);
    camera->set(Vector(0, 1, -2), Vector(0, 0, 0), Vector(0, 1, 0));
    state->setCurrentState(GameState::MAIN_MENU);
}

void Engine::idle() {
    switch (state->getCurrentState()) {
    case GameState::ANIMATION: {
        physicsTimer.stop();
        const real duration = static_cast<real>(physicsTimer.getElapsedTimeInMicroSec());
        physics->physicsUpdate(duration);
        physicsTimer.start();
        break;
    }
    case GameState::PAUSE_ANI:
    case GameState::HIT_BALL:
        // Time spent aiming or paused must not reach the first step of the next animation.
        physicsTimer.stop();
        physicsTimer.start();
        break;
    default:
        break;
    }
}

bool Engine::isPlayState() const {
    switch (state->getCurrentState()) {
    case GameState::HIT_BALL:
    case GameState::ANIMATION:
    case GameState::PAUSE_HIT:
    case GameState::PAUSE_ANI:
        return true;
    default:
        return false;
    }
}

void Engine::drawScene() {
    const GameState::State current = state->getCurrentState();
    if (current == GameState::PAUSE_HIT || current == GameState::PAUSE_ANI)
        camera->rotate(0.1f); // a paused game slowly circles the table
    // Given under the camera's view, so the light stays fixed in the world.
    glLightfv(GL_LIGHT0, GL_POSITION, LIGHT_POSITION);
    Vector lightPosition(0, 1, 0);
    scene->draw();
    scene->drawShadows(lightPosition);
    glFlush();
}

void Engine::display() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const GameState::State current = state->getCurrentState();
    if (current == GameState::MAIN_MENU || current == GameState::NEW_GAME)
        displayMainMenu();
    else
        drawScene();
    drawTexts();
}

// The power readout (in the play states) and the frame-rate text, last of all, in one overlay.
void Engine::drawTexts() {
    countFrame();
    const TextOverlay overlay;
    if (isPlayState()) {
        std::snprintf(avg, sizeof avg, "POWER: %.2f", static_cast<double>(physics->getPower()));
        drawText(GLUT_BITMAP_8_BY_13, FPS_X, FPS_Y - textLineStep(), avg);
    }
    std::snprintf(avg, sizeof avg, "FPS: %2.2f", shownFPS);
    drawText(GLUT_BITMAP_8_BY_13, FPS_X, FPS_Y, avg);
}

// The frame rate shown is the average since the counter last reset, over at most one second.
void Engine::countFrame() {
    renderTimer.stop();
    elapsedTime += renderTimer.getElapsedTimeInMilliSec();
    if (elapsedTime >= 1000) {
        // A new one-second window starts; this frame shows the last rate computed.
        frames = 0;
        elapsedTime = 0;
    } else if (elapsedTime > 0) {
        shownFPS = static_cast<double>(frames * 1000) / elapsedTime;
    }
    frames += 1;
    renderTimer.start();
}

void Engine::resize(int Width, int Height) {
    glViewport(0, 0, Width, Height);
}

void Engine::handleKeyboardEvent(unsigned char key, int x, int y) {
    eventHandler->handleKeyboardEvent(key, x, y);
}

void Engine::handleMouseEvent(int button, int buttonState, int x, int y) {
    eventHandler->handleMouseEvent(button, buttonState, x, y);
}

void Engine::processNotification(ISubject* subject) {
    // The engine reads the state on every idle and display call instead of reacting here.
    (void)subject;
}

/*
 * Draws the menu or a frame of play according to the game state, then notes the state, view and
 * content it drew. pictureMoves() compares the present with those notes, so the main loop can
 * leave a still picture alone. Both paths share the depth halves and the overlays.
 */
#include "UI/WindowPicture.h"

#include <GL/gl.h>

#include "Session/Session.h"

namespace {

const GLfloat LIGHT_AMBIENT[] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat LIGHT_DIFFUSE[] = {0.8f, 0.8f, 0.8f, 1.0f};
const GLfloat LIGHT_SPECULAR[] = {0.5f, 0.5f, 0.5f, 1.0f};

// Compares exactly, with no tolerance, so the slightest camera movement counts as a new view.
bool sameVector(const Vector& a, const Vector& b) {
    return a.getX() == b.getX() && a.getY() == b.getY() && a.getZ() == b.getZ();
}

bool sameView(const Camera::View& a, const Camera::View& b) {
    return sameVector(a.eye, b.eye) && sameVector(a.u, b.u) && sameVector(a.v, b.v) && sameVector(a.n, b.n);
}

} // namespace

// Members are built in the order the class declares them: depthHalves and overlays must stay
// declared before play, which is handed both.
WindowPicture::WindowPicture(const PlayPicture::Sources& sources, const HelpOverlay& help,
                             const TournamentScreen& tournament, int mostPerSecond)
    : state(sources.state), camera(sources.camera), session(sources.session), physics(sources.physics),
      overlays(sources.session, help, sources.screens, mostPerSecond), play(sources, depthHalves, overlays),
      menu(sources.session, sources.screens, tournament) {}

void WindowPicture::initOpenGLState() {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    // Set before colour material is enabled; otherwise the current colour would at once overwrite
    // the ambient material too, which OpenGL tracks by default.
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

void WindowPicture::useFor(const char* renderer) {
    depthHalves.useFor(renderer);
    frames.useFor(renderer);
}

void WindowPicture::display() {
    overlays.frameBegun();
    const GameState::State current = state.getCurrentState();
    if (current == GameState::MAIN_MENU || current == GameState::NEW_GAME)
        drawMenu();
    else
        frames.draw(play);
    drawnState = current;
    drawnView = camera.getView();
    drawnContent = contentNow();
}

void WindowPicture::drawMenu() {
    // The menu paints over the window, so the next frame of play cannot build on the last one.
    frames.forget();
    menu.draw(depthHalves);
    overlays.countFrame();
    overlays.draw(state.getCurrentState());
    DepthHalves::endFrame();
}

// Leaves the notes of the last frame alone, so pictureMoves() still compares with what display()
// drew.
void WindowPicture::drawReferenceFrame() {
    frames.drawReference(play);
}

void WindowPicture::forget() {
    depthHalves.forget();
    frames.forget();
}

PictureContent WindowPicture::contentNow() const {
    return PictureContent::of(session.getMatch(), physics);
}

bool WindowPicture::pictureMoves() const {
    const GameState::State current = state.getCurrentState();
    if (current != drawnState || !sameView(camera.getView(), drawnView) || contentNow() != drawnContent)
        return true;
    if (frames.owesStillFrame())
        return true;
    // NEW_GAME counts as moving although display() draws the menu for it.
    return current != GameState::HIT_BALL && current != GameState::MAIN_MENU;
}

#include "Render/TextOverlay.h"

#include <GL/freeglut.h>

namespace {
// The viewport's size in pixels: width at 0, height at 1.
void viewportSize(GLint size[2]) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    size[0] = viewport[2];
    size[1] = viewport[3];
}
} // namespace

TextOverlay::TextOverlay() : matrixMode(0) {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, 1, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3f(1, 0, 0);
}

TextOverlay::~TextOverlay() {
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glPopAttrib();
}

void drawText(void* font, float x, float y, const char* text) {
    glRasterPos3f(x, y, 0);
    for (const char* c = text; *c != '\0'; ++c)
        glutBitmapCharacter(font, *c);
}

void drawTextRightAligned(void* font, float right, float y, const char* text) {
    drawText(font, right - textWidth(font, text), y, text);
}

void drawTextCentred(void* font, float y, const char* text) {
    drawText(font, 0.5f - textWidth(font, text) / 2, y, text);
}

float textWidth(void* font, const char* text) {
    GLint size[2];
    viewportSize(size);
    const int pixels = glutBitmapLength(font, reinterpret_cast<const unsigned char*>(text));
    return size[0] > 0 ? static_cast<float>(pixels) / static_cast<float>(size[0]) : 0.0f;
}

float textLineStep() {
    GLint size[2];
    viewportSize(size);
    return size[1] > 0 ? TEXT_LINE_PIXELS / static_cast<float>(size[1]) : 0.0f;
}

OverlayPoint fromTopLeft(float rightPixels, float downPixels) {
    GLint size[2];
    viewportSize(size);
    if (size[0] <= 0 || size[1] <= 0)
        return OverlayPoint{0, 1};
    return OverlayPoint{rightPixels / static_cast<float>(size[0]),
                        1.0f - downPixels / static_cast<float>(size[1])};
}

OverlayPoint fromTopRight(float leftPixels, float downPixels) {
    const OverlayPoint fromLeft = fromTopLeft(leftPixels, downPixels);
    return OverlayPoint{1.0f - fromLeft.x, fromLeft.y};
}

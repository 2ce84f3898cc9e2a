#pragma once

#include <GL/freeglut.h>

// The font of the texts of play.
void* const TEXT_FONT = GLUT_BITMAP_8_BY_13;
// The first line of text stands this far below the window's top, and each further line of TEXT_FONT
// (13 pixels high, plus two pixels of leading) this much lower, pixels.
const float FIRST_BASELINE_PIXELS = 18.0f;
const float TEXT_LINE_PIXELS = 15.0f;

// What a 2D text overlay changes and puts back: raster positions become fractions of the window,
// drawing is unlit, untextured and in front of everything (no depth test: the texts lie over the
// picture, however near the scene comes to the eye), and the matrices, the matrix mode and every
// switch are restored afterwards. Bitmap text is textured like any fragment, so with texturing left
// on (as it is in the main menu) the last bound texture would darken the red text.
// The current colour is not part of the pushed groups: it stays as the text left it.
class TextOverlay {
public:
    TextOverlay();
    ~TextOverlay();
    TextOverlay(const TextOverlay&) = delete;
    TextOverlay& operator=(const TextOverlay&) = delete;

private:
    GLint matrixMode;
};

// Under a TextOverlay: positions are fractions of the window, x from the left, y from the bottom.
void drawText(void* font, float x, float y, const char* text);
// The same, ending at x = right, or centred on x = 0.5.
void drawTextRightAligned(void* font, float right, float y, const char* text);
void drawTextCentred(void* font, float y, const char* text);
// How much of the window's width the text takes.
float textWidth(void* font, const char* text);
// TEXT_LINE_PIXELS as a fraction of the window's height.
float textLineStep();

// A place given in pixels from the window's top-left (or top-right) corner, as a fraction of the
// window for the overlay's projection.
struct OverlayPoint {
    float x;
    float y;
};
OverlayPoint fromTopLeft(float rightPixels, float downPixels);
OverlayPoint fromTopRight(float leftPixels, float downPixels);

#pragma once

#include <GL/freeglut.h>

#include <string>
#include <vector>

// The font of the texts of play, and the larger one of the main menu.
void* const TEXT_FONT = GLUT_BITMAP_9_BY_15;
void* const MENU_FONT = GLUT_BITMAP_HELVETICA_18;
// The first line of text stands this far below the window's top (clear of the panel's edge), and
// each further line of TEXT_FONT this much lower, pixels: its letters reach 12 pixels above the
// baseline and 3 below, so lines 19 pixels apart leave 4 pixels between a descender and the capitals
// of the line below.
const float FIRST_BASELINE_PIXELS = 22.0f;
const float TEXT_LINE_PIXELS = 19.0f;
// The same for MENU_FONT (letters from 14 above the baseline to 4 below).
const float MENU_LINE_PIXELS = 24.0f;

// The texts' colour: a light red that reads on the dark panels, whatever lies behind them.
const float TEXT_COLOUR[3] = {1.0f, 0.28f, 0.2f};
// The panels: near-black, letting a little of the picture through.
const float PANEL_COLOUR[4] = {0.02f, 0.02f, 0.04f, 0.72f};
// Room between a panel's edge and the letters on it, pixels.
const float PANEL_PADDING_PIXELS = 4.0f;

// What a 2D text overlay changes and puts back: positions become fractions of the window, drawing is
// unlit and in front of everything (no depth test: the texts lie over the picture, however near the
// scene comes to the eye), and the matrices, the matrix mode, the texture binding and every switch
// are restored afterwards. The current colour starts as TEXT_COLOUR and is not put back.
class TextOverlay {
public:
    TextOverlay();
    ~TextOverlay();
    TextOverlay(const TextOverlay&) = delete;
    TextOverlay& operator=(const TextOverlay&) = delete;

private:
    GLint matrixMode;
};

// Under a TextOverlay: positions are fractions of the window, x from the left, y from the bottom;
// a text's position is its pen on the baseline. Texts are drawn in the current colour.
void drawText(void* font, float x, float y, const std::string& text);
// The same for a text that never changes (kept as a display list).
void drawStaticText(void* font, float x, float y, const std::string& text);
// The same, ending at x = right, or centred on x = 0.5.
void drawTextRightAligned(void* font, float right, float y, const std::string& text);
void drawTextCentred(void* font, float y, const std::string& text);
// How much of the window's width the text takes.
float textWidth(void* font, const std::string& text);
// TEXT_LINE_PIXELS (or any other height in pixels) as a fraction of the window's height.
float textLineStep();
float pixelsHigh(float pixels);

// A dark translucent panel with these edges (fractions of the window); leaves the current colour
// as it found it.
void drawPanel(float left, float bottom, float right, float top);
// The panel behind `lines` lines of the font, `width` wide (fractions), the first line's pen at
// (left, firstBaseline) and each further line `lineStep` lower: from the top of the first line's
// letters to the bottom of the last one's, with PANEL_PADDING_PIXELS all round.
void drawPanelBehind(void* font, float left, float firstBaseline, float width, int lines, float lineStep);

enum class TextAlign { LEFT, RIGHT, CENTRE };
// Lines one under the other on one panel, the first with its baseline at firstBaseline and each
// further one lineStep lower (fractions of the window); they start at x, end at x, or are centred
// on x. The static kind keeps each line as a display list: for lines that never change.
void drawTextBlock(void* font, float x, float firstBaseline, float lineStep, TextAlign align,
                   const std::vector<std::string>& lines);
void drawStaticTextBlock(void* font, float x, float firstBaseline, float lineStep, TextAlign align,
                         const std::vector<std::string>& lines);

// A place given in pixels from the window's top-left (or top-right) corner, as a fraction of the
// window for the overlay's projection.
struct OverlayPoint {
    float x;
    float y;
};
OverlayPoint fromTopLeft(float rightPixels, float downPixels);
OverlayPoint fromTopRight(float leftPixels, float downPixels);

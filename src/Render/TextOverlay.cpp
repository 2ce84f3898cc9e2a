/*
 * Draws text and dark panels over the picture in window fractions, on OpenGL's fixed-function
 * matrix and attribute stacks. A TextOverlay must be alive round the drawing calls: its
 * constructor sets the 0 to 1 projection they rely on, and its destructor puts the state back.
 * Single texts go through drawInPixels, which turns fractions into whole pixels; blocks measure
 * their lines, lay a panel and then draw each line through those same calls. Texts and panels
 * report the area they cover to OverlayBounds before drawing.
 */
#include "Render/TextOverlay.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>

#include "Render/FontTexture.h"
#include "Render/OverlayBounds.h"

namespace {
struct ViewportSize {
    float width;
    float height;
};

// Asks OpenGL on each call, so a resized viewport takes effect at once. Either side may be 0, so
// callers check before dividing.
ViewportSize viewportSize() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return ViewportSize{static_cast<float>(viewport[2]), static_cast<float>(viewport[3])};
}

// Draws through the font with one unit a pixel, the pen on the whole pixel nearest (x, y), so that
// the letters fall exactly on the texels of the font.
template <typename Draw> void drawInPixels(void* font, float x, float y, Draw draw) {
    const ViewportSize size = viewportSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    FontTexture& texture = FontTexture::of(font);
    glPushMatrix();
    // On top of the 0 to 1 projection this makes one unit a pixel. It multiplies the current
    // matrix, so GL_MODELVIEW must be current, as the TextOverlay constructor leaves it.
    glScalef(1 / size.width, 1 / size.height, 1);
    texture.bind();
    draw(texture, static_cast<int>(std::lround(x * size.width)),
         static_cast<int>(std::lround(y * size.height)));
    glDisable(GL_ALPHA_TEST);
    // A panel drawn next must be plain colour, so texturing may not stay on.
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
} // namespace

TextOverlay::TextOverlay() : matrixMode(0) {
    // GL_CURRENT_BIT is left out, which is why the colour outlives the overlay.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The matrix mode belongs to none of the attribute groups pushed above, so it is kept by hand.
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, 1, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3fv(TEXT_COLOUR);
}

// Undoes the constructor in reverse. The first pop takes the modelview matrix, so code drawing
// under the overlay must leave GL_MODELVIEW current and its pushes and pops balanced.
TextOverlay::~TextOverlay() {
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glPopAttrib();
}

namespace {
// The letters of a text whose pen stands at pixel (x, y), one pixel more all round.
void noteText(const FontTexture& texture, int x, int y, const std::string& text) {
    // With y = 100, a descent of 3 and an ascent of 12, the rectangle runs from 96 to 113.
    OverlayBounds::notePixels(
        PixelRect(x - 1, y - texture.descent() - 1, x + texture.width(text) + 1, y + texture.ascent() + 1));
}
} // namespace

void drawText(void* font, float x, float y, const std::string& text) {
    drawInPixels(font, x, y, [&text](FontTexture& texture, int px, int py) {
        noteText(texture, px, py, text);
        texture.draw(px, py, text);
    });
}

void drawStaticText(void* font, float x, float y, const std::string& text) {
    drawInPixels(font, x, y, [&text](FontTexture& texture, int px, int py) {
        noteText(texture, px, py, text);
        texture.drawStatic(px, py, text);
    });
}

void drawTextRightAligned(void* font, float right, float y, const std::string& text) {
    drawText(font, right - textWidth(font, text), y, text);
}

void drawTextCentred(void* font, float y, const std::string& text) {
    drawText(font, 0.5f - textWidth(font, text) / 2, y, text);
}

float textWidth(void* font, const std::string& text) {
    const ViewportSize size = viewportSize();
    // Without a viewport width the result is 0 rather than a division by zero.
    return size.width > 0 ? static_cast<float>(FontTexture::of(font).width(text)) / size.width : 0.0f;
}

float textLineStep() {
    return pixelsHigh(TEXT_LINE_PIXELS);
}

float pixelsHigh(float pixels) {
    const ViewportSize size = viewportSize();
    return size.height > 0 ? pixels / size.height : 0.0f;
}

void drawPanel(float left, float bottom, float right, float top) {
    GLfloat colour[4];
    // Saved so that text drawn after the panel keeps its colour.
    glGetFloatv(GL_CURRENT_COLOR, colour);
    OverlayBounds::notePanel(left, bottom, right, top);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4fv(PANEL_COLOUR);
    glRectf(left, bottom, right, top);
    // Blending ends up off even if it was on before; the overlay's end restores it.
    glDisable(GL_BLEND);
    glColor4fv(colour);
}

void drawPanelBehind(void* font, float left, float firstBaseline, float width, int lines, float lineStep) {
    const ViewportSize size = viewportSize();
    if (size.width <= 0 || size.height <= 0 || lines <= 0)
        return;
    const FontTexture& texture = FontTexture::of(font);
    const float padX = PANEL_PADDING_PIXELS / size.width, padY = PANEL_PADDING_PIXELS / size.height;
    const float top = firstBaseline + static_cast<float>(texture.ascent()) / size.height + padY;
    // Three lines have two steps between them: at 19 pixels a step, a descent of 3 and padding of
    // 4, the bottom lies 45 pixels below the first baseline.
    const float bottom = firstBaseline - lineStep * static_cast<float>(lines - 1) -
                         static_cast<float>(texture.descent()) / size.height - padY;
    drawPanel(left - padX, bottom, left + width + padX, top);
}

namespace {
template <typename DrawLine>
void drawBlock(void* font, float x, float firstBaseline, float lineStep, TextAlign align,
               const std::vector<std::string>& lines, DrawLine drawLine) {
    // The widest line sets the panel's width. An empty list draws nothing: the panel call returns
    // on 0 lines and the loop never runs.
    float width = 0;
    for (const std::string& line : lines)
        width = std::max(width, textWidth(font, line));
    const float left = align == TextAlign::LEFT ? x : align == TextAlign::RIGHT ? x - width : x - width / 2;
    // The panel goes first because, with no depth test, whatever is drawn later covers it.
    drawPanelBehind(font, left, firstBaseline, width, static_cast<int>(lines.size()), lineStep);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // In a block 0.3 wide, a line of 0.2 has 0.1 to spare: right-aligned it starts 0.1 in,
        // centred 0.05.
        const float spare = width - textWidth(font, lines[i]);
        const float start = align == TextAlign::LEFT    ? left
                            : align == TextAlign::RIGHT ? left + spare
                                                        : left + spare / 2;
        drawLine(font, start, firstBaseline - lineStep * static_cast<float>(i), lines[i]);
    }
}
} // namespace

void drawTextBlock(void* font, float x, float firstBaseline, float lineStep, TextAlign align,
                   const std::vector<std::string>& lines) {
    drawBlock(font, x, firstBaseline, lineStep, align, lines, drawText);
}

void drawStaticTextBlock(void* font, float x, float firstBaseline, float lineStep, TextAlign align,
                         const std::vector<std::string>& lines) {
    drawBlock(font, x, firstBaseline, lineStep, align, lines, drawStaticText);
}

OverlayPoint fromTopLeft(float rightPixels, float downPixels) {
    const ViewportSize size = viewportSize();
    if (size.width <= 0 || size.height <= 0)
        return OverlayPoint{0, 1};
    // Pixels count downwards but the overlay's y grows upwards: 30 down in a window 600 high gives
    // 0.95.
    return OverlayPoint{rightPixels / size.width, 1.0f - downPixels / size.height};
}

// Mirrors x only, so 8 pixels in an 800-wide window gives 0.99.
OverlayPoint fromTopRight(float leftPixels, float downPixels) {
    const OverlayPoint fromLeft = fromTopLeft(leftPixels, downPixels);
    return OverlayPoint{1.0f - fromLeft.x, fromLeft.y};
}

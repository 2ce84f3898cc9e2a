/*
 * Turns a GLUT bitmap font into an alpha texture and draws text from it as textured quads. Text
 * code gets its font from of(), which runs build() when the current GL context is not the one the
 * font was built in, and then calls bind() before draw() or drawStatic(). Both place the pen with
 * a translation and leave the quads to quads(), whose cell layout must match the one build()
 * wrote. The advance table filled in build() spaces the letters and also gives width() its result.
 */
#include "Render/FontTexture.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <GL/glx.h>

#include <algorithm>
#include <vector>

namespace {

const int PEN_X = 4; // pixels of a cell left of the pen: room for letters that reach back

// Doubles from 1, so a power of two comes back unchanged and anything below 2 gives 1; 272 gives
// 512.
int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// Under a projection of one unit a pixel from the window's bottom-left corner, with nothing but
// plain colour: what glutBitmapCharacter draws then is the letter's own pixels. Puts everything
// back when it goes.
class PixelCanvas {
public:
    PixelCanvas() {
        // The attribute stack does not hold the matrices, so these are pushed separately below. It
        // does hold the viewport, the matrix mode, the buffer selection and the texture binding.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluOrtho2D(0, viewport[2], 0, viewport[3]);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glViewport(0, 0, viewport[2], viewport[3]);
        for (const GLenum capability : {GL_LIGHTING, GL_TEXTURE_2D, GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST,
                                        GL_SCISSOR_TEST, GL_FOG, GL_DITHER})
            glDisable(capability);
        glReadBuffer(GL_BACK);
        glDrawBuffer(GL_BACK);
        // Rows are packed without padding. At the default alignment of 4 a 17-byte row would take
        // 20 bytes and glReadPixels would write past the end of the cell.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~PixelCanvas() {
        // The matrices go first, each under its own mode; popping the attributes last brings back
        // the caller's matrix mode.
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glPopClientAttrib();
        glPopAttrib();
    }
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;
};

} // namespace

FontTexture& FontTexture::of(void* glutFont) {
    // Kept for the whole run, like the fonts GLUT itself keeps.
    static std::map<void*, FontTexture*> fonts;
    FontTexture*& font = fonts[glutFont];
    if (font == nullptr)
        font = new FontTexture(glutFont);
    // A new font has a null context, so this one test covers both the first build and a change of
    // context.
    if (font->context != glXGetCurrentContext())
        font->build();
    return *font;
}

FontTexture::FontTexture(void* glutFont)
    : glutFont(glutFont), context(nullptr), texture(0), cellWidth(0), cellHeight(0), baseline(0),
      textureWidth(0), textureHeight(0), advance(), above(0), below(0) {}

// Each letter is drawn into the bottom-left corner of the back buffer and read back from there; the
// pixels it covered are put back afterwards, so building is invisible even in the middle of a frame.
void FontTexture::build() {
    const int lineHeight = glutBitmapHeight(glutFont);
    int widest = 0;
    for (int c = FIRST_CHARACTER; c <= LAST_CHARACTER; ++c) {
        advance[c] = glutBitmapWidth(glutFont, c);
        widest = std::max(widest, advance[c]);
    }
    // With a widest advance of 9 and a line height of 15, a cell is 17 by 30 pixels with its
    // baseline at 7. The texture then needs 272 by 180 pixels and becomes 512 by 256.
    cellWidth = widest + 2 * PEN_X;
    cellHeight = 2 * lineHeight;
    baseline = lineHeight / 2;
    const int rows = (LAST_CHARACTER - FIRST_CHARACTER) / COLUMNS + 1;
    textureWidth = powerOfTwoAtLeast(COLUMNS * cellWidth);
    textureHeight = powerOfTwoAtLeast(rows * cellHeight);
    std::vector<GLubyte> alpha(static_cast<std::size_t>(textureWidth * textureHeight), 0);
    std::vector<GLubyte> cell(static_cast<std::size_t>(cellWidth * cellHeight), 0);
    above = below = 0;
    {
        // Lives only to the end of this block, so the caller's state is back before build()
        // returns.
        const PixelCanvas canvas;
        std::vector<GLubyte> underneath(static_cast<std::size_t>(cellWidth * cellHeight * 4), 0);
        glReadPixels(0, 0, cellWidth, cellHeight, GL_RGBA, GL_UNSIGNED_BYTE, underneath.data());
        // glClear ignores the viewport but obeys the scissor box; without it each clear would wipe
        // the whole back buffer.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, cellWidth, cellHeight);
        glClearColor(0, 0, 0, 0);
        glColor3f(1, 1, 1);
        for (int c = FIRST_CHARACTER; c <= LAST_CHARACTER; ++c) {
            glClear(GL_COLOR_BUFFER_BIT);
            // The raster position takes on the current colour and moves on with each character
            // drawn, so it is set again for every letter, after the colour.
            glRasterPos2i(PEN_X, baseline);
            glutBitmapCharacter(glutFont, c);
            glReadPixels(0, 0, cellWidth, cellHeight, GL_RED, GL_UNSIGNED_BYTE, cell.data());
            const int index = c - FIRST_CHARACTER;
            // 'A' is 65, so its index is 33: column 1 of row 2, counted from the bottom.
            const int left = (index % COLUMNS) * cellWidth, bottom = (index / COLUMNS) * cellHeight;
            for (int y = 0; y < cellHeight; ++y)
                for (int x = 0; x < cellWidth; ++x) {
                    if (cell[static_cast<std::size_t>(y * cellWidth + x)] < 128)
                        continue;
                    alpha[static_cast<std::size_t>((bottom + y) * textureWidth + left + x)] = 255;
                    // The row at the baseline counts as one pixel above it, the row beneath as one
                    // below.
                    above = std::max(above, y - baseline + 1);
                    below = std::max(below, baseline - y);
                }
        }
        glDisable(GL_SCISSOR_TEST);
        glRasterPos2i(0, 0);
        glDrawPixels(cellWidth, cellHeight, GL_RGBA, GL_UNSIGNED_BYTE, underneath.data());
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, textureWidth, textureHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     alpha.data());
    }
    context = glXGetCurrentContext();
    lists.clear(); // those of another context
}

void FontTexture::bind() const {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    // Modulating with an alpha texture keeps the current colour and multiplies its alpha, so the
    // colour's own alpha must exceed 0.5 for letters to show.
    glAlphaFunc(GL_GREATER, 0.5f);
}

void FontTexture::draw(int x, int y, const std::string& text) const {
    glPushMatrix();
    glTranslatef(static_cast<GLfloat>(x), static_cast<GLfloat>(y), 0);
    quads(text);
    glPopMatrix();
}

void FontTexture::drawStatic(int x, int y, const std::string& text) {
    GLuint& list = lists[text];
    // A text seen for the first time gets a zero entry from the map. The list holds neither
    // position nor colour, so one list serves the same text anywhere and in whatever colour is
    // current.
    if (list == 0) {
        list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        quads(text);
        glEndList();
    }
    glPushMatrix();
    glTranslatef(static_cast<GLfloat>(x), static_cast<GLfloat>(y), 0);
    glCallList(list);
    glPopMatrix();
}

// One quad a character, the whole cell of the letter, with the pen at the origin on the baseline.
void FontTexture::quads(const std::string& text) const {
    const GLfloat s = static_cast<GLfloat>(cellWidth) / static_cast<GLfloat>(textureWidth);
    const GLfloat t = static_cast<GLfloat>(cellHeight) / static_cast<GLfloat>(textureHeight);
    int pen = 0;
    glBegin(GL_QUADS);
    for (const char character : text) {
        // Where char is signed, bytes above 127 would otherwise come out negative.
        const int c = static_cast<unsigned char>(character);
        if (c < FIRST_CHARACTER || c > LAST_CHARACTER)
            continue;
        const int index = c - FIRST_CHARACTER;
        const GLfloat s0 = s * static_cast<GLfloat>(index % COLUMNS),
                      t0 = t * static_cast<GLfloat>(index / COLUMNS);
        // The cell starts PEN_X left of the pen, so neighbouring quads overlap; the alpha test
        // keeps the empty part of one from covering the other.
        const GLfloat x0 = static_cast<GLfloat>(pen - PEN_X), y0 = static_cast<GLfloat>(-baseline);
        const GLfloat x1 = x0 + static_cast<GLfloat>(cellWidth), y1 = y0 + static_cast<GLfloat>(cellHeight);
        glTexCoord2f(s0, t0);
        glVertex2f(x0, y0);
        glTexCoord2f(s0 + s, t0);
        glVertex2f(x1, y0);
        glTexCoord2f(s0 + s, t0 + t);
        glVertex2f(x1, y1);
        glTexCoord2f(s0, t0 + t);
        glVertex2f(x0, y1);
        pen += advance[c];
    }
    glEnd();
}

// Skips the same characters as quads(), so the result is where the pen ends up after drawing.
int FontTexture::width(const std::string& text) const {
    int pixels = 0;
    for (const char character : text) {
        const int c = static_cast<unsigned char>(character);
        if (c >= FIRST_CHARACTER && c <= LAST_CHARACTER)
            pixels += advance[c];
    }
    return pixels;
}

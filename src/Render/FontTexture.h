#pragma once

#include <GL/gl.h>

#include <map>
#include <string>

// A GLUT bitmap font as one texture: every printable character is drawn once with
// glutBitmapCharacter, read back and kept as a cell of an alpha texture, so that a line of text
// costs one textured quad a character instead of a bitmap a character, and a line that never
// changes is one display list. The letters come out pixel for pixel as GLUT draws them.
// The texture and the lists belong to the GL context current when the font was first drawn; in
// another context the font is built again.
class FontTexture {
public:
    // The font for a GLUT bitmap font (GLUT_BITMAP_9_BY_15, ...), built on first use; needs the GL
    // context. Building reads the window's back buffer and puts back what it found there.
    static FontTexture& of(void* glutFont);

    // Draws the text with its pen starting at window pixel (x, y) on the baseline, in the current
    // colour, under a projection in which one unit is one pixel from the bottom-left corner.
    // Expects texturing, alpha test and the font's texture set up by bind().
    void draw(int x, int y, const std::string& text) const;
    // The same through a display list kept for this text: for texts that never change.
    void drawStatic(int x, int y, const std::string& text);
    // Texturing with the font's texture, letters where the texture has them, nothing elsewhere.
    void bind() const;

    // Pixels the text advances, as glutBitmapLength gives them.
    int width(const std::string& text) const;
    // How far the letters reach above and below the baseline, pixels.
    int ascent() const { return above; }
    int descent() const { return below; }

private:
    explicit FontTexture(void* glutFont);
    void build();
    void quads(const std::string& text) const;

    static const int FIRST_CHARACTER = 32; // space
    static const int LAST_CHARACTER = 126; // '~'
    static const int COLUMNS = 16;         // cells in a row of the texture

    void* glutFont;
    void* context; // the GL context the texture and the lists live in
    GLuint texture;
    int cellWidth; // pixels of a cell, the pen at (PEN_X, baseline) in it
    int cellHeight;
    int baseline;     // rows of the cell below the pen
    int textureWidth; // powers of two
    int textureHeight;
    int advance[LAST_CHARACTER + 1];
    int above;
    int below;
    std::map<std::string, GLuint> lists; // the static texts drawn so far
};

/*
 * Copies the back buffer's colour and depth into memory and writes chosen rectangles of them back.
 * capture() sets the size and both arrays together and restore() clips to that size, so before a
 * capture or after forget() nothing is drawn. The macro must come before the GL headers for
 * glext.h to declare its functions.
 */
#define GL_GLEXT_PROTOTYPES
#include "Render/StillPicture.h"

#include <GL/gl.h>
#include <GL/glext.h>

void StillPicture::capture() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    width = viewport[2];
    height = viewport[3];
    const std::size_t pixels = static_cast<std::size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0);
    colour.resize(pixels * 4);
    depth.resize(pixels);
    if (pixels == 0)
        return;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Rows are packed without gaps, as the array sizes above and the unpacking in restore()
    // assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
    glReadPixels(viewport[0], viewport[1], width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    glPopClientAttrib();
}

void StillPicture::forget() {
    width = height = 0;
    colour.clear();
    depth.clear();
}

// The rectangle's rows are picked out of the whole picture by the unpacking row length and skips.
void StillPicture::restore(const PixelRect& wanted, Buffers buffers) const {
    const PixelRect rect = wanted.clippedTo(width, height);
    if (rect.empty())
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    for (GLenum fragmentWork : {GL_TEXTURE_2D, GL_LIGHTING, GL_BLEND, GL_ALPHA_TEST, GL_FOG, GL_STENCIL_TEST})
        glDisable(fragmentWork);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // With width 800, left 10 and bottom 2, reading starts at pixel 2 * 800 + 10 = 1610.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, rect.left);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, rect.bottom);
    // Takes window coordinates directly, so the matrices in force do not matter.
    glWindowPos2i(rect.left, rect.bottom);
    if (buffers != Buffers::COLOUR) {
        // Depth is only written with the depth test on: one that always passes.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDrawPixels(rect.width(), rect.height(), GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        // Needed for the colour pass below; glPopAttrib later brings back the caller's own mask.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    if (buffers != Buffers::DEPTH) {
        // With the depth test off no depth is written either, so the colour pass leaves the
        // restored depths alone.
        glDisable(GL_DEPTH_TEST);
        glDrawPixels(rect.width(), rect.height(), GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
    }
    glPopClientAttrib();
    glPopAttrib();
}

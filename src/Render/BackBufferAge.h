#pragma once

// What the window system says of the back buffer's contents after a swap (GLX_EXT_buffer_age): how
// many frames ago they were drawn, 1 for the last frame, 0 when it cannot say (no such extension,
// or a renderer that does not know; Mesa's llvmpipe under Xvfb reports 0).
class BackBufferAge {
public:
    // Of the current GL drawable; 0 without one.
    static unsigned int ofCurrentDrawable();
    // Whether the back buffer holds the last frame drawn, by what the renderer is known to do (a
    // software renderer keeps it) and what the window system reports, which decides where it knows.
    static bool holdsLastFrame(bool softwareRenderer, unsigned int reportedAge);
};

/*
 * Reads the back buffer's age through GLX and, separately, judges from an age whether the last
 * frame survives.
 */
#include "Render/BackBufferAge.h"

#include <GL/glx.h>
#include <GL/glxext.h>

#include <cstring>

unsigned int BackBufferAge::ofCurrentDrawable() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0)
        return 0;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions == nullptr || std::strstr(extensions, "GLX_EXT_buffer_age") == nullptr)
        return 0;
    // Stays 0, meaning unknown, if the query writes nothing.
    unsigned int age = 0;
    glXQueryDrawable(display, drawable, GLX_BACK_BUFFER_AGE_EXT, &age);
    return age;
}

bool BackBufferAge::holdsLastFrame(bool softwareRenderer, unsigned int reportedAge) {
    // An age of 2 gives false even for a software renderer; only 0 falls back on softwareRenderer.
    return reportedAge == 0 ? softwareRenderer : reportedAge == 1;
}

#include "Engine/FramePacer.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <cstring>
#include <thread>

namespace {

// Whether the space-separated list holds the name as a whole word: GLX_EXT_swap_control must not
// be found inside GLX_EXT_swap_control_tear alone.
bool hasExtension(const char* extensions, const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* at = extensions; at != nullptr && (at = std::strstr(at, name)) != nullptr;
         at += length) {
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

template <typename Function> Function glxFunction(const char* name) {
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// One refresh per swap, through whichever of the three swap-control extensions the server offers.
// glXGetProcAddress answers for any name, so only an advertised extension is trusted.
bool requestOneRefreshPerSwap(Display* display, GLXDrawable drawable) {
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (hasExtension(extensions, "GLX_EXT_swap_control")) {
        const auto setInterval = glxFunction<PFNGLXSWAPINTERVALEXTPROC>("glXSwapIntervalEXT");
        if (setInterval == nullptr)
            return false;
        setInterval(display, drawable, 1);
        unsigned int interval = 0;
        glXQueryDrawable(display, drawable, GLX_SWAP_INTERVAL_EXT, &interval);
        return interval == 1;
    }
    if (hasExtension(extensions, "GLX_MESA_swap_control")) {
        const auto setInterval = glxFunction<PFNGLXSWAPINTERVALMESAPROC>("glXSwapIntervalMESA");
        return setInterval != nullptr && setInterval(1) == 0;
    }
    if (hasExtension(extensions, "GLX_SGI_swap_control")) {
        const auto setInterval = glxFunction<PFNGLXSWAPINTERVALSGIPROC>("glXSwapIntervalSGI");
        return setInterval != nullptr && setInterval(1) == 0;
    }
    return false;
}

} // namespace

bool FramePacer::enableSwapControl() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    return display != nullptr && drawable != 0 && requestOneRefreshPerSwap(display, drawable);
}

void FramePacer::setWindowStatus(int glutStatus) {
    const bool shown = glutStatus != GLUT_HIDDEN && glutStatus != GLUT_FULLY_COVERED;
    if (shown && !windowShown)
        changed = true; // what the window showed before it was hidden may be gone
    windowShown = shown;
}

bool FramePacer::drawsThisTurn(bool pictureMoves) {
    if (!windowShown)
        return false; // the changes wait for the window to come back, which redraws anyway
    const bool draw = changed || pictureMoves;
    changed = false;
    return draw;
}

void FramePacer::waitForNextTurn() {
    const Clock::duration wait = waitAt(Clock::now());
    if (wait > Clock::duration::zero())
        std::this_thread::sleep_for(wait);
}

FramePacer::Clock::duration FramePacer::waitAt(Clock::time_point now) {
    // A loop more than a turn behind (a stalled window, the first turn) starts afresh rather than
    // drawing a burst of frames to catch up.
    if (!started || now - nextTurn > FRAME_PERIOD) {
        nextTurn = now;
        started = true;
    }
    const Clock::duration wait = nextTurn > now ? nextTurn - now : Clock::duration::zero();
    nextTurn += FRAME_PERIOD;
    return wait;
}

/*
 * Chooses each frame's depth range and test so that successive room-filling frames alternate
 * halves without a clear, with lastFilled and lastInFarHalf carrying what the buffer holds.
 */
#include "Render/DepthHalves.h"

#include <GL/gl.h>

#include "Render/SoftwareRenderer.h"

void DepthHalves::useFor(const char* renderer) {
    enabled = isSoftwareRenderer(renderer);
    lastFilled = false;
}

bool DepthHalves::beginFrame(bool roomFillsPicture) {
    if (!enabled) {
        endFrame(); // the whole range, every frame
        return true;
    }
    // Three filled frames after forget() go: clear and near half, no clear and far half, no clear
    // and near half.
    const bool clear = !(roomFillsPicture && lastFilled);
    // After a clear to 1 only the near half, tested for less, lies in front of the cleared depths.
    const bool farHalf = !clear && !lastInFarHalf;
    if (farHalf) {
        glDepthRange(1, 0.5);
        glDepthFunc(GL_GREATER);
    } else {
        glDepthRange(0, 0.5);
        glDepthFunc(GL_LESS);
    }
    lastFilled = roomFillsPicture;
    lastInFarHalf = farHalf;
    return clear;
}

void DepthHalves::repeatFrame(bool clear) const {
    const bool farHalf = enabled && lastInFarHalf;
    if (!enabled)
        endFrame();
    else if (farHalf) {
        glDepthRange(1, 0.5);
        glDepthFunc(GL_GREATER);
    } else {
        glDepthRange(0, 0.5);
        glDepthFunc(GL_LESS);
    }
    if (!clear)
        return;
    // The far half passes greater depths, so 0 lies behind all of it; 1 is set again afterwards
    // for the clears beginFrame asks for.
    glClearDepth(farHalf ? 0 : 1);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1);
}

void DepthHalves::endFrame() {
    glDepthRange(0, 1);
    glDepthFunc(GL_LESS);
}

void DepthHalves::forget() {
    lastFilled = false;
}

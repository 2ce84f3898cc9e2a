#include "Render/DirtyFrames.h"

#include <GL/gl.h>

#include <algorithm>
#include <utility>

#include "Render/BackBufferAge.h"
#include "Render/OverlayBounds.h"
#include "Render/ScreenProjection.h"
#include "Render/SoftwareRenderer.h"

namespace {
bool samePoints(const std::vector<Vector>& a, const std::vector<Vector>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].getX() != b[i].getX() || a[i].getY() != b[i].getY() || a[i].getZ() != b[i].getZ())
            return false;
    return true;
}

std::vector<PixelRect> rectanglesOf(const std::vector<FramePicture::Part>& parts) {
    const ScreenProjection projection;
    std::vector<PixelRect> rects;
    rects.reserve(parts.size());
    for (const FramePicture::Part& part : parts)
        rects.push_back(projection.rectOf(part.hull, DirtyFrames::PAD_PIXELS));
    return rects;
}

// The overlays as they will be drawn, with the scissor shut so that nothing is: only noted.
std::vector<PixelRect> overlayRectangles(FramePicture& picture) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    OverlayBounds::start();
    picture.drawOverlays();
    return OverlayBounds::stop();
}
} // namespace

bool DirtyFrames::Pose::operator==(const Pose& other) const {
    return std::equal(modelview, modelview + 16, other.modelview) &&
           std::equal(projection, projection + 16, other.projection) &&
           std::equal(viewport, viewport + 4, other.viewport);
}

DirtyFrames::Pose DirtyFrames::currentPose() {
    Pose pose{};
    glGetDoublev(GL_MODELVIEW_MATRIX, pose.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, pose.projection);
    glGetIntegerv(GL_VIEWPORT, pose.viewport);
    return pose;
}

void DirtyFrames::useFor(const char* renderer) {
    softwareRenderer = isSoftwareRenderer(renderer);
    backBufferKept = softwareRenderer;
    forget();
}

void DirtyFrames::forget() {
    stillValid = false;
    drawnAny = false;
    lastFrameMoving = false;
    still.forget();
}

// While the camera moves every frame is drawn whole and none is read back: reading costs about a
// millisecond a frame at 800 by 600. The first frame after the camera has stopped (the pose of the
// frame before) is drawn whole once more and read back.
void DirtyFrames::draw(FramePicture& picture) {
    backBufferKept = !backBufferDeclaredUndefined &&
                     BackBufferAge::holdsLastFrame(softwareRenderer, BackBufferAge::ofCurrentDrawable());
    const bool stillUsed = backBufferKept || softwareRenderer;
    const Pose pose = currentPose();
    const bool poseKept = drawnAny && pose == lastPose;
    // Only a pose that differs from a frame drawn before moves: the first frame after a start or a
    // resize may be the last one drawn for a while, and keeps the textures' own filters.
    const bool poseMoved = drawnAny && !poseKept;
    lastPose = pose;
    drawnAny = true;
    lastFrameMoving = false;
    if (!stillUsed || !stillValid || !(pose == stillPose)) {
        drawWhole(picture, stillUsed && poseKept, stillUsed && poseMoved);
        return;
    }
    picture.beginFrame(FramePicture::FrameKind::OVER_LAST);
    const std::vector<FramePicture::Part> parts = picture.movingParts();
    if (parts.size() != lastHulls.size()) { // not the parts of the frame before: nothing to compare
        picture.endFrame();
        drawWhole(picture, true, false);
        return;
    }
    drawByRectangles(picture, parts, !backBufferKept);
    picture.endFrame();
}

void DirtyFrames::drawWhole(FramePicture& picture, bool readStill, bool moving) {
    lastFrameMoving = moving;
    picture.beginFrame(moving ? FramePicture::FrameKind::MOVING : FramePicture::FrameKind::NEW_POSE);
    picture.drawStill();
    stillValid = readStill;
    if (readStill) {
        still.capture();
        stillPose = currentPose();
    }
    picture.beginMovingParts();
    const std::vector<FramePicture::Part> parts = picture.movingParts();
    for (const FramePicture::Part& part : parts)
        part.draw();
    picture.beforeOverlays();
    OverlayBounds::start();
    picture.drawOverlays();
    remember(parts, rectanglesOf(parts), OverlayBounds::stop());
    picture.endFrame();
    ++full;
}

// Where the back buffer was not kept, the whole still picture's colours are put back first, and
// every part is drawn again where it is, over its depths put back; the depth buffer is never swapped,
// so elsewhere it still holds what the frame before left, as the depth halves rely on too.
void DirtyFrames::drawByRectangles(FramePicture& picture, const std::vector<FramePicture::Part>& parts,
                                   bool wholeWindow) {
    const std::vector<PixelRect> partRects = rectanglesOf(parts);
    const ScreenProjection window;
    std::vector<PixelRect> changed = changedRectangles(parts, partRects);
    if (wholeWindow) {
        glDisable(GL_SCISSOR_TEST);
        still.restore(PixelRect(0, 0, window.viewportWidth(), window.viewportHeight()),
                      StillPicture::Buffers::COLOUR);
        changed.insert(changed.end(), partRects.begin(), partRects.end());
    }
    picture.beforeOverlays();
    std::vector<PixelRect> overlays = overlayRectangles(picture);
    changed.insert(changed.end(), overlays.begin(), overlays.end());
    redrawn.clear();
    for (const PixelRect& rect : PixelRect::disjointCover(changed, JOIN_GAP_PIXELS)) {
        const PixelRect inside = rect.clippedTo(window.viewportWidth(), window.viewportHeight());
        if (inside.empty())
            continue;
        glScissor(inside.left, inside.bottom, inside.width(), inside.height());
        still.restore(inside,
                      wholeWindow ? StillPicture::Buffers::DEPTH : StillPicture::Buffers::COLOUR_AND_DEPTH);
        picture.beginMovingParts();
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (partRects[i].touches(inside))
                parts[i].draw();
        picture.drawOverlays();
        redrawn.push_back(inside);
    }
    glDisable(GL_SCISSOR_TEST);
    remember(parts, partRects, std::move(overlays));
    ++(wholeWindow ? restored : byRectangles);
}

// A part that moved leaves the pixels where it was and takes those where it is; the overlays are
// drawn afresh every frame (the frame rate's figure alone changes often), where they were too.
std::vector<PixelRect> DirtyFrames::changedRectangles(const std::vector<FramePicture::Part>& parts,
                                                      const std::vector<PixelRect>& partRects) const {
    std::vector<PixelRect> changed = lastOverlayRects;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!samePoints(parts[i].hull, lastHulls[i])) {
            changed.push_back(lastPartRects[i]);
            changed.push_back(partRects[i]);
        }
    return changed;
}

void DirtyFrames::remember(const std::vector<FramePicture::Part>& parts,
                           const std::vector<PixelRect>& partRects, std::vector<PixelRect> overlayRects) {
    lastHulls.clear();
    for (const FramePicture::Part& part : parts)
        lastHulls.push_back(part.hull);
    lastPartRects = partRects;
    lastOverlayRects = std::move(overlayRects);
}

void DirtyFrames::drawReference(FramePicture& picture) {
    picture.beginFrame(FramePicture::FrameKind::REFERENCE);
    picture.drawStill();
    picture.beginMovingParts();
    for (const FramePicture::Part& part : picture.movingParts())
        part.draw();
    picture.drawOverlays();
    picture.endFrame();
}

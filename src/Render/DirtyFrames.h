#pragma once

#include <vector>

#include "Common/Vector.h"
#include "Render/FramePicture.h"
#include "Render/PixelRect.h"
#include "Render/StillPicture.h"

// Frames of play that redraw only what changed while the camera stands still. A frame drawn after
// the camera moved (or the window changed, or forget() was called) is drawn whole; the first frame
// drawn whole in the pose of the frame before also reads its still picture back, colour and depth.
// Each frame after it in the same pose puts the still
// picture back in the rectangles of what moved or changed (where it was and where it is now) and of
// every overlay, and draws there, in the frame's own order, everything that reaches into them. The
// rectangles never share a pixel, so nothing blended (shadows, panels) is drawn twice over itself.
//
// That needs the back buffer to hold the last frame after each buffer swap, which OpenGL leaves
// undefined. Where the window system reports the back buffer's age (GLX_EXT_buffer_age), it decides;
// where it cannot say, Mesa's software renderers are known to keep it (they copy the back buffer to
// the window), as the depth halves rely on too. Where the back buffer is not kept, a software
// renderer puts the colours of the whole still picture back instead of drawing it (at 1280 by 1024
// about half a frame drawn whole) and draws every part and overlay over it, in the rectangles of
// the parts and the overlays with their depths put back; a graphics card, which draws the still
// picture in no time, draws every frame whole.
class DirtyFrames {
public:
    // Rectangles this close, pixels, are joined into one: restoring one larger costs less than two.
    static constexpr int JOIN_GAP_PIXELS = 8;
    // Room round each moving part's projected hull for the rasterizer's rounding, pixels.
    static constexpr int PAD_PIXELS = 2;

    // The renderer (its GL_RENDERER string, null for none known): whether it keeps the back buffer
    // after a swap where the window system cannot say.
    void useFor(const char* renderer);
    bool keepsBackBuffer() const { return backBufferKept; }
    // Whatever the renderer and the window system say, the back buffer holds nothing of the last
    // frame after a swap (as on a renderer that flips its buffers).
    void declareBackBufferUndefined(bool undefined) { backBufferDeclaredUndefined = undefined; }
    // The still picture can no longer be trusted (resize, a new rack, the menu between): the next
    // frame is drawn whole.
    void forget();
    // A frame of play, by rectangles where it can be.
    void draw(FramePicture& picture);
    // The last frame was drawn for a camera on the move, with the cheaper texels: it must not stay on
    // the screen once the camera stops, so one more frame is owed, the filtered one of the pose.
    bool owesStillFrame() const { return lastFrameMoving; }
    // The same frame drawn whole for comparison, changing nothing of what the next frame relies on.
    void drawReference(FramePicture& picture);

    int fullFrames() const { return full; }
    int rectangleFrames() const { return byRectangles; }
    // Frames drawn over the whole still picture put back, where the back buffer is not kept.
    int restoredFrames() const { return restored; }
    // The rectangles the last frame drawn by rectangles redrew.
    const std::vector<PixelRect>& lastRectangles() const { return redrawn; }

private:
    struct Pose {
        double modelview[16];
        double projection[16];
        int viewport[4];
        bool operator==(const Pose& other) const;
    };
    static Pose currentPose();
    // Reads the still picture back when asked; moving: a frame while the camera moves.
    void drawWhole(FramePicture& picture, bool readStill, bool moving);
    // Over the rectangles of what changed, or (wholeWindow) over the whole still picture put back.
    void drawByRectangles(FramePicture& picture, const std::vector<FramePicture::Part>& parts, bool wholeWindow);
    std::vector<PixelRect> changedRectangles(const std::vector<FramePicture::Part>& parts,
                                             const std::vector<PixelRect>& partRects) const;
    void remember(const std::vector<FramePicture::Part>& parts, const std::vector<PixelRect>& partRects,
                  std::vector<PixelRect> overlayRects);

    bool softwareRenderer = false;
    bool backBufferKept = false; // by the renderer and what the window system reports, each frame
    bool backBufferDeclaredUndefined = false;
    StillPicture still;
    bool stillValid = false;
    Pose stillPose{};
    bool drawnAny = false; // a frame of play was drawn since forget(), in lastPose
    bool lastFrameMoving = false; // the last frame of play was drawn as FrameKind::MOVING
    Pose lastPose{};
    // Of the last frame drawn: each part's points and rectangle, and the overlays' rectangles.
    std::vector<std::vector<Vector>> lastHulls;
    std::vector<PixelRect> lastPartRects;
    std::vector<PixelRect> lastOverlayRects;
    std::vector<PixelRect> redrawn;
    int full = 0;
    int byRectangles = 0;
    int restored = 0;
};

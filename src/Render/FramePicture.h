#pragma once

#include <functional>
#include <vector>

#include "Common/Vector.h"

// What a frame of play shows, in the parts that frames redrawing only what changed need: the still
// picture (everything that stands still while the camera does), the parts that may move over it,
// drawn in order after it, and the 2D overlays over everything.
class FramePicture {
public:
    enum class FrameKind {
        NEW_POSE,  // drawn whole, the frame before left no trace
        MOVING,    // the same while the camera moves: never kept as a still picture
        OVER_LAST, // only rectangles of it are drawn, over the frame before, with the same depth set-up
        REFERENCE, // drawn whole with the depth set-up of the frame before, on cleared buffers
    };
    // One part that may move: the world points (metres) whose hull holds everything it draws (none:
    // it draws nothing), and its drawing. A part whose points are the same as in the frame before
    // draws the same pixels as then.
    struct Part {
        std::vector<Vector> hull;
        std::function<void()> draw;
    };

    virtual ~FramePicture() = default;
    // Clears what the kind of frame needs cleared and sets up the depth test and range.
    virtual void beginFrame(FrameKind kind) = 0;
    virtual void drawStill() = 0;
    // In the order they are drawn; the same parts in every frame of a pose.
    virtual std::vector<Part> movingParts() = 0;
    // The state the moving parts are drawn from, the same after the still picture and before each
    // rectangle of them.
    virtual void beginMovingParts() = 0;
    // Once a frame that is counted as drawn, before the overlays are first drawn.
    virtual void beforeOverlays() = 0;
    // The overlays; drawn once per rectangle in frames drawn by rectangles, so alike each time.
    virtual void drawOverlays() = 0;
    virtual void endFrame() = 0;
};

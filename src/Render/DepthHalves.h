#pragma once

// Frames of play that the room fills leave a depth everywhere, so the next such frame need not clear
// the depth buffer: it draws into the other half of the depth range, and every other frame turns its
// half round (near at 1, far at 0.5, the test passing the greater depth), so that all the frame
// before left lies behind anything the new frame draws. A clear writes every depth once more: on a
// software renderer some twentieth of a frame at 1280 by 1024. Each half keeps 23 bits of depth.
// Only on a software renderer: a graphics card clears in no time, and its depth buffer need not
// outlive a buffer swap.
class DepthHalves {
public:
    // Clears before every frame until given a software renderer.
    void useFor(const char* renderer);
    // Before a frame, given whether the room fills its whole picture: sets the depth range and test
    // for it and says whether the depth buffer must be cleared (to 1) first.
    bool beginFrame(bool roomFillsPicture);
    // A frame drawn over the last one begun, or in its place, with its depth range and test: so that
    // depths put back from that frame compare as they did. Cleared first, when asked, to what lies
    // behind everything in that half.
    void repeatFrame(bool clear) const;
    // After the frame: the whole range and the game's usual test again, for anything drawn outside
    // the frames of play.
    static void endFrame();
    // The buffer's depths are lost (the window changed size): the next frame clears them.
    void forget();

private:
    bool enabled = false;
    bool lastFilled = false; // the frame before left a depth in every pixel, all in one half
    bool lastInFarHalf = false;
};

#pragma once

#include <vector>

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Render/PixelRect.h"

// Where the current camera puts things on the window: the modelview and projection matrices and
// the viewport in force when it is made.
class ScreenProjection {
public:
    ScreenProjection();

    // The window pixels that anything inside the hull of these world points (metres) can cover, with
    // `padPixels` more all round for the rasterizer's rounding, within the viewport. Only the hull's
    // part on the near side of the near clipping plane is drawn, so the hull is cut there first: a
    // point behind the eye (the butt of the cue seen from behind the cue ball) would otherwise
    // project to the wrong side of the window. No points, or all of them nearer than the near plane:
    // no pixels.
    PixelRect rectOf(const std::vector<Vector>& points, int padPixels) const;

    // Adds the eight corners of the cube round centre with sides 2 halfSide long (metres): a hull
    // for anything within halfSide of the centre.
    static void addCubeCorners(std::vector<Vector>& points, const Vector& centre, real halfSide);

    int viewportWidth() const { return viewport[2]; }
    int viewportHeight() const { return viewport[3]; }

private:
    struct Clip {
        double x, y, z, w;
    };
    Clip toClip(const Vector& world) const;

    double modelview[16];
    double projection[16];
    int viewport[4];
};

#include "Render/ScreenProjection.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

ScreenProjection::ScreenProjection() : modelview(), projection(), viewport() {
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
}

ScreenProjection::Clip ScreenProjection::toClip(const Vector& world) const {
    const double in[4] = {world.getX(), world.getY(), world.getZ(), 1};
    double eye[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k)
            eye[row] += modelview[4 * k + row] * in[k];
    double clip[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k)
            clip[row] += projection[4 * k + row] * eye[k];
    return Clip{clip[0], clip[1], clip[2], clip[3]};
}

void ScreenProjection::addCubeCorners(std::vector<Vector>& points, const Vector& centre, real halfSide) {
    for (const real x : {-halfSide, halfSide})
        for (const real y : {-halfSide, halfSide})
            for (const real z : {-halfSide, halfSide})
                points.push_back(centre + Vector(x, y, z));
}

namespace {
// How far a clip-space point lies on the drawn side of the near plane (z = -w there): negative
// nearer than it.
double beyondNear(double z, double w) {
    return z + w;
}
} // namespace

// The hull cut by a plane is the hull of its points on the kept side and of the points where the
// segments between a kept and a cut point cross the plane; crossing is linear in clip space.
PixelRect ScreenProjection::rectOf(const std::vector<Vector>& points, int padPixels) const {
    std::vector<Clip> clips;
    clips.reserve(points.size());
    for (const Vector& p : points)
        clips.push_back(toClip(p));
    std::vector<Clip> kept;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const double si = beyondNear(clips[i].z, clips[i].w);
        if (si >= 0)
            kept.push_back(clips[i]);
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            const double sj = beyondNear(clips[j].z, clips[j].w);
            if ((si >= 0) == (sj >= 0))
                continue;
            const double t = si / (si - sj);
            const Clip &a = clips[i], &b = clips[j];
            kept.push_back(Clip{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z),
                                a.w + t * (b.w - a.w)});
        }
    }
    if (kept.empty())
        return PixelRect();
    double low[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    double high[2] = {-low[0], -low[1]};
    for (const Clip& c : kept) {
        if (c.w <= 0) // on the near plane of a perspective view w is the near distance, never 0
            return PixelRect(viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]);
        const double window[2] = {viewport[0] + (c.x / c.w + 1) / 2 * viewport[2],
                                  viewport[1] + (c.y / c.w + 1) / 2 * viewport[3]};
        for (int axis = 0; axis < 2; ++axis) {
            low[axis] = std::min(low[axis], window[axis]);
            high[axis] = std::max(high[axis], window[axis]);
        }
    }
    // Far beyond the window the figures could overflow an int: clamp them to just outside it first.
    // Every pixel a point of the hull falls in is covered, even when the hull is flat.
    const double lowest[2] = {viewport[0] - 1.0, viewport[1] - 1.0};
    const double highest[2] = {viewport[0] + viewport[2] + 1.0, viewport[1] + viewport[3] + 1.0};
    int edges[4];
    for (int axis = 0; axis < 2; ++axis) {
        edges[axis] = static_cast<int>(std::floor(std::clamp(low[axis], lowest[axis], highest[axis]))) - padPixels;
        edges[axis + 2] =
            static_cast<int>(std::floor(std::clamp(high[axis], lowest[axis], highest[axis]))) + 1 + padPixels;
    }
    return PixelRect(edges[0], edges[1], edges[2], edges[3])
        .clippedTo(viewport[0] + viewport[2], viewport[1] + viewport[3]);
}

#include "Game/SnookerCheck.h"

#include <cmath>

#include "Common/Constants.h"

namespace {
const double CONTACT = 2 * BALLRADIUS; // metres between two touching centres

// Projects the point onto the line, with t = 0 at a and 1 at b, and clamps t to stay on the
// segment. For p (5, 4), a (0, 0) and b (2, 0), t = 10 / 4 = 2.5 becomes 1, so the distance is
// measured from b: hypot(3, 4) = 5.
double distanceToSegment(double px, double pz, double ax, double az, double bx, double bz) {
    const double dx = bx - ax;
    const double dz = bz - az;
    const double lengthSquared = dx * dx + dz * dz;
    // A segment of no length is its one point.
    const double t = lengthSquared > 0 ? ((px - ax) * dx + (pz - az) * dz) / lengthSquared : 0;
    const double along = std::fmax(0.0, std::fmin(1.0, t));
    return std::hypot(px - (ax + along * dx), pz - (az + along * dz));
}
} // namespace

bool SnookerCheck::pathClear(const Vector& from, const Vector& to, const std::vector<Vector>& obstacles) {
    // An obstacle may reach into the path by up to GRAZE and still count as clear; with no
    // obstacles the path is clear.
    for (const Vector& other : obstacles)
        if (distanceToSegment(other.getX(), other.getZ(), from.getX(), from.getZ(), to.getX(), to.getZ()) <
            CONTACT - GRAZE)
            return false;
    return true;
}

// Striking an edge, the cue ball's centre runs along a tangent to the circle of two radii round the
// object ball and stops at the tangent point, where the two balls touch at the edge.
bool SnookerCheck::bothEdgesClear(const Vector& cue, const Vector& object, const std::vector<Vector>& obstacles) {
    const double dx = object.getX() - cue.getX();
    const double dz = object.getZ() - cue.getZ();
    const double distance = std::hypot(dx, dz);
    // Balls already touching leave no path to block. Returning here also keeps the asin argument
    // below 1 and the division away from zero.
    if (distance <= CONTACT)
        return true;
    // The centres and the tangent point form a right triangle with distance as hypotenuse and
    // CONTACT opposite the angle. At a distance of 2 * CONTACT the angle is 30 degrees and reach
    // is about 1.73 * CONTACT.
    const double angle = std::asin(CONTACT / distance);
    const double reach = std::sqrt(distance * distance - CONTACT * CONTACT);
    // Turns the unit vector towards the object ball by the angle to either side, one for each
    // edge.
    for (const double side : {angle, -angle}) {
        const double ux = (dx * std::cos(side) - dz * std::sin(side)) / distance;
        const double uz = (dx * std::sin(side) + dz * std::cos(side)) / distance;
        const Vector touch(static_cast<real>(cue.getX() + ux * reach), 0, static_cast<real>(cue.getZ() + uz * reach));
        if (!pathClear(cue, touch, obstacles))
            return false;
    }
    return true;
}

bool SnookerCheck::fullBallClear(const Vector& cue, const Vector& object, const std::vector<Vector>& obstacles) {
    const double dx = object.getX() - cue.getX();
    const double dz = object.getZ() - cue.getZ();
    const double distance = std::hypot(dx, dz);
    if (distance <= CONTACT)
        return true;
    // The share of the line of centres covered before contact: at a distance of 4 * CONTACT it is
    // 0.75, which stops the centre one CONTACT short.
    const double reach = (distance - CONTACT) / distance;
    const Vector touch(static_cast<real>(cue.getX() + dx * reach), 0, static_cast<real>(cue.getZ() + dz * reach));
    return pathClear(cue, touch, obstacles);
}

bool SnookerCheck::isSnookered(const Vector& cue, const std::vector<Vector>& ballsOn,
                               const std::vector<Vector>& obstacles) {
    // One ball on with both edges clear is enough; one free edge on each of two balls is not. An
    // empty ballsOn gives true.
    for (const Vector& on : ballsOn)
        if (bothEdgesClear(cue, on, obstacles))
            return false;
    return true;
}

// A ball whose centre passes within two radii of the line ahead is met where the centres are two
// radii apart; the nearest such meeting along the line is the first.
int SnookerCheck::firstOnTheLine(const Vector& cue, const Vector& direction, const std::vector<Vector>& balls) {
    const double length = std::hypot(direction.getX(), direction.getZ());
    if (!(length > 0))
        return -1;
    const double ux = direction.getX() / length;
    const double uz = direction.getZ() / length;
    int first = -1;
    double nearest = 0;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const double dx = balls[i].getX() - cue.getX();
        const double dz = balls[i].getZ() - cue.getZ();
        const double along = dx * ux + dz * uz;
        const double across = dx * uz - dz * ux;
        if (along <= 0 || std::fabs(across) >= CONTACT)
            continue;
        const double meeting = along - std::sqrt(CONTACT * CONTACT - across * across);
        if (first < 0 || meeting < nearest) {
            first = static_cast<int>(i);
            nearest = meeting;
        }
    }
    return first;
}

#include "Physics/CueStrike.h"

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"
#include "Physics/Vector3d.h"

namespace {
const double R = BALLRADIUS;
// The moment of inertia over the mass of a solid ball, I / m = 2/5 R^2, m^2.
const double INERTIA_PER_MASS = 0.4 * R * R;
const double OFFSET_ROUNDING = 1e-6; // ball radii

// A unit table direction turned by angle radians, anticlockwise seen from above.
Vector3d turned(const Vector3d& d, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {d.x * c + d.z * s, 0, -d.x * s + d.z * c};
}

double elevationRadians(real degrees) {
    const double d = std::isfinite(degrees) ? static_cast<double>(degrees) : 0;
    return std::clamp(d, 0.0, CueStrike::MAX_ELEVATION_DEGREES) * PI / 180;
}

// The angular velocity the tip gives a ball it sends off at `speed` over the cloth: the impulse per
// unit mass is speed / cos(elevation) along the cue, through the point of the ball's surface the cue
// line meets, side and height (radii) off the centre across and up the cue.
Vector3d spinOf(const Vector3d& aim, double speed, double side, double height, double elevation) {
    const Vector3d cue = aim * std::cos(elevation) - up() * std::sin(elevation);
    const Vector3d across = aim.cross(up());                                      // to the right
    const Vector3d upTheCue = aim * std::sin(elevation) + up() * std::cos(elevation); // square to the cue
    const double depth = std::sqrt(std::max(0.0, 1 - side * side - height * height));
    const Vector3d contact = (across * side + upTheCue * height - cue * depth) * R;
    const double impulse = speed / std::cos(elevation);
    return contact.cross(cue) * (impulse / INERTIA_PER_MASS);
}
} // namespace

double CueStrike::squirtRadians(double side) {
    const double a = std::clamp(std::fabs(side), 0.0, 1.0);
    const double across = 1 - a * a;
    const double angle = std::atan(2.5 * a * std::sqrt(across) / (1 + BALL_OVER_END_MASS + 2.5 * across));
    return std::copysign(angle, side);
}

// Struck right of centre (side > 0) the ball squirts to the left: anticlockwise seen from above.
CueStrike::Result CueStrike::strike(const Vector& direction, real speed, const Vector& tip, real elevationDegrees) {
    const Vector3d aim = Vector3d(direction).horizontal().unit();
    const double elevation = elevationRadians(elevationDegrees);
    double side = tip.getX();
    double height = tip.getY();
    const double offset = std::sqrt(side * side + height * height);
    // The aiming keys reach half a radius in tenths, which single precision rounds a shade past it.
    const bool miscue = !(offset <= MISCUE_OFFSET + OFFSET_ROUNDING);
    double leaving = speed;
    double turn = squirtRadians(side);
    if (miscue) {
        // The tip glances off at the limit along the same line from the centre.
        const double scale = std::isfinite(offset) && offset > 0 ? MISCUE_OFFSET / offset : 0;
        side *= scale;
        height *= scale;
        leaving *= MISCUE_SPEED_PART;
        turn = side == 0 ? 0 : std::copysign(MISCUE_TURN_DEGREES * PI / 180, side);
    }
    const Vector3d velocity = turned(aim, turn) * leaving;
    const Vector3d spin = spinOf(aim, leaving, side, height, elevation);
    return {velocity.toVector(), spin.toVector(), miscue};
}

#include "Game/Shot.h"

#include <algorithm>
#include <cmath>

#include "Physics/CueStrike.h"
#include "Physics/Physics.h"
#include "Physics/Spin.h"

namespace {
// Single precision rounds a unit vector's length to within a few parts in ten million.
const double UNIT_TOLERANCE = 1e-6;
} // namespace

Shot::Shot() : direction(0, 0, 1), speed(DEFAULT_SPEED), tip(), elevation(0) {}

Shot::Shot(const Vector& towards, real metresPerSecond, const Vector& offset, real elevationDegrees)
    : direction(0, 0, 1), speed(DEFAULT_SPEED), tip(offset), elevation(0) {
    setDirection(towards);
    setSpeed(metresPerSecond);
    setElevation(elevationDegrees);
}

void Shot::setElevation(real degrees) {
    if (std::isnan(degrees))
        return;
    elevation = std::clamp(degrees, 0.0f, static_cast<real>(CueStrike::MAX_ELEVATION_DEGREES));
}

bool Shot::moveElevation(int steps) {
    const long now = std::lround(elevation / ELEVATION_STEP);
    const long top = std::lround(CueStrike::MAX_ELEVATION_DEGREES / ELEVATION_STEP);
    const long next = now + steps;
    if (next < 0 || next > top)
        return false;
    elevation = static_cast<real>(next * static_cast<double>(ELEVATION_STEP));
    return true;
}

void Shot::setDirection(const Vector& towards) {
    const double x = towards.getX();
    const double z = towards.getZ();
    const double length = std::sqrt(x * x + z * z);
    if (!(length > 0) || !std::isfinite(length))
        return;
    // A unit direction (the camera's axis, say) is kept as it is, so that the same aim strikes the
    // same shot bit for bit whoever hands it over.
    if (std::fabs(length - 1) < UNIT_TOLERANCE)
        direction = Vector(towards.getX(), 0, towards.getZ());
    else
        direction = Vector(static_cast<real>(x / length), 0, static_cast<real>(z / length));
}

void Shot::setSpeed(real metresPerSecond) {
    if (metresPerSecond > 0)
        speed = std::clamp(metresPerSecond, Physics::MIN_POWER, Physics::MAX_POWER);
}

void Shot::raiseSpeed() {
    speed = std::min(static_cast<real>(speed * 1.1), Physics::MAX_POWER);
}

void Shot::lowerSpeed() {
    speed = std::max(static_cast<real>(speed * 0.9), Physics::MIN_POWER);
}

bool Shot::moveTip(int across, int up) {
    const long side = std::lround(tip.getX() / TIP_STEP) + across;
    const long height = std::lround(tip.getY() / TIP_STEP) + up;
    // In whole steps: TIP_STEP, a float, is a shade over a tenth.
    const long reach = std::lround(Spin::MAX_TIP_OFFSET / TIP_STEP);
    if (side * side + height * height > reach * reach)
        return false;
    // Counted in whole steps, so that the tip comes back to exactly the centre.
    tip = Vector(static_cast<real>(side * static_cast<double>(TIP_STEP)),
                 static_cast<real>(height * static_cast<double>(TIP_STEP)), 0);
    return true;
}

real Shot::speedOfDigit(int digit) {
    return Physics::MAX_POWER * static_cast<real>(digit) / SPEED_DIGITS;
}

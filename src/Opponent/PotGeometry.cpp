#include "Opponent/PotGeometry.h"

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"
#include "Common/PocketGeometry.h"
#include "Opponent/ShotSimulator.h"
#include "Physics/BallImpact.h"
#include "Physics/Spin.h"

namespace {
// A ball set off sliding without spin rolls at 5/7 of its speed: its speed over that.
const double ROLLING_PART_BACK = 7.0 / 5;
const double CONTACT_DISTANCE = 2 * BALLRADIUS; // metres
// The aim is turned by this much to measure how the object ball's line follows it, radians.
const double AIM_PROBE = 1e-4;
// How far beside the aim point an object ball's line may pass, metres: into a corner pocket straight
// down its diagonal, and into a middle pocket square on. Less as the ball comes in at an angle.
const double CORNER_TOLERANCE = 0.02;
const double MIDDLE_TOLERANCE = 0.023;
// A middle pocket takes nothing coming in flatter than this to its cushion, degrees off square.
const double MIDDLE_WIDEST_DEGREES = 65;

bool isCorner(int pocket) {
    return pocket < 4;
}
} // namespace

// A ball drops once its centre passes the pocket's fall line between the jaws: it is aimed at the
// middle of that line, mirrored from the quarter the pockets are described in.
Vector PotGeometry::pocketAim(int pocket) {
    const PocketGeometry& geometry = PocketGeometry::table();
    const PocketGeometry::Point fall =
        isCorner(pocket) ? geometry.cornerFallPoint() : geometry.middleFallPoint();
    const Spot& centre = POCKETS[pocket];
    const double x = centre.first < 0 ? -fall.x : fall.x;
    const double z = centre.second < 0 ? -fall.z : fall.z;
    return Vector(static_cast<real>(x), 0, static_cast<real>(z));
}

Vector PotGeometry::ghostBall(const Vector& object, const Vector& target) {
    return object - (target - object).unit() * static_cast<real>(CONTACT_DISTANCE);
}

bool PotGeometry::contactCentre(const Vector& from, const Vector& direction, const Vector& object,
                                Vector& centre) {
    const double dx = object.getX() - from.getX();
    const double dz = object.getZ() - from.getZ();
    const double along = dx * direction.getX() + dz * direction.getZ();
    const double across2 = dx * dx + dz * dz - along * along;
    const double reach2 = CONTACT_DISTANCE * CONTACT_DISTANCE;
    if (along <= 0 || across2 >= reach2)
        return false;
    const double travel = along - std::sqrt(reach2 - across2);
    centre = from + direction * static_cast<real>(travel);
    return true;
}

double PotGeometry::headingGain(const Vector& from, const Vector& direction, const Vector& object) {
    Vector before;
    Vector after;
    const Vector probe = turned(direction, AIM_PROBE);
    if (!contactCentre(from, direction, object, before) || !contactCentre(from, probe, object, after))
        return 0;
    return angleBetween(object - before, object - after) / AIM_PROBE;
}

double PotGeometry::pocketTolerance(int pocket, const Vector& object) {
    const Vector aim = pocketAim(pocket);
    const Vector line = (aim - object).unit();
    if (isCorner(pocket)) {
        // Straight down the diagonal the line runs at 45 degrees to both cushions.
        const double diagonal = std::fabs(std::fabs(line.getX()) - std::fabs(line.getZ())) / std::sqrt(2.0);
        return CORNER_TOLERANCE * std::max(0.35, std::sqrt(std::max(0.0, 1 - diagonal * diagonal)));
    }
    const double square = std::fabs(line.getX()); // cosine of the angle off square to the side cushion
    const double widest = std::cos(MIDDLE_WIDEST_DEGREES * PI / 180);
    if (square <= widest)
        return 0;
    return MIDDLE_TOLERANCE * (square - widest) / (1 - widest);
}

double PotGeometry::cutCosine(const Vector& cue, const Vector& object, const Vector& target) {
    const Vector ghost = ghostBall(object, target);
    return (ghost - cue).unit() * (target - object).unit();
}

// On the snooker table both balls set off sliding, the cue ball from a centre-ball strike and the
// object ball from the impact, and lose 2/7 of their speed before they roll: each must start at 7/5
// of the speed it then rolls with. The object ball takes (1 + e) / 2 of the cue ball's speed along
// the line of centres.
double PotGeometry::leastSpeed(const Vector& cue, const Vector& object, const Vector& target, double cosine) {
    const double deceleration = Spin::ROLLING_DECELERATION;
    const double toGhost = (ghostBall(object, target) - cue).magnitude();
    const double toTarget = (target - object).magnitude();
    const double share = std::max(cosine, 0.05) * (1 + BallImpact::RESTITUTION) / 2;
    const double objectBallStart = ROLLING_PART_BACK * std::sqrt(2 * deceleration * toTarget);
    const double atTheGhost = objectBallStart / share;
    return ROLLING_PART_BACK * std::sqrt(atTheGhost * atTheGhost + 2 * deceleration * toGhost);
}

double PotGeometry::potChance(const Layout& layout, int objectNumber, int pocket, double aimSigma) {
    const LaidBall* cue = layout.cueBall();
    const LaidBall* object = layout.numbered(objectNumber);
    if (cue == nullptr || object == nullptr || !object->inPlay || !cue->inPlay)
        return 0;
    const Vector target = pocketAim(pocket);
    const Vector ghost = ghostBall(object->position, target);
    const double cosine = cutCosine(cue->position, object->position, target);
    if (cosine < std::cos(THINNEST_CUT_DEGREES * PI / 180))
        return 0;
    const double tolerance = pocketTolerance(pocket, object->position);
    if (tolerance <= 0)
        return 0;
    if (!layout.isClear(object->position, target, object->number, cue->number) ||
        !layout.isClear(cue->position, ghost, cue->number, object->number))
        return 0;
    const Vector direction = (ghost - cue->position).unit();
    const double gain = std::fabs(headingGain(cue->position, direction, object->position));
    const double spread = (target - object->position).magnitude() * gain * aimSigma; // metres
    if (spread <= 0)
        return 1;
    return std::erf(tolerance / (spread * std::sqrt(2.0)));
}

Vector PotGeometry::turned(const Vector& direction, double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double x = direction.getX();
    const double z = direction.getZ();
    return Vector(static_cast<real>(x * c - z * s), 0, static_cast<real>(x * s + z * c));
}

double PotGeometry::angleBetween(const Vector& from, const Vector& to) {
    const double cross =
        static_cast<double>(from.getX()) * to.getZ() - static_cast<double>(from.getZ()) * to.getX();
    const double dot =
        static_cast<double>(from.getX()) * to.getX() + static_cast<double>(from.getZ()) * to.getZ();
    return std::atan2(cross, dot);
}

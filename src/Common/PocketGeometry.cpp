#include "Common/PocketGeometry.h"

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"

namespace {
using Point = PocketGeometry::Point;

constexpr double HALF_WIDTH = TABLEWIDTH / 2;   // the side cushion line of the quarter, x
constexpr double HALF_LENGTH = TABLELENGTH / 2; // the end cushion line of the quarter, z
constexpr double SQRT_HALF = 0.70710678118654752440;
constexpr double CORNER_NOSE_SETBACK =
    CORNER_MOUTH * SQRT_HALF; // each nose end from the other cushion's line
constexpr double MIDDLE_HALF_MOUTH = MIDDLE_MOUTH / 2;
// A facing runs on this far beyond its pocket's fall line, metres: far enough that no ball short of
// the fall can reach past its end.
constexpr double FACING_BEYOND_FALL = 2 * BALLRADIUS;
// A pocket's back, its leather, lies this far beyond its fall line, metres. The governing body's
// templates are not published; a ball's diameter puts it about where the drawn hole's round back
// lies, half the opening at the fall line beyond it (45 mm at a corner, 41.5 mm at a middle).
constexpr double BACK_BEYOND_FALL = 2 * BALLRADIUS;

Point plus(Point a, Point b) {
    return {a.x + b.x, a.z + b.z};
}
Point minus(Point a, Point b) {
    return {a.x - b.x, a.z - b.z};
}
Point times(Point a, double s) {
    return {a.x * s, a.z * s};
}
double dot(Point a, Point b) {
    return a.x * b.x + a.z * b.z;
}
double cross(Point a, Point b) {
    return a.x * b.z - a.z * b.x;
}
double length(Point a) {
    return std::sqrt(dot(a, a));
}
double radians(double degrees) {
    return degrees * PI / 180;
}

// The nearest point to p of the segment from a to b.
Point nearestOnSegment(Point p, Point a, Point b) {
    const Point ab = minus(b, a);
    const double t = std::clamp(dot(minus(p, a), ab) / dot(ab, ab), 0.0, 1.0);
    return plus(a, times(ab, t));
}

// The corner pocket's axis in the quarter, pointing into the pocket.
constexpr Point CORNER_AXIS = {SQRT_HALF, SQRT_HALF};

// What the search for the nearest wall has found so far, in the quarter's frame.
struct Nearest {
    double distance;
    Point from;       // the wall's nearest point
    Point wallNormal; // the wall's own normal there, for a point lying on the wall itself
    int jaw;
};

void consider(Nearest& nearest, Point p, Point onWall, Point wallNormal, int jaw) {
    const double d = length(minus(p, onWall));
    if (d < nearest.distance)
        nearest = {d, onWall, wallNormal, jaw};
}
} // namespace

const PocketGeometry& PocketGeometry::table() {
    static const PocketGeometry geometry;
    return geometry;
}

PocketGeometry::Jaw PocketGeometry::makeJaw(Point noseEnd, Point noseNormal, Point along, double radius,
                                            double cutDegrees, double facingLength) {
    const double cut = radians(cutDegrees);
    // The facing leaves the nose turned by the cut angle from the cushion's run back along the
    // table, away from the table; its own normal is the nose's turned the rest of the half turn.
    const Point facingDirection = plus(times(along, -std::cos(cut)), times(noseNormal, -std::sin(cut)));
    const Point facingNormal = plus(times(noseNormal, -std::cos(cut)), times(along, std::sin(cut)));
    Jaw jaw;
    jaw.noseEnd = noseEnd;
    jaw.arcCentre = minus(noseEnd, times(noseNormal, radius));
    jaw.arcRadius = radius;
    jaw.noseNormal = noseNormal;
    jaw.facingNormal = facingNormal;
    jaw.facingStart = plus(jaw.arcCentre, times(facingNormal, radius));
    jaw.facingEnd = plus(jaw.facingStart, times(facingDirection, facingLength));
    return jaw;
}

PocketGeometry::PocketGeometry() {
    const Point sideNose = {HALF_WIDTH, HALF_LENGTH - CORNER_NOSE_SETBACK};
    const Point endNose = {HALF_WIDTH - CORNER_NOSE_SETBACK, HALF_LENGTH};
    cornerFall = plus(times(plus(sideNose, endNose), 0.5), times(CORNER_AXIS, CORNER_FALL));
    middleFall = {HALF_WIDTH + MIDDLE_FALL, 0};
    // Long enough for any of the jaws to reach past its fall line; the rest lies inside the rail.
    const double facingLength = CORNER_MOUTH + CORNER_FALL + MIDDLE_FALL + FACING_BEYOND_FALL;
    jaws[CORNER_SIDE] =
        makeJaw(sideNose, {-1, 0}, {0, 1}, CORNER_JAW_RADIUS, CORNER_CUT_DEGREES, facingLength);
    jaws[CORNER_END] = makeJaw(endNose, {0, -1}, {1, 0}, CORNER_JAW_RADIUS, CORNER_CUT_DEGREES, facingLength);
    jaws[MIDDLE] = makeJaw({HALF_WIDTH, MIDDLE_HALF_MOUTH}, {-1, 0}, {0, -1}, MIDDLE_JAW_RADIUS,
                           MIDDLE_CUT_DEGREES, facingLength);
    // A corner drop lies beyond both nose ends, less a ball's radius (isBeyondFall), a middle one
    // beyond its fall line.
    fallsClearHalfWidth = std::min(HALF_WIDTH - CORNER_NOSE_SETBACK - BALLRADIUS, middleFall.x);
}

PocketGeometry::Point PocketGeometry::cornerFallNormal() const {
    return CORNER_AXIS;
}

bool PocketGeometry::nearestWall(double x, double z, double reach, WallContact& contact) const {
    const Point p = {std::fabs(x), std::fabs(z)};
    if (p.x < HALF_WIDTH - reach && p.z < HALF_LENGTH - reach)
        return false;
    Nearest nearest = {reach, {0, 0}, {0, 0}, -1};
    consider(nearest, p, nearestOnSegment(p, jaws[MIDDLE].noseEnd, jaws[CORNER_SIDE].noseEnd), {-1, 0}, -1);
    consider(nearest, p, nearestOnSegment(p, {0, HALF_LENGTH}, jaws[CORNER_END].noseEnd), {0, -1}, -1);
    const bool negativeX = x < 0;
    const bool negativeZ = z < 0;
    for (int j = 0; j < QUARTER_JAWS; ++j) {
        const Jaw& jaw = jaws[j];
        const int id = worldJaw(static_cast<QuarterJaw>(j), negativeX, negativeZ);
        consider(nearest, p, nearestOnSegment(p, jaw.facingStart, jaw.facingEnd), jaw.facingNormal, id);
        // The rounded nose, where the direction from its centre lies between the nose's and the
        // facing's normals; elsewhere the cushion or the facing is the nearer.
        const Point out = minus(p, jaw.arcCentre);
        const double turn = cross(jaw.noseNormal, jaw.facingNormal);
        if (cross(jaw.noseNormal, out) * turn >= 0 && cross(out, jaw.facingNormal) * turn >= 0) {
            const double fromCentre = length(out);
            if (fromCentre > 0) {
                const Point normal = times(out, 1 / fromCentre);
                consider(nearest, p, plus(jaw.arcCentre, times(normal, jaw.arcRadius)), normal, id);
            }
        }
    }
    if (!(nearest.distance < reach))
        return false;
    // A centre on the wall itself has no direction from it: the wall's own normal stands in.
    Point normal =
        nearest.distance > 0 ? times(minus(p, nearest.from), 1 / nearest.distance) : nearest.wallNormal;
    if (negativeX)
        normal.x = -normal.x;
    if (negativeZ)
        normal.z = -normal.z;
    contact = {nearest.distance, normal, nearest.jaw};
    return true;
}

// Only the pocket's opening lies beyond a fall line: the jaws close the rest of it off, so a corner
// drop is looked for only past both nose ends (less a radius) and a middle one only past its line.
bool PocketGeometry::isBeyondFall(double x, double z, int& pocket) const {
    const Point p = {std::fabs(x), std::fabs(z)};
    const bool negativeX = x < 0;
    if (p.x > middleFall.x && p.z < HALF_LENGTH / 2) {
        pocket = negativeX ? 5 : 4;
        return true;
    }
    const double setback = CORNER_NOSE_SETBACK + BALLRADIUS;
    if (p.x > HALF_WIDTH - setback && p.z > HALF_LENGTH - setback &&
        dot(minus(p, cornerFall), CORNER_AXIS) > 0) {
        pocket = (negativeX ? 2 : 0) + (z < 0 ? 1 : 0);
        return true;
    }
    return false;
}

bool PocketGeometry::isBeyondFall(double x, double z) const {
    int pocket = -1;
    return isBeyondFall(x, z, pocket);
}

double PocketGeometry::depthBeyondFall(double x, double z, int pocket) const {
    const Point p = {std::fabs(x), std::fabs(z)};
    if (pocket >= 4)
        return p.x - middleFall.x;
    return dot(minus(p, cornerFall), CORNER_AXIS);
}

// The pockets on the -x side (2, 3 and 5) and the corners on the -z side (1 and 3) see the quarter's
// normal mirrored.
PocketGeometry::Point PocketGeometry::fallNormal(int pocket) const {
    const double sx = pocket == 2 || pocket == 3 || pocket == 5 ? -1 : 1;
    if (pocket >= 4)
        return {sx * middleFallNormal().x, 0};
    const double sz = pocket == 1 || pocket == 3 ? -1 : 1;
    return {sx * CORNER_AXIS.x, sz * CORNER_AXIS.z};
}

double PocketGeometry::backBeyondFall() const {
    return BACK_BEYOND_FALL - BALLRADIUS;
}

bool PocketGeometry::isOverDrop(double x, double z) const {
    int pocket = -1;
    return isBeyondFall(x, z, pocket) && depthBeyondFall(x, z, pocket) < backBeyondFall();
}

// Short of the fall, a centre past a cushion line is on a pocket's shelf when it lies on the
// opening's side of the facings of that pocket.
bool PocketGeometry::isOnBed(double x, double z) const {
    if (isBeyondFall(x, z))
        return false;
    const Point p = {std::fabs(x), std::fabs(z)};
    if (p.x <= HALF_WIDTH && p.z <= HALF_LENGTH)
        return true;
    auto insideFacing = [&p](const Jaw& jaw) {
        return dot(minus(p, jaw.facingStart), jaw.facingNormal) >= 0;
    };
    if (p.z < HALF_LENGTH / 2)
        return p.z < jaws[MIDDLE].noseEnd.z && insideFacing(jaws[MIDDLE]);
    return insideFacing(jaws[CORNER_SIDE]) && insideFacing(jaws[CORNER_END]);
}

// The arc is walked in equal turns from the nose's normal to the facing's; the point that first
// lies beyond the fall line is brought back onto it along the last step.
std::vector<Point> PocketGeometry::wallToFall(const Jaw& jaw, Point fallPoint, Point fallNormal,
                                              int arcSegments) {
    auto beyond = [&](Point p) { return dot(minus(p, fallPoint), fallNormal); };
    auto ontoFall = [&](Point inside, Point outside) {
        const double t = beyond(inside) / (beyond(inside) - beyond(outside));
        return plus(inside, times(minus(outside, inside), t));
    };
    std::vector<Point> wall = {jaw.noseEnd};
    const double turn =
        std::atan2(cross(jaw.noseNormal, jaw.facingNormal), dot(jaw.noseNormal, jaw.facingNormal));
    for (int i = 1; i <= arcSegments; ++i) {
        const double a = turn * i / arcSegments;
        const Point normal = plus(times(jaw.noseNormal, std::cos(a)),
                                  times({-jaw.noseNormal.z, jaw.noseNormal.x}, std::sin(a)));
        const Point p = plus(jaw.arcCentre, times(normal, jaw.arcRadius));
        if (beyond(p) > 0) {
            wall.push_back(ontoFall(wall.back(), p));
            return wall;
        }
        wall.push_back(p);
    }
    wall.push_back(ontoFall(jaw.facingStart, jaw.facingEnd));
    return wall;
}

std::vector<PocketGeometry::Point> PocketGeometry::cornerSideWall(int arcSegments) const {
    return wallToFall(jaws[CORNER_SIDE], cornerFall, CORNER_AXIS, arcSegments);
}

std::vector<PocketGeometry::Point> PocketGeometry::cornerEndWall(int arcSegments) const {
    return wallToFall(jaws[CORNER_END], cornerFall, CORNER_AXIS, arcSegments);
}

std::vector<PocketGeometry::Point> PocketGeometry::middleWall(int arcSegments) const {
    return wallToFall(jaws[MIDDLE], middleFall, middleFallNormal(), arcSegments);
}

int PocketGeometry::worldJaw(QuarterJaw jaw, bool negativeX, bool negativeZ) {
    if (jaw == MIDDLE)
        return 2 * (negativeX ? 5 : 4) + (negativeZ ? 1 : 0);
    const int pocket = (negativeX ? 2 : 0) + (negativeZ ? 1 : 0);
    return 2 * pocket + (jaw == CORNER_SIDE ? 0 : 1);
}

const char* PocketGeometry::jawName(int jaw) {
    static const char* const NAMES[JAWCOUNT] = {
        "top-right corner, side cushion jaw",
        "top-right corner, top cushion jaw",
        "bottom-right corner, side cushion jaw",
        "bottom-right corner, bottom cushion jaw",
        "top-left corner, side cushion jaw",
        "top-left corner, top cushion jaw",
        "bottom-left corner, side cushion jaw",
        "bottom-left corner, bottom cushion jaw",
        "right middle, top-end jaw",
        "right middle, bottom-end jaw",
        "left middle, top-end jaw",
        "left middle, bottom-end jaw",
    };
    return jaw >= 0 && jaw < JAWCOUNT ? NAMES[jaw] : "cushion";
}

const char* PocketGeometry::pocketName(int pocket) {
    static const char* const NAMES[POCKETCOUNT] = {"top-right corner", "bottom-right corner",
                                                   "top-left corner",  "bottom-left corner",
                                                   "right middle",     "left middle"};
    return pocket >= 0 && pocket < POCKETCOUNT ? NAMES[pocket] : "no pocket";
}

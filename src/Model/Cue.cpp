#include "Model/Cue.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"
#include "Game/Shot.h"
#include "Physics/Physics.h"
#include "Render/ScreenProjection.h"
#include "Render/TextureDefinitions.h"
#include "Render/TextureManager.h"

namespace {
const double DEGREES_TO_RADIANS = PI / 180;
// The cue is raised in steps this large until it clears what lies behind the cue ball, degrees.
const double ELEVATION_STEP_DEGREES = 1;
// Where nothing clears the cue, it is searched along for where it first meets something this
// finely, metres.
const double CUT_STEP = 0.001;
// The rail's top (and the cushions'), above the plane of the balls' centres, metres; the frame's
// outer edges.
const double RAIL_TOP_Y = -BALLRADIUS + CUSHIONHEIGHT;
const double FRAME_HALF_WIDTH = TABLEWIDTH / 2 + CUSHIONSIZE;
const double FRAME_HALF_LENGTH = TABLELENGTH / 2 + CUSHIONSIZE;

// How far back along the cue from `from` (metres, along -along) its axis first stands over a
// cushion line or beyond it; 0 when `from` already does, and very far when it never does.
double backToTheCushionLine(const Vector& from, const Vector& along) {
    double first = 1e9;
    const auto cross = [&first](double at, double goingOut, double half) {
        if (std::fabs(at) >= half) {
            first = 0;
            return;
        }
        if (goingOut != 0)
            first = std::min(first, ((goingOut > 0 ? half : -half) - at) / goingOut);
    };
    cross(from.getX(), -along.getX(), TABLEWIDTH / 2);
    cross(from.getZ(), -along.getZ(), TABLELENGTH / 2);
    return first;
}

bool overTheRail(const Vector& p) {
    const double x = std::fabs(p.getX()), z = std::fabs(p.getZ());
    return (x >= TABLEWIDTH / 2 || z >= TABLELENGTH / 2) && x <= FRAME_HALF_WIDTH && z <= FRAME_HALF_LENGTH;
}
const int SLICES = 16;
const GLfloat SHAFT_COLOUR[] = {1.0f, 0.95f, 0.85f};
// The blue chalked leather of the tip, this long, metres.
const GLfloat TIP_COLOUR[] = {0.2f, 0.35f, 0.8f};
const real TIP_LENGTH = 0.01f;

GLUquadric* asQuadric(void* q) {
    return static_cast<GLUquadric*>(q);
}
} // namespace

Cue::Cue()
    : textMan(TextureManager::getInstance()), quadric(nullptr), contact(), direction(0, 0, 1),
      elevationDegrees(LOWEST_ELEVATION_DEGREES), gap(NEAREST_GAP), cutBack(0), strokePixels(-1),
      aimed(false), striking(false), sinceStrike(0) {}

Cue::~Cue() {
    if (quadric != nullptr)
        gluDeleteQuadric(asQuadric(quadric));
}

// The tip offset is given in ball radii across (to the right seen from behind) and up, square to the
// cue as the strike takes it (CueStrike); the tip meets the back of the ball there.
void Cue::aim(const Vector& cueBall, const Shot& shot, const std::vector<Vector>& otherBalls) {
    direction = Vector(shot.getDirection().getX(), 0, shot.getDirection().getZ()).unit();
    const double raised = shot.getElevation() * DEGREES_TO_RADIANS;
    const Vector up(0, 1, 0);
    const Vector right = direction % up;
    const Vector alongTheCue = direction * static_cast<real>(std::cos(raised)) - up * static_cast<real>(std::sin(raised));
    const Vector upTheCue = direction * static_cast<real>(std::sin(raised)) + up * static_cast<real>(std::cos(raised));
    const Vector tip = shot.getTip();
    const double side = tip.getX(), height = tip.getY();
    const double depth = std::sqrt(std::max(0.0, 1 - side * side - height * height));
    contact = cueBall + (right * static_cast<real>(side) + upTheCue * static_cast<real>(height) -
                         alongTheCue * static_cast<real>(depth)) *
                            static_cast<real>(BALLRADIUS);
    const real strength = (shot.getSpeed() - Physics::MIN_POWER) / (Physics::MAX_POWER - Physics::MIN_POWER);
    gap = NEAREST_GAP + (strokePixels >= 0 ? std::min(strokePixels * STROKE_METRES_PER_PIXEL, FARTHEST_STROKE)
                                           : DRAW_BACK * std::clamp(strength, 0.0f, 1.0f));
    // At the shot's elevation, and never lower than the cue rests on the bridge (enough to clear the
    // rail behind a ball against the cushion, low enough for the strike to stay a level one).
    const double lowest = std::max(LOWEST_ELEVATION_DEGREES, static_cast<double>(shot.getElevation()));
    elevationDegrees = lowest;
    while (elevationDegrees < HIGHEST_ELEVATION_DEGREES && !clearAt(elevationDegrees, otherBalls))
        elevationDegrees += ELEVATION_STEP_DEGREES;
    cutBack = 0;
    if (!clearAt(elevationDegrees, otherBalls))
        riseToTheShortestCut(lowest, otherBalls);
    aimed = true;
    striking = false;
}

void Cue::strike() {
    if (!aimed)
        return;
    striking = true;
    sinceStrike = 0;
}

void Cue::advance(double seconds) {
    if (striking)
        sinceStrike += seconds;
}

bool Cue::isShown() const {
    return aimed && (!striking || sinceStrike < STROKE_SHOWN_SECONDS);
}

real Cue::gapNow() const {
    if (!striking)
        return gap;
    const real through = static_cast<real>(std::min(sinceStrike / STROKE_SECONDS, 1.0));
    return gap + (-FOLLOW_THROUGH - gap) * through;
}

Vector Cue::axisAt(double degrees) const {
    const real level = static_cast<real>(std::cos(degrees * DEGREES_TO_RADIANS));
    const real drop = static_cast<real>(std::sin(degrees * DEGREES_TO_RADIANS));
    return direction * level - Vector(0, drop, 0);
}

// The cue as aimed tapers from the butt to the tip, and at the strike the tip runs forward over the
// gap to the contact point: all along that sweep each ball must lie farther from the axis than a
// ball's radius and the cue's own where they come closest, and over the rail and the cushions the
// cue's underside must stay above their top.
bool Cue::clearAt(double degrees, const std::vector<Vector>& otherBalls) const {
    const Vector along = axisAt(degrees);
    const double reach = gap + LENGTH; // from the contact point to the butt, metres
    const auto radius = [this](double back) { return radiusAt(back); };
    for (const Vector& ball : otherBalls) {
        const double back = std::clamp(static_cast<double>((contact - ball) * along), 0.0, reach);
        const Vector nearest = contact - along * static_cast<real>(back);
        if ((ball - nearest).magnitude() < BALLRADIUS + radius(back))
            return false;
    }
    // The cue climbs faster than it thickens, so over the rail it comes lowest where it first
    // reaches the cushion line, going back from the contact point.
    // A tenth of a millimetre past the line, so that rounding cannot leave the point short of it.
    const double back = backToTheCushionLine(contact, along) + 1e-4;
    if (back > reach)
        return true;
    const Vector point = contact - along * static_cast<real>(back);
    return !overTheRail(point) || point.getY() - radius(back) >= RAIL_TOP_Y;
}

// Sampled along the cue from its butt towards the contact point, a millimetre at a time: the first
// point that lies in a ball or under the rail's top ends the clear part of the cue.
double Cue::blockedBackTo(double degrees, const std::vector<Vector>& otherBalls) const {
    const Vector along = axisAt(degrees);
    const double reach = gap + LENGTH;
    for (double back = reach; back >= 0; back -= CUT_STEP) {
        const Vector point = contact - along * static_cast<real>(back);
        const double radius = radiusAt(back);
        for (const Vector& ball : otherBalls)
            if ((ball - point).magnitude() < BALLRADIUS + radius)
                return back + CUT_STEP;
        if (overTheRail(point) && point.getY() - radius < RAIL_TOP_Y)
            return back + CUT_STEP;
    }
    return 0;
}

// No elevation clears the cue (a ball touching the cue ball behind, a cue ball against the cushion):
// the cue takes the elevation whose clear part is longest, the lowest of equals, and is drawn from
// its butt only as far as what is in the way, as though it passed behind it.
void Cue::riseToTheShortestCut(double lowest, const std::vector<Vector>& otherBalls) {
    double best = lowest;
    double shortest = blockedBackTo(lowest, otherBalls);
    for (double degrees = lowest + ELEVATION_STEP_DEGREES; degrees <= HIGHEST_ELEVATION_DEGREES;
         degrees += ELEVATION_STEP_DEGREES) {
        const double cut = blockedBackTo(degrees, otherBalls);
        if (cut < shortest) {
            shortest = cut;
            best = degrees;
        }
    }
    elevationDegrees = best;
    cutBack = static_cast<real>(shortest);
}

double Cue::radiusAt(double back) const {
    const double fromTip = std::max(0.0, back - gap);
    return TIP_RADIUS + (BUTT_RADIUS - TIP_RADIUS) * std::min(fromTip / LENGTH, 1.0);
}

real Cue::drawnLength() const {
    return LENGTH - std::max(0.0f, cutBack - gapNow());
}

std::vector<Vector> Cue::hull() const {
    std::vector<Vector> corners;
    if (!isShown())
        return corners;
    for (const Vector& end : {tipEnd(), buttEnd()})
        ScreenProjection::addCubeCorners(corners, end, BUTT_RADIUS);
    return corners;
}

Vector Cue::tipEnd() const {
    return contact - axis() * gapNow();
}

Vector Cue::buttEnd() const {
    return tipEnd() - axis() * LENGTH;
}

// A tapered cylinder from the butt to the tip along the axis, GLU's cylinders running along +z.
void Cue::draw() {
    if (!isShown())
        return;
    if (quadric == nullptr) {
        quadric = gluNewQuadric();
        gluQuadricTexture(asQuadric(quadric), GL_TRUE);
        gluQuadricNormals(asQuadric(quadric), GLU_SMOOTH);
    }
    const Vector a = axis();
    const Vector butt = buttEnd();
    const double turn = std::acos(std::clamp(static_cast<double>(a.getZ()), -1.0, 1.0)) / DEGREES_TO_RADIANS;
    glPushMatrix();
    glTranslated(butt.getX(), butt.getY(), butt.getZ());
    if (a.getX() != 0 || a.getY() != 0)
        glRotated(turn, -a.getY(), a.getX(), 0);
    else if (a.getZ() < 0)
        glRotated(180, 0, 1, 0);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textMan->giveMeTexture(STICK));
    glColor3fv(SHAFT_COLOUR);
    const real drawn = drawnLength();
    const real shaft = LENGTH - TIP_LENGTH;
    const auto radiusFromButt = [](real along) { return BUTT_RADIUS + (TIP_RADIUS - BUTT_RADIUS) * along / LENGTH; };
    const real shaftDrawn = std::min(shaft, drawn);
    gluCylinder(asQuadric(quadric), BUTT_RADIUS, radiusFromButt(shaftDrawn), shaftDrawn, SLICES, 1);
    gluDisk(asQuadric(quadric), 0, BUTT_RADIUS, SLICES, 1); // the butt's end, facing back
    glDisable(GL_TEXTURE_2D);
    glTranslated(0, 0, shaftDrawn);
    if (drawn > shaft) {
        glColor3fv(TIP_COLOUR);
        gluCylinder(asQuadric(quadric), radiusFromButt(shaft), radiusFromButt(drawn), drawn - shaft, SLICES, 1);
        glTranslated(0, 0, drawn - shaft);
    }
    gluDisk(asQuadric(quadric), 0, radiusFromButt(drawn), SLICES, 1);
    glPopMatrix();
}

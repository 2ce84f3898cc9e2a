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
// The cue rises towards its butt by at least this angle above the table, degrees: enough to clear
// the rail behind a ball against the cushion, low enough for the strike to stay a level one. Raised
// further for the shot, it rises at the shot's elevation.
const double LEAST_RISE_DEGREES = 4;
const double DEGREES_TO_RADIANS = PI / 180;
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
      rise(LEAST_RISE_DEGREES * DEGREES_TO_RADIANS), gap(NEAREST_GAP),
      aimed(false), striking(false), sinceStrike(0) {}

Cue::~Cue() {
    if (quadric != nullptr)
        gluDeleteQuadric(asQuadric(quadric));
}

// The tip offset is given in ball radii across (to the right seen from behind) and up, square to the
// cue as the strike takes it (CueStrike); the tip meets the back of the ball there.
void Cue::aim(const Vector& cueBall, const Shot& shot) {
    direction = Vector(shot.getDirection().getX(), 0, shot.getDirection().getZ()).unit();
    rise = std::max(LEAST_RISE_DEGREES, static_cast<double>(shot.getElevation())) * DEGREES_TO_RADIANS;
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
    gap = NEAREST_GAP + DRAW_BACK * std::clamp(strength, 0.0f, 1.0f);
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

Vector Cue::axis() const {
    const real level = static_cast<real>(std::cos(rise));
    const real drop = static_cast<real>(std::sin(rise));
    return direction * level - Vector(0, drop, 0);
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
    const real shaft = LENGTH - TIP_LENGTH;
    const real tipStart = BUTT_RADIUS + (TIP_RADIUS - BUTT_RADIUS) * shaft / LENGTH;
    gluCylinder(asQuadric(quadric), BUTT_RADIUS, tipStart, shaft, SLICES, 1);
    gluDisk(asQuadric(quadric), 0, BUTT_RADIUS, SLICES, 1); // the butt's end, facing back
    glDisable(GL_TEXTURE_2D);
    glTranslated(0, 0, shaft);
    glColor3fv(TIP_COLOUR);
    gluCylinder(asQuadric(quadric), tipStart, TIP_RADIUS, TIP_LENGTH, SLICES, 1);
    glTranslated(0, 0, TIP_LENGTH);
    gluDisk(asQuadric(quadric), 0, TIP_RADIUS, SLICES, 1);
    glPopMatrix();
}

#include "Model/Ball.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Render/GraphicDefinitions.h"

namespace {

// Polished balls: a faint ambient part, a full white highlight, a tight spot.
const GLfloat MAT_AMBIENT[] = {0.02f, 0.02f, 0.02f, 1.0f};
const GLfloat MAT_SPECULAR[] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat MAT_SHININESS[] = {128.0f};

// The shadow is lifted this far off its plane so that it does not fight with the cloth in the depth
// buffer, metres.
const GLdouble SHADOW_LIFT = 0.001;

const double RADIANS_TO_DEGREES = 180 / PI;

// The radius, in pixels, of the outline of a sphere of this radius centred at the origin of the
// current modelview matrix, under the current projection and viewport. Off the axis of the view
// the outline stretches into an ellipse; the estimate follows its long axis. A sphere around the
// eye fills the view, one wholly behind it shows nothing.
double outlineRadiusInPixels(double radius) {
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double depth = -modelview[14]; // in front of the eye, metres
    if (depth <= -radius)
        return 0;
    if (depth <= radius)
        return std::numeric_limits<double>::infinity();
    const double distance = std::sqrt(modelview[12] * modelview[12] + modelview[13] * modelview[13] +
                                      modelview[14] * modelview[14]);
    // Pixels per unit of x / depth and y / depth.
    const double focal = std::max(projection[0] * viewport[2], projection[5] * viewport[3]) / 2;
    return focal * radius * distance / (depth * depth);
}

// What a point light sees of a sphere is bounded by the circle where the rays from the light touch
// it: it faces the light, lies R^2 / D from the centre towards it and has the radius
// R sqrt(1 - R^2 / D^2), for a light D from the centre. Flattened from the light, that circle casts
// exactly the sphere's shadow, so a flat disc put there draws the shadow of the whole ball. A light
// inside the ball sees no outline; the disc then stays the ball's own size, facing up.
void placeOutlineSeenFrom(const Vector& lightPosition) {
    const double lx = lightPosition.getX(), ly = lightPosition.getY(), lz = lightPosition.getZ();
    const double distance = std::sqrt(lx * lx + ly * ly + lz * lz); // metres
    if (distance <= BALLRADIUS)
        return;
    const double towardsLight = BALLRADIUS * BALLRADIUS / distance; // metres
    glTranslated(lx / distance * towardsLight, ly / distance * towardsLight, lz / distance * towardsLight);
    // Turn the disc's up-facing normal (0, 1, 0) towards the light, about (0, 1, 0) x light.
    const double tilt = std::acos(std::clamp(ly / distance, -1.0, 1.0)) * RADIANS_TO_DEGREES;
    if (lx != 0 || lz != 0)
        glRotated(tilt, lz, 0, -lx);
    const double shrink = std::sqrt(1 - towardsLight / distance);
    glScaled(shrink, shrink, shrink);
}

} // namespace

Ball::Ball(Color ballColor, Vector ballPosition) : GameObject(), RigidBody(), color(ballColor) {
    radius = static_cast<real>(BALLRADIUS);
    position = ballPosition;
}

Ball::~Ball() {}

// Leaves lighting on, the ball's colour current and the ball material in force: the table drawn after
// the balls is lit with that material.
void Ball::draw() {
    if (!visible || !isInPlay())
        return;
    glPushMatrix();
    glEnable(GL_LIGHTING);
    glMaterialfv(GL_FRONT, GL_AMBIENT, MAT_AMBIENT);
    glMaterialfv(GL_FRONT, GL_SPECULAR, MAT_SPECULAR);
    glMaterialfv(GL_FRONT, GL_SHININESS, MAT_SHININESS);
    glTranslated(position.getX(), position.getY(), position.getZ());
    glColor3fv(mat[color]); // colour material makes this the diffuse colour
    glCallList(ballListFor(outlineRadiusInPixels(BALLRADIUS)));
    glPopMatrix();
}

// A planar projected shadow: the ball flattened from the point light onto the plane of the ball's
// lowest point, all taken in a frame whose origin lies just above the ball's centre. For a ball on the
// cloth that puts a dark disc a little wider than the ball just above the cloth, right under the ball
// when the light is straight above. The shadow is cast whether or not the ball itself is shown, but
// a ball that has left play is gone from the table, shadow and all.
void Ball::drawShadow(Vector& lightPosition) {
    if (!isInPlay())
        return;
    const real lx = lightPosition.getX();
    const real ly = lightPosition.getY();
    const real lz = lightPosition.getZ();
    const real d = -ly;
    const real c = static_cast<real>(-(position.getY() - BALLRADIUS) - d);
    // Column-major, one column per line.
    // clang-format off
    const GLfloat projection[16] = {
        c,                0,                0,                0,
        -lx,              c - ly,           -lz,              -1,
        0,                0,                c,                0,
        -lx * c - lx * d, -ly * c - ly * d, -lz * c - lz * d, -d,
    };
    // clang-format on
    glPushMatrix();
    glTranslated(position.getX(), position.getY() + SHADOW_LIFT, position.getZ());
    glMultMatrixf(projection);
    placeOutlineSeenFrom(lightPosition);
    glCallList(BRELLIX_BALL_SHADOW);
    glPopMatrix();
}

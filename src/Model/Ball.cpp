#include "Model/Ball.h"

#include <GL/gl.h>

#include "Engine/GraphicDefinitions.h"

namespace {

// Polished balls: a faint ambient part, a full white highlight, a tight spot.
const GLfloat MAT_AMBIENT[] = {0.02f, 0.02f, 0.02f, 1.0f};
const GLfloat MAT_SPECULAR[] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat MAT_SHININESS[] = {128.0f};

// The shadow is lifted this far off its plane so that it does not fight with the cloth in the depth
// buffer, metres.
const GLdouble SHADOW_LIFT = 0.001;

} // namespace

Ball::Ball(Color ballColor, Vector ballPosition) : GameObject(), RigidBody(), color(ballColor) {
    radius = static_cast<real>(BALLRADIUS);
    position = ballPosition;
}

Ball::~Ball() {}

// Leaves lighting on, the ball's colour current and the ball material in force: the table drawn after
// the balls is lit with that material.
void Ball::draw() {
    if (!visible)
        return;
    glPushMatrix();
    glEnable(GL_LIGHTING);
    glMaterialfv(GL_FRONT, GL_AMBIENT, MAT_AMBIENT);
    glMaterialfv(GL_FRONT, GL_SPECULAR, MAT_SPECULAR);
    glMaterialfv(GL_FRONT, GL_SHININESS, MAT_SHININESS);
    glTranslated(position.getX(), position.getY(), position.getZ());
    glColor3fv(mat[color]); // colour material makes this the diffuse colour
    glCallList(BRELLIX_BALL);
    glPopMatrix();
}

// A planar projected shadow: the sphere flattened from the point light onto the plane of the ball's
// lowest point, all taken in a frame whose origin lies just above the ball's centre. For a ball on the
// cloth that puts a dark disc a little wider than the ball just above the cloth, right under the ball
// when the light is straight above. The shadow is cast whether or not the ball itself is shown.
void Ball::drawShadow(Vector& lightPosition) {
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
    glCallList(BRELLIX_BALL_SHADOW);
    glPopMatrix();
}

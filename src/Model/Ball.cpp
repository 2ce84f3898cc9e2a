#include "Model/Ball.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Render/GraphicDefinitions.h"
#include "Render/ScreenProjection.h"

namespace {

// Polished balls: a faint ambient part, a full white highlight, a tight spot.
const GLfloat MAT_AMBIENT[] = {0.02f, 0.02f, 0.02f, 1.0f};
const GLfloat MAT_SPECULAR[] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat MAT_SHININESS[] = {128.0f};

// The shadow is lifted this far off its plane so that it does not fight with the cloth in the depth
// buffer, metres.
const GLdouble SHADOW_LIFT = 0.001;


// The current modelview and projection matrices and viewport, read once for a ball.
struct CurrentView {
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];
    CurrentView() {
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
};

// The radius, in pixels, of the outline of a sphere of this radius centred at the origin of the
// view's modelview matrix, under its projection and viewport. Off the axis of the view the outline
// stretches into an ellipse; the estimate follows its long axis. A sphere around the eye fills the
// view, one wholly behind it shows nothing.
double outlineRadiusInPixels(double radius, const CurrentView& view) {
    const GLdouble* modelview = view.modelview;
    const GLdouble* projection = view.projection;
    const GLint* viewport = view.viewport;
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

// A perspective picture stretches a sphere off the axis of the view into an ellipse: its outline
// is longer, away from the point the view looks along, by 1 / cos a, a the angle between that
// axis and the line of sight to the sphere's centre; near the picture's edge that is an eighth at
// the start's 50 degrees and two fifths at 80. The picture is squeezed back along that direction about the projected centre by
// cos a, so that the ball is drawn round, as the eye sees a ball. Multiplied in front of the
// projection, with the view's modelview matrix at the ball's centre; false (nothing to do) on the
// view's axis or in a view that is not a perspective one.
bool roundingProjection(const CurrentView& view, GLdouble rounded[16]) {
    const GLdouble* modelview = view.modelview;
    const GLdouble* projection = view.projection;
    const GLint* viewport = view.viewport;
    const double cx = modelview[12], cy = modelview[13], cz = modelview[14]; // the centre, eye frame
    const bool perspective = projection[11] == -1 && projection[15] == 0;
    if (!perspective || cz >= 0 || viewport[2] <= 0 || viewport[3] <= 0)
        return false;
    // Where the centre and the view's axis fall, in normalised device coordinates.
    const double w = -cz;
    const double px = (projection[0] * cx + projection[4] * cy + projection[8] * cz) / w;
    const double py = (projection[1] * cx + projection[5] * cy + projection[9] * cz) / w;
    const double ax = -projection[8], ay = -projection[9]; // the axis: x = y = 0, z = -1
    const double halfW = viewport[2] / 2.0, halfH = viewport[3] / 2.0;
    const double dx = (px - ax) * halfW, dy = (py - ay) * halfH; // pixels from the axis
    const double off = std::hypot(dx, dy);
    if (off < 1e-6)
        return false;
    const double ux = dx / off, uy = dy / off;
    const double squeeze = 1 - w / std::sqrt(cx * cx + cy * cy + cz * cz); // 1 - cos a
    // S = I - squeeze u u' in pixels, as T = D^-1 S D in device coordinates (D: pixels per unit).
    const double t00 = 1 - squeeze * ux * ux, t11 = 1 - squeeze * uy * uy;
    const double t01 = -squeeze * ux * uy * halfH / halfW, t10 = -squeeze * ux * uy * halfW / halfH;
    // About the projected centre: x' = T x + (p - T p), the shift taken with the clip w.
    const GLdouble squeezeAbout[16] = {t00, t10, 0, 0, t01, t11, 0, 0, 0, 0, 1, 0,
                                       px - (t00 * px + t01 * py), py - (t10 * px + t11 * py), 0, 1};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += squeezeAbout[k * 4 + row] * projection[column * 4 + k];
            rounded[column * 4 + row] = sum;
        }
    return true;
}

// The shadow's outline is this many points round, and how dark it is: darkest at the point under
// the ball, as dark a little less halfway out, then fading to nothing at the outline, as the lamp's
// own width blurs the edge. Alpha over SHADOW_GREY.
const int SHADOW_OUTLINE_POINTS = 48;
const GLfloat SHADOW_GREY = 0.05f;
const GLfloat SHADOW_ALPHA_UNDER = 0.92f;
const GLfloat SHADOW_ALPHA_HALFWAY = 0.8f;

// Where the ray from the lamp through point meets the plane at height planeY.
Vector fromLampOnto(const Vector& lamp, const Vector& point, real planeY) {
    const real t = (planeY - lamp.getY()) / (point.getY() - lamp.getY());
    Vector onPlane = lamp + (point - lamp) * t;
    onPlane.setY(planeY); // exactly, whatever the rounding
    return onPlane;
}

void shadowVertex(const Vector& at, GLfloat alpha) {
    glColor4f(SHADOW_GREY, SHADOW_GREY, SHADOW_GREY, alpha);
    glVertex3f(at.getX(), at.getY(), at.getZ());
}

} // namespace

// What a point lamp sees of a sphere is bounded by the circle where its rays touch it: it faces the
// lamp, lies R^2 / D from the centre towards it and has the radius R sqrt(1 - R^2 / D^2), for a lamp
// D from the centre. The rays through that circle draw the outline of the ball's shadow on the plane.
std::vector<Vector> Ball::shadowOutline(const Vector& lamp, real planeY) const {
    std::vector<Vector> outline;
    const Vector toLamp = lamp - position;
    const double distance = toLamp.magnitude(); // metres
    if (distance <= BALLRADIUS || lamp.getY() <= position.getY() + BALLRADIUS)
        return outline; // a lamp inside the ball, or not above it all, casts no shadow on the cloth
    const Vector towards = toLamp.unit();
    const Vector centre = position + towards * static_cast<real>(BALLRADIUS * BALLRADIUS / distance);
    const real radius = static_cast<real>(BALLRADIUS * std::sqrt(1 - BALLRADIUS * BALLRADIUS / (distance * distance)));
    const Vector across = (std::abs(towards.getY()) < 0.9f ? Vector(0, 1, 0) : Vector(1, 0, 0)) % towards;
    const Vector a = across.unit() * radius;
    const Vector b = (towards % across).unit() * radius;
    for (int i = 0; i < SHADOW_OUTLINE_POINTS; ++i) {
        const double angle = 2 * PI * i / SHADOW_OUTLINE_POINTS;
        const Vector rim = centre + a * static_cast<real>(std::cos(angle)) + b * static_cast<real>(std::sin(angle));
        outline.push_back(fromLampOnto(lamp, rim, planeY));
    }
    return outline;
}


Ball::Ball(Color ballColor, Vector ballPosition) : GameObject(), RigidBody(), color(ballColor) {
    radius = static_cast<real>(BALLRADIUS);
    position = ballPosition;
}

Ball::~Ball() {}

// Leaves lighting on, the ball's colour current and the ball material in force: the table drawn after
// the balls is lit with that material.
void Ball::useMaterial() {
    glEnable(GL_LIGHTING);
    glMaterialfv(GL_FRONT, GL_AMBIENT, MAT_AMBIENT);
    glMaterialfv(GL_FRONT, GL_SPECULAR, MAT_SPECULAR);
    glMaterialfv(GL_FRONT, GL_SHININESS, MAT_SHININESS);
}

std::vector<Vector> Ball::hull() const {
    std::vector<Vector> corners;
    if (!visible || !isInPlay())
        return corners;
    ScreenProjection::addCubeCorners(corners, position, static_cast<real>(BALLRADIUS));
    return corners;
}

std::vector<Vector> Ball::shadowHull(const Vector& lampPosition) const {
    if (!isInPlay())
        return {};
    const real planeY = static_cast<real>(-BALLRADIUS + SHADOW_LIFT);
    std::vector<Vector> outline = shadowOutline(lampPosition, planeY);
    if (!outline.empty())
        outline.push_back(Vector(position.getX(), planeY, position.getZ()));
    return outline;
}

void Ball::draw() {
    if (!visible || !isInPlay())
        return;
    glPushMatrix();
    useMaterial();
    glTranslated(position.getX(), position.getY(), position.getZ());
    glColor3fv(mat[color]); // colour material makes this the diffuse colour
    // The sphere's far half never shows: culled, it is neither lit nor filled.
    glEnable(GL_CULL_FACE);
    const CurrentView view;
    GLdouble rounded[16];
    const bool squeezed = roundingProjection(view, rounded);
    if (squeezed) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadMatrixd(rounded);
        glMatrixMode(GL_MODELVIEW);
    }
    glCallList(ballListFor(outlineRadiusInPixels(BALLRADIUS, view)));
    if (squeezed) {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    glDisable(GL_CULL_FACE);
    glPopMatrix();
}

// The lamp's shadow of the ball on the plane just above the cloth: a fan from the point under the
// ball out to the true outline, dark at its middle and fading to nothing at the edge. It is blended
// over the cloth and writes no depth, so the faint edge of one shadow never hides the middle of
// another. The shadow is cast whether or not the ball itself is shown, but a ball that has left play
// is gone from the table, shadow and all.
void Ball::drawShadow(Vector& lampPosition) {
    if (!isInPlay())
        return;
    const real planeY = static_cast<real>(-BALLRADIUS + SHADOW_LIFT);
    const std::vector<Vector> outline = shadowOutline(lampPosition, planeY);
    if (outline.empty())
        return;
    const Vector under(position.getX(), planeY, position.getZ());
    glCallList(BRELLIX_BALL_SHADOW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBegin(GL_TRIANGLE_FAN);
    shadowVertex(under, SHADOW_ALPHA_UNDER);
    for (std::size_t i = 0; i <= outline.size(); ++i)
        shadowVertex(under + (outline[i % outline.size()] - under) * 0.5f, SHADOW_ALPHA_HALFWAY);
    glEnd();
    glBegin(GL_QUAD_STRIP);
    for (std::size_t i = 0; i <= outline.size(); ++i) {
        const Vector& edge = outline[i % outline.size()];
        shadowVertex(under + (edge - under) * 0.5f, SHADOW_ALPHA_HALFWAY);
        shadowVertex(edge, 0);
    }
    glEnd();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

/*
 * Keeps a preview of the current shot and draws it as flat lines on the cloth. update() compares
 * the shot with the remembered one and computes the preview only on a difference; draw(),
 * drawShort() and hull() read the stored result, so they show the shot of the last update().
 * hull() uses the same height and the same cut path as the drawing, and must change with it. The
 * shown flag is not consulted here: whoever draws has to ask isShown().
 */
#include "Render/ShotGuide.h"

#include <GL/gl.h>

#include <cmath>

#include "Common/Constants.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"

namespace {
// The lines lie 2 mm above the cloth, clear of the ball shadows 1 mm above it.
const GLfloat LINE_Y = static_cast<GLfloat>(-BALLRADIUS + 0.002);
const GLfloat LINE_WIDTH = 1.0f; // pixels
const GLfloat CUE_PATH_COLOUR[] = {1.0f, 1.0f, 1.0f};
const GLfloat OBJECT_PATH_COLOUR[] = {1.0f, 0.85f, 0.2f};
const int GHOST_SEGMENTS = 32;

// Exact, without tolerance: the slightest movement counts as another place.
bool samePlace(const Vector& a, const Vector& b) {
    return a.getX() == b.getX() && a.getY() == b.getY() && a.getZ() == b.getZ();
}
} // namespace

ShotGuide::ShotGuide()
    : shown(true), strikeNormal(), power(0), tip(), elevation(0), pottingMode(false), computed(0) {}

void ShotGuide::update(const Physics& physics, const Vector& normal, real speed, const Vector& stick,
                       real elevationDegrees) {
    // Without the count, a first shot that happened to equal the constructor's values would pass
    // as already previewed.
    if (computed > 0 && sameShot(physics, normal, speed, stick, elevationDegrees))
        return;
    preview.compute(physics, normal, speed, stick, elevationDegrees);
    remember(physics, normal, speed, stick, elevationDegrees);
    ++computed;
}

bool ShotGuide::sameShot(const Physics& physics, const Vector& normal, real speed, const Vector& stick,
                         real elevationDegrees) const {
    const std::vector<RigidBody*>& bodies = physics.getBodies();
    // The sizes must be found equal before the loop below, which indexes layout by the position in
    // bodies.
    if (speed != power || !samePlace(normal, strikeNormal) || !samePlace(stick, tip) || elevationDegrees != elevation ||
        bodies.size() != layout.size() || physics.isPottingMode() != pottingMode)
        return false;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (!samePlace(bodies[i]->getPosition(), layout[i]))
            return false;
    return true;
}

void ShotGuide::remember(const Physics& physics, const Vector& normal, real speed, const Vector& stick,
                         real elevationDegrees) {
    // Positions are stored rather than the bodies, so that a body's later movement shows up
    // against them.
    layout.clear();
    for (const RigidBody* body : physics.getBodies())
        layout.push_back(body->getPosition());
    strikeNormal = normal;
    power = speed;
    tip = stick;
    elevation = elevationDegrees;
    pottingMode = physics.isPottingMode();
}

void ShotGuide::draw() const {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(LINE_WIDTH);
    glColor3fv(CUE_PATH_COLOUR);
    drawPath(preview.cuePath());
    if (preview.hasGhostBall())
        drawGhostBall(preview.ghostBall());
    glColor3fv(OBJECT_PATH_COLOUR);
    drawPath(preview.objectPath());
    glPopAttrib();
}

void ShotGuide::drawShort() const {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(LINE_WIDTH);
    glColor3fv(CUE_PATH_COLOUR);
    if (preview.hasGhostBall())
        drawGhostBall(preview.ghostBall());
    glColor3fv(OBJECT_PATH_COLOUR);
    drawPath(firstStretch(preview.objectPath(), SHORT_PATH_METRES));
    glPopAttrib();
}

std::vector<Vector> ShotGuide::hull(bool shortOnly) const {
    std::vector<Vector> points;
    const auto addPath = [&points](const ShotPreview::Path& path) {
        for (const ShotPreview::Place& place : path.places)
            points.push_back(Vector(place.position.getX(), LINE_Y, place.position.getZ()));
    };
    if (!shortOnly)
        addPath(preview.cuePath());
    addPath(shortOnly ? firstStretch(preview.objectPath(), SHORT_PATH_METRES) : preview.objectPath());
    if (preview.hasGhostBall()) {
        const Vector centre = preview.ghostBall();
        // The ghost outline is a flat circle of radius r, so the square with sides 2r round its
        // centre holds it.
        const real r = static_cast<real>(BALLRADIUS);
        for (const real x : {-r, r})
            for (const real z : {-r, r})
                points.push_back(Vector(centre.getX() + x, LINE_Y, centre.getZ() + z));
    }
    return points;
}

ShotPreview::Path ShotGuide::firstStretch(const ShotPreview::Path& path, double metres) {
    ShotPreview::Path stretch;
    stretch.ball = path.ball;
    double left = metres;
    for (const ShotPreview::Place& place : path.places) {
        if (!stretch.places.empty()) {
            const Vector from = stretch.places.back().position;
            const double length = (place.position - from).magnitude();
            if (length >= left) {
                // length can be 0 here only when metres is not positive; the test avoids dividing
                // by it.
                const real part = static_cast<real>(length > 0 ? left / length : 0);
                // The cut place keeps the step of the segment's far end, though it lies before it.
                stretch.places.push_back({place.step, from + (place.position - from) * part});
                break;
            }
            left -= length;
        }
        stretch.places.push_back(place);
    }
    return stretch;
}

// A line strip of fewer than two vertices draws nothing, so callers need not test for an empty
// path.
void ShotGuide::drawPath(const ShotPreview::Path& path) {
    glBegin(GL_LINE_STRIP);
    for (const ShotPreview::Place& place : path.places)
        glVertex3f(place.position.getX(), LINE_Y, place.position.getZ());
    glEnd();
}

void ShotGuide::drawGhostBall(const Vector& centre) {
    glBegin(GL_LINE_LOOP);
    // Stops one step short of the full circle, since GL_LINE_LOOP joins the last vertex to the
    // first.
    for (int i = 0; i < GHOST_SEGMENTS; ++i) {
        const double angle = 2 * PI * i / GHOST_SEGMENTS;
        glVertex3f(static_cast<GLfloat>(centre.getX() + BALLRADIUS * std::cos(angle)), LINE_Y,
                   static_cast<GLfloat>(centre.getZ() + BALLRADIUS * std::sin(angle)));
    }
    glEnd();
}

#include "Model/TableMarkings.h"

#include <GL/gl.h>

#include <cmath>

#include "Common/Constants.h"

namespace {
const GLfloat CHALK[] = {0.85f, 0.85f, 0.8f};
const GLfloat HALF_WIDTH = static_cast<GLfloat>(TABLEWIDTH / 2);
const GLfloat BAULK_Z = static_cast<GLfloat>(BAULK);
const int SEGMENTS_PER_TURN = 64;

int segmentsFor(double sweepRadians) {
    return static_cast<int>(std::ceil(SEGMENTS_PER_TURN * sweepRadians / (2 * PI)));
}

// A flat sector at height y round (cx, cz), turning from the angle `from` by `sweep` (radians;
// angle 0 points along +x, a quarter turn along +z).
void drawSector(double cx, GLfloat y, double cz, double radius, double from, double sweep) {
    const int segments = segmentsFor(sweep);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(static_cast<GLfloat>(cx), y, static_cast<GLfloat>(cz));
    for (int i = 0; i <= segments; ++i) {
        const double angle = from + sweep * i / segments;
        glVertex3f(static_cast<GLfloat>(cx + radius * std::cos(angle)), y,
                   static_cast<GLfloat>(cz + radius * std::sin(angle)));
    }
    glEnd();
}

} // namespace

void TableMarkings::draw() const {
    glColor3fv(CHALK);
    drawBaulkLine();
    drawD();
    drawSpots();
    glColor3f(1, 1, 1);
}

// Across the whole table, from one side cushion to the other.
void TableMarkings::drawBaulkLine() {
    const GLfloat half = LINE_WIDTH / 2;
    glBegin(GL_QUADS);
    glVertex3f(-HALF_WIDTH, LIFT, BAULK_Z - half);
    glVertex3f(-HALF_WIDTH, LIFT, BAULK_Z + half);
    glVertex3f(HALF_WIDTH, LIFT, BAULK_Z + half);
    glVertex3f(HALF_WIDTH, LIFT, BAULK_Z - half);
    glEnd();
}

// The half circle of radius DRADIUS round the brown spot, on the baulk side of the line.
void TableMarkings::drawD() {
    const double inner = DRADIUS - LINE_WIDTH / 2;
    const double outer = DRADIUS + LINE_WIDTH / 2;
    const int segments = segmentsFor(PI);
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= segments; ++i) {
        const double angle = PI * i / segments; // from +x round through -z to -x
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        glVertex3f(static_cast<GLfloat>(BROWNSPOT.first + inner * c), LIFT,
                   static_cast<GLfloat>(BAULK - inner * s));
        glVertex3f(static_cast<GLfloat>(BROWNSPOT.first + outer * c), LIFT,
                   static_cast<GLfloat>(BAULK - outer * s));
    }
    glEnd();
}

void TableMarkings::drawSpots() {
    for (const ColourSpot& colour : COLOUR_SPOTS)
        drawSector(colour.spot.first, LIFT, colour.spot.second, SPOT_RADIUS, 0, 2 * PI);
}

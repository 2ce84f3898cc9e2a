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

// A line's pixels take its depth where it crosses their column, up to half a pixel from the pixel's
// centre, where the cloth's depth is taken. Seen at a glancing angle, half a pixel is centimetres of
// cloth, and a line lying on the cloth would lose half its pixels to it: while it lives, what is
// drawn lies this share of the depth range nearer (a centimetre or two at the far end of the table,
// millimetres close by), in whichever part of the range the frame draws. It leaves the depth of the
// cloth or the band under it in the buffer, so that a ball's shadow, drawn later just above the
// cloth, darkens the line as it darkens the cloth.
const GLfloat LINE_DEPTH_PULL = 4e-4f;
class PulledNearer {
public:
    PulledNearer() {
        glGetFloatv(GL_DEPTH_RANGE, range);
        glDepthRange(range[0], range[1] - (range[1] - range[0]) * LINE_DEPTH_PULL);
        glDepthMask(GL_FALSE);
    }
    ~PulledNearer() {
        glDepthMask(GL_TRUE);
        glDepthRange(range[0], range[1]);
    }
    PulledNearer(const PulledNearer&) = delete;
    PulledNearer& operator=(const PulledNearer&) = delete;

private:
    GLfloat range[2];
};

} // namespace

void TableMarkings::draw() const {
    glColor3fv(CHALK);
    drawBaulkLine();
    drawD();
    drawSpots();
    glColor3f(1, 1, 1);
}

// Across the whole table, from one side cushion to the other. Far off, the band is less than a pixel
// wide and would fall apart into dashes: a line of one pixel along its middle keeps it whole, and
// within the band nearer by.
void TableMarkings::drawBaulkLine() {
    const GLfloat half = LINE_WIDTH / 2;
    glBegin(GL_QUADS);
    glVertex3f(-HALF_WIDTH, LIFT, BAULK_Z - half);
    glVertex3f(-HALF_WIDTH, LIFT, BAULK_Z + half);
    glVertex3f(HALF_WIDTH, LIFT, BAULK_Z + half);
    glVertex3f(HALF_WIDTH, LIFT, BAULK_Z - half);
    glEnd();
    const PulledNearer nearer;
    glBegin(GL_LINES);
    glVertex3f(-HALF_WIDTH, LIFT, BAULK_Z);
    glVertex3f(HALF_WIDTH, LIFT, BAULK_Z);
    glEnd();
}

// The half circle of radius DRADIUS round the brown spot, on the baulk side of the line; like the
// baulk line, a band with a line of one pixel along its middle.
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
    const PulledNearer nearer;
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= segments; ++i) {
        const double angle = PI * i / segments;
        glVertex3f(static_cast<GLfloat>(BROWNSPOT.first + DRADIUS * std::cos(angle)), LIFT,
                   static_cast<GLfloat>(BAULK - DRADIUS * std::sin(angle)));
    }
    glEnd();
}

void TableMarkings::drawSpots() {
    for (const ColourSpot& colour : COLOUR_SPOTS)
        drawSector(colour.spot.first, LIFT, colour.spot.second, SPOT_RADIUS, 0, 2 * PI);
}

#include "Model/TableMarkings.h"

#include <GL/gl.h>

#include <cmath>

#include "Common/Constants.h"

namespace {
const GLfloat CHALK[] = {0.85f, 0.85f, 0.8f};
const GLfloat POCKET_DARK[] = {0.02f, 0.02f, 0.02f};
const GLfloat HALF_WIDTH = static_cast<GLfloat>(TABLEWIDTH / 2);
const GLfloat BAULK_Z = static_cast<GLfloat>(BAULK);
const GLfloat RAIL_TOP = CUSHIONHEIGHT;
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

// A band on a cushion face, from the cloth to the cushion top, between (x0, z0) and (x1, z1).
void drawBand(GLfloat x0, GLfloat z0, GLfloat x1, GLfloat z1) {
    glBegin(GL_QUADS);
    glVertex3f(x0, 0, z0);
    glVertex3f(x0, RAIL_TOP, z0);
    glVertex3f(x1, RAIL_TOP, z1);
    glVertex3f(x1, 0, z1);
    glEnd();
}

double signOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// A pocket on the cushion lines is a disc of the capture radius: the part over the playing area on
// the cloth, the rest on the rail tops, and the cushion faces dark across the mouth.
void drawPocketMouth(const Spot& pocket) {
    const double cx = pocket.first;
    const double cz = pocket.second;
    const double r = POCKETSIZE;
    const double sx = signOf(cx);
    const double sz = signOf(cz);
    const bool corner = sz != 0;
    const double inward = std::atan2(-sz, -sx);
    const double inside = corner ? PI / 2 : PI;
    drawSector(cx, TableMarkings::LIFT, cz, r, inward - inside / 2, inside);
    drawSector(cx, RAIL_TOP + TableMarkings::LIFT, cz, r, inward + inside / 2, 2 * PI - inside);
    const GLfloat faceX = static_cast<GLfloat>(cx - sx * TableMarkings::LIFT);
    if (!corner) {
        drawBand(faceX, static_cast<GLfloat>(-r), faceX, static_cast<GLfloat>(r));
        return;
    }
    const GLfloat faceZ = static_cast<GLfloat>(cz - sz * TableMarkings::LIFT);
    drawBand(faceX, static_cast<GLfloat>(cz - sz * r), faceX, static_cast<GLfloat>(cz));
    drawBand(static_cast<GLfloat>(cx - sx * r), faceZ, static_cast<GLfloat>(cx), faceZ);
}
} // namespace

void TableMarkings::draw() const {
    glColor3fv(CHALK);
    drawBaulkLine();
    drawD();
    drawSpots();
    glColor3fv(POCKET_DARK);
    drawPocketMouths();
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

void TableMarkings::drawPocketMouths() {
    for (const Spot& pocket : POCKETS)
        drawPocketMouth(pocket);
}

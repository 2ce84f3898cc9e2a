#include "Render/GraphicDefinitions.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"
#include "Render/TableQuarter.h"

namespace {

// One quarter of the table, the one with x >= 0 and z >= 0, in metres with the cloth at y = 0.
const GLfloat HALF_WIDTH = static_cast<GLfloat>(TABLEWIDTH / 2);   // side cushion faces
const GLfloat HALF_LENGTH = static_cast<GLfloat>(TABLELENGTH / 2); // end cushion faces
const GLfloat RAIL_TOP = CUSHIONHEIGHT;                            // cushions and rail tops
const GLfloat FRAME_SIDE = HALF_WIDTH + CUSHIONSIZE;               // outer side of the frame
const GLfloat FRAME_END = HALF_LENGTH + CUSHIONSIZE;               // outer end of the frame
const GLfloat FRAME_BOTTOM = -0.3f;                                // lower edge of the frame

// The room: the floor reaches exactly to the walls, 10 m square, its wood repeating every 4 m from
// 6 m off the centre (so that its pattern lies where it always lay); a wall is 10 m wide, 5 m high.
const GLfloat ROOM_HALF = static_cast<GLfloat>(SCENEWIDTH / 2);
const GLfloat FLOOR_REPEAT_LENGTH = 4;   // metres
const GLfloat FLOOR_PATTERN_ORIGIN = -6; // metres, where the texture coordinate is 0
GLfloat floorCoordinate(GLfloat metres) {
    return (metres - FLOOR_PATTERN_ORIGIN) / FLOOR_REPEAT_LENGTH;
}
void floorVertex(GLfloat x, GLfloat z) {
    glTexCoord2f(floorCoordinate(x), floorCoordinate(z));
    glVertex3f(x, 0, z);
}
// The top of the table, in the room's frame (the ball plane at y = 0): the rail tops reach out to
// the frame's outer faces, and inside them cloth, cushions and the pockets' cups close it, metres.
// It is taken this much smaller all round, so that rounding never opens a gap beside the table.
const double TABLE_TOP_Y = -BALLRADIUS + CUSHIONHEIGHT;
const double TABLE_TOP_MARGIN = 0.01;
const double TABLE_TOP_HALF_WIDTH = TABLEWIDTH / 2 + CUSHIONSIZE - TABLE_TOP_MARGIN;
const double TABLE_TOP_HALF_LENGTH = TABLELENGTH / 2 + CUSHIONSIZE - TABLE_TOP_MARGIN;
const double ROOM_FLOOR_Y = -TABLEHEIGHT;
const GLfloat WALL_TOP = static_cast<GLfloat>(ROOM_WALL_HEIGHT);
const int WALLS = 4;
const GLfloat WALL_FOOT = 0.05f; // metres below the floor

// One sphere per level of detail, coarsest first, each with as many stacks as slices. An outline of
// n slices is a polygon inside the true circle whose edges come closest to the centre at
// r cos(pi / n), r the circle's radius.
struct BallDetail {
    Graphic list;
    GLint segments;
};
const BallDetail BALL_DETAILS[] = {
    {BRELLIX_BALL_COARSEST, 8}, {BRELLIX_BALL_COARSE, 12}, {BRELLIX_BALL_MEDIUM, 16}, {BRELLIX_BALL, 20}};
const double OUTLINE_TOLERANCE_PIXELS = 0.5;

const GLfloat SHADOW_GREY = 0.05f;

void texturedVertex(GLfloat s, GLfloat t, GLfloat x, GLfloat y, GLfloat z) {
    glTexCoord2f(s, t);
    glVertex3f(x, y, z);
}

void compileBalls() {
    for (const BallDetail& detail : BALL_DETAILS) {
        glNewList(detail.list, GL_COMPILE);
        glutSolidSphere(BALLRADIUS, detail.segments, detail.segments);
        glEndList();
    }
}

// Shadows are flat dark shapes: the list switches lighting and texturing off itself, so they draw
// the same whatever the object drawn before them left. Each ball draws its own outline, which
// depends on where it stands under the lamp.
void compileBallShadow() {
    glNewList(BRELLIX_BALL_SHADOW, GL_COMPILE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(SHADOW_GREY, SHADOW_GREY, SHADOW_GREY);
    glEndList();
}

// The rail tops stop at the pockets, which a list of their own lines. The end outer face issues no
// texture coordinates of its own: it shows the wood at the coordinate the side face left, like the
// legs do.
void compileTableFrame() {
    glNewList(BRELLIX_TABLE_FRAME, GL_COMPILE);
    TableQuarter::drawRailTops();
    glBegin(GL_QUADS);
    // side outer face
    glNormal3f(1, 0, 0);
    texturedVertex(0, 0, FRAME_SIDE, FRAME_BOTTOM, 0);
    texturedVertex(1, 0, FRAME_SIDE, RAIL_TOP, 0);
    texturedVertex(1, 1, FRAME_SIDE, RAIL_TOP, FRAME_END);
    texturedVertex(0, 1, FRAME_SIDE, FRAME_BOTTOM, FRAME_END);
    // end outer face
    glNormal3f(0, 0, 1);
    glVertex3f(0, FRAME_BOTTOM, FRAME_END);
    glVertex3f(0, RAIL_TOP, FRAME_END);
    glVertex3f(FRAME_SIDE, RAIL_TOP, FRAME_END);
    glVertex3f(FRAME_SIDE, FRAME_BOTTOM, FRAME_END);
    glEnd();
    glEndList();
}

// Only the cloth and the cushions (their faces and their cloth-covered tops) are lit. The list ends unlit and white, so the frame and leg
// of the quarter and the room drawn after the table show their textures at full brightness.
void compileTable() {
    glNewList(BRELLIX_TABLE, GL_COMPILE);
    glEnable(GL_LIGHTING);
    TableQuarter::drawCloth();
    TableQuarter::drawNoseShades();
    TableQuarter::drawPocketDrops();
    TableQuarter::drawCushionFaces();
    TableQuarter::drawCushionTops();
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    glEndList();
}

void compilePocketLinings() {
    glNewList(BRELLIX_POCKET_LININGS, GL_COMPILE);
    TableQuarter::drawPocketLinings();
    glEndList();
}

// No floor lies beyond the walls: there it could never be seen, yet every pixel of it would be
// filled before the walls covered it again.
void compileFloor() {
    glNewList(BRELLIX_FLOOR, GL_COMPILE);
    glBegin(GL_QUADS);
    glNormal3f(0, 1, 0);
    floorVertex(-ROOM_HALF, -ROOM_HALF);
    floorVertex(-ROOM_HALF, ROOM_HALF);
    floorVertex(ROOM_HALF, ROOM_HALF);
    floorVertex(ROOM_HALF, -ROOM_HALF);
    glEnd();
    glEndList();
}

// The four walls, standing on the floor: the one at z = -5 and the others as it turned about y a
// quarter at a time (x, z to z, -x), wound clockwise as seen from inside the room. Their corners are
// given, not turned by a matrix, so that each is the same point in the walls and the floor that
// meet there: edges that do not end in the very same points can leave a pixel between them that
// nothing covers.
void compileWall() {
    glNewList(BRELLIX_WALL, GL_COMPILE);
    glBegin(GL_QUADS);
    glNormal3f(0, 1, 0);
    GLfloat left[2] = {-ROOM_HALF, -ROOM_HALF}; // x, z of the wall's left end seen from inside
    GLfloat right[2] = {ROOM_HALF, -ROOM_HALF};
    for (int wall = 0; wall < WALLS; ++wall) {
        texturedVertex(0, 0, left[0], 0, left[1]);
        texturedVertex(0, 1, left[0], WALL_TOP, left[1]);
        texturedVertex(1, 1, right[0], WALL_TOP, right[1]);
        texturedVertex(1, 0, right[0], 0, right[1]);
        // Below the floor, hidden by it, the foot of the wall goes on in its bottom row of texels:
        // where clipping the floor and the wall at the window's edges moves the points of the edge
        // they share, the pixels between them show the wall's foot, not what lay there before.
        texturedVertex(0, 0, left[0], -WALL_FOOT, left[1]);
        texturedVertex(0, 0, left[0], 0, left[1]);
        texturedVertex(1, 0, right[0], 0, right[1]);
        texturedVertex(1, 0, right[0], -WALL_FOOT, right[1]);
        for (GLfloat* end : {left, right}) {
            const GLfloat x = end[0];
            end[0] = end[1];
            end[1] = -x;
        }
    }
    glEnd();
    glEndList();
}

} // namespace

// The lists keep fixed names rather than names asked of OpenGL: the drawing code calls them by the
// Graphic values.
void loadGraphicDefinitions() {
    compileBalls();
    compileBallShadow();
    compileTableFrame();
    compileTable();
    compilePocketLinings();
    compileFloor();
    compileWall();
}

// Seen from above, a line of sight from the eye down to the floor that crosses the plane of the table
// top inside the top's rectangle meets the table there; those crossings are the top's rectangle
// scaled about the point under the eye by the ratio of the eye's heights over floor and top. Nearer
// to the eye than the near clipping plane reaches, the top could be cut away, and the floor below
// would show through.
std::optional<FloorArea> floorHiddenByTable(const Vector& eye, double nearReach) {
    const double overTop = eye.getY() - TABLE_TOP_Y;
    if (overTop <= nearReach)
        return std::nullopt;
    const double scale = (eye.getY() - ROOM_FLOOR_Y) / overTop;
    const auto onFloor = [scale](double eyeAt, double edge) {
        return std::clamp(eyeAt + (edge - eyeAt) * scale, -SCENEWIDTH / 2, SCENEWIDTH / 2);
    };
    const FloorArea hidden{onFloor(eye.getX(), -TABLE_TOP_HALF_WIDTH), onFloor(eye.getX(), TABLE_TOP_HALF_WIDTH),
                           onFloor(eye.getZ(), -TABLE_TOP_HALF_LENGTH), onFloor(eye.getZ(), TABLE_TOP_HALF_LENGTH)};
    if (hidden.minX >= hidden.maxX || hidden.minZ >= hidden.maxZ)
        return std::nullopt;
    return hidden;
}

// Four quads between the room's edge and the hidden rectangle's, each corner of the one joined to
// the same corner of the other, so that neighbouring quads share whole edges and leave no cracks.
// Wound anticlockwise seen from above, like the whole floor.
void drawFloorAround(const FloorArea& hidden) {
    const GLfloat room = ROOM_HALF;
    const GLfloat outer[4][2] = {{-room, -room}, {-room, room}, {room, room}, {room, -room}};
    const auto x0 = static_cast<GLfloat>(hidden.minX), x1 = static_cast<GLfloat>(hidden.maxX);
    const auto z0 = static_cast<GLfloat>(hidden.minZ), z1 = static_cast<GLfloat>(hidden.maxZ);
    const GLfloat inner[4][2] = {{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
    glBegin(GL_QUADS);
    glNormal3f(0, 1, 0);
    for (int k = 0; k < 4; ++k) {
        const int next = (k + 1) % 4;
        floorVertex(outer[k][0], outer[k][1]);
        floorVertex(outer[next][0], outer[next][1]);
        floorVertex(inner[next][0], inner[next][1]);
        floorVertex(inner[k][0], inner[k][1]);
    }
    glEnd();
}

Graphic ballListFor(double outlineRadiusInPixels) {
    for (const BallDetail& detail : BALL_DETAILS) {
        const double stray = outlineRadiusInPixels * (1 - std::cos(PI / detail.segments));
        if (stray < OUTLINE_TOLERANCE_PIXELS)
            return detail.list;
    }
    return BRELLIX_BALL;
}

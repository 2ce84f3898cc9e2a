#pragma once

// The physical table and the balls, shared by the physics, the rack and the drawing so that they agree.
// World frame: metres, origin at the centre of the playing area at the height of the ball centres,
// x across the table, y up, z along the table with the baulk end at negative z.

#include <GL/gl.h>

#include <utility>

#include "Common/Types.h"
#include "Common/Vector.h"

constexpr double PI = 3.14159265358979323846;

constexpr real RESTITUTION = 0.995f;       // ball against ball
constexpr real CUSHION_RESTITUTION = 0.7f; // ball against cushion

constexpr GLdouble TABLEWIDTH = 1.778;  // between the side cushion faces, along x
constexpr GLdouble TABLELENGTH = 3.569; // between the end cushion faces, along z
constexpr GLdouble TABLEHEIGHT = 0.86;  // from the plane of the ball centres down to the floor
constexpr GLdouble BALLRADIUS = 0.02625;
constexpr GLdouble DRADIUS = 0.292;      // radius of the D
constexpr GLdouble POCKETSIZE = 0.05;    // capture radius of a pocket
constexpr real CUSHIONSIZE = 0.2f;       // width of the raised band around the playing area
constexpr real CUSHIONHEIGHT = 0.03675f; // top of the cushion band above the cloth (1.4 ball radii)
constexpr GLdouble SCENEWIDTH = 10.0;    // the room around the table
constexpr GLdouble SCENELENGTH = 10.0;
constexpr GLdouble SCENEHEIGHT = 10.0;
constexpr GLdouble ROOM_WALL_HEIGHT = 5.0; // the walls stand this high on the floor; no ceiling

// The baulk line lies 0.737 from the baulk-end cushion face.
constexpr GLdouble BAULK = -TABLELENGTH / 2 + 0.737;

// Spots as (x across, z along).
typedef std::pair<GLdouble, GLdouble> Spot;
constexpr Spot BLACKSPOT(0, TABLELENGTH / 2 - 0.324);
constexpr Spot PINKSPOT(0, TABLELENGTH / 4);
constexpr Spot BLUESPOT(0, 0);
constexpr Spot BROWNSPOT(0, BAULK);
constexpr Spot YELLOWSPOT(-DRADIUS, BAULK);
constexpr Spot GREENSPOT(DRADIUS, BAULK);

// A spot of the table as a point of the ball plane.
inline Vector onTable(const Spot& spot) {
    return Vector(std::pair<float, float>(spot));
}

// The centres of the six pockets, on the cushion lines (x across, z along): the four corners, then
// the two middles. Out of potting mode the physics reports a ball whose centre comes within
// POCKETSIZE of one; in it the pockets are the jaws and fall lines below (PocketGeometry).
constexpr int POCKETCOUNT = 6;
constexpr Spot POCKETS[POCKETCOUNT] = {
    {TABLEWIDTH / 2, TABLELENGTH / 2},
    {TABLEWIDTH / 2, -TABLELENGTH / 2},
    {-TABLEWIDTH / 2, TABLELENGTH / 2},
    {-TABLEWIDTH / 2, -TABLELENGTH / 2},
    {TABLEWIDTH / 2, 0},
    {-TABLEWIDTH / 2, 0},
};

// The pockets of the potting table, from which PocketGeometry builds the jaws the physics plays and
// the table draws. The governing body's templates are not published; the nearest published figures
// are the pool body's (WPA equipment specifications: mouths 114-117 mm at the corners and 127-130 mm
// at the middles between the cushion noses for a 57 mm ball, about 2.0 and 2.25 ball diameters; cut
// angles 142 and 104 degrees). The noses end in those proportions and the jaws are rounded, which
// leaves a corner 88 mm (1.68 ball diameters) between its jaws, a snooker pocket's tighter opening:
// the README ("Pockets") gives the reasons and what they give. A mouth is measured between the points
// where the cushion noses end and the jaws begin to round off; a fall line lies across the pocket's
// axis, its depth measured behind the mouth line. Metres.
constexpr GLdouble CORNER_MOUTH = 0.106;     // 2.02 ball diameters
constexpr GLdouble MIDDLE_MOUTH = 0.118;     // 2.25 ball diameters
constexpr GLdouble CORNER_JAW_RADIUS = 0.03; // the rounded nose of a corner jaw
constexpr GLdouble MIDDLE_JAW_RADIUS = 0.02;
constexpr double CORNER_CUT_DEGREES = 142; // between the cushion nose and the jaw's facing (WPA)
constexpr double MIDDLE_CUT_DEGREES = 104; // (WPA)
constexpr GLdouble CORNER_FALL = 0.01;     // the fall line's depth behind the mouth line
constexpr GLdouble MIDDLE_FALL = 0.0025;

// The kinds of ball; each indexes its row of the colour table.
enum Color { WHITE = 0, RED = 1, YELLOW = 2, GREEN = 3, BROWN = 4, BLUE = 5, PINK = 6, BLACK = 7 };

// Each colour and its spot, in the order the rack places them.
struct ColourSpot {
    Color colour;
    Spot spot;
};
constexpr int COLOURCOUNT = 6;
constexpr ColourSpot COLOUR_SPOTS[COLOURCOUNT] = {
    {YELLOW, YELLOWSPOT}, {GREEN, GREENSPOT}, {BROWN, BROWNSPOT},
    {BLUE, BLUESPOT},     {BLACK, BLACKSPOT}, {PINK, PINKSPOT},
};

// Red, green and blue of each ball, in 0..1. The cue ball is a warm white, the black a dark grey.
constexpr real mat[8][3] = {
    {1.0f, 1.0f, 0.95f},    // WHITE
    {1.0f, 0.0f, 0.0f},     // RED
    {0.95f, 0.8f, 0.0f},    // YELLOW
    {0.0f, 0.39f, 0.0f},    // GREEN
    {0.55f, 0.27f, 0.008f}, // BROWN
    {0.0f, 0.0f, 0.8f},     // BLUE
    {0.98f, 0.62f, 0.66f},  // PINK
    {0.1f, 0.1f, 0.1f},     // BLACK
};

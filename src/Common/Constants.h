#pragma once

// The physical table and the balls, shared by the physics, the rack and the drawing so that they agree.
// World frame: metres, origin at the centre of the playing area at the height of the ball centres,
// x across the table, y up, z along the table with the baulk end at negative z.

#include <GL/gl.h>

#include <utility>

#include "Common/Types.h"

const real RESTITUTION = 0.995f;       // ball against ball
const real CUSHION_RESTITUTION = 0.7f; // ball against cushion

const GLdouble TABLEWIDTH = 1.778;  // between the side cushion faces, along x
const GLdouble TABLELENGTH = 3.569; // between the end cushion faces, along z
const GLdouble TABLEHEIGHT = 0.86;  // from the plane of the ball centres down to the floor
const GLdouble BALLRADIUS = 0.02625;
const GLdouble DRADIUS = 0.292;      // radius of the D
const GLdouble POCKETSIZE = 0.05;    // capture radius of a pocket
const real CUSHIONSIZE = 0.2f;       // width of the raised band around the playing area
const real CUSHIONHEIGHT = 0.03675f; // top of the cushion band above the cloth (1.4 ball radii)
const GLdouble SCENEWIDTH = 10.0;    // the room around the table
const GLdouble SCENELENGTH = 10.0;
const GLdouble SCENEHEIGHT = 10.0;

// The baulk line lies 0.737 from the baulk-end cushion face.
const GLdouble BAULK = -TABLELENGTH / 2 + 0.737;

// Spots as (x across, z along).
typedef std::pair<GLdouble, GLdouble> Spot;
const Spot BLACKSPOT(0, TABLELENGTH / 2 - 0.324);
const Spot PINKSPOT(0, TABLELENGTH / 4);
const Spot BLUESPOT(0, 0);
const Spot BROWNSPOT(0, BAULK);
const Spot YELLOWSPOT(-DRADIUS, BAULK);
const Spot GREENSPOT(DRADIUS, BAULK);

// The kinds of ball; each indexes its row of the colour table.
enum Color { WHITE = 0, RED = 1, YELLOW = 2, GREEN = 3, BROWN = 4, BLUE = 5, PINK = 6, BLACK = 7 };

// Red, green and blue of each ball, in 0..1. The cue ball is a warm white, the black a dark grey.
const real mat[8][3] = {
    {1.0f, 1.0f, 0.95f},    // WHITE
    {1.0f, 0.0f, 0.0f},     // RED
    {0.95f, 0.8f, 0.0f},    // YELLOW
    {0.0f, 0.39f, 0.0f},    // GREEN
    {0.55f, 0.27f, 0.008f}, // BROWN
    {0.0f, 0.0f, 0.8f},     // BLUE
    {0.98f, 0.62f, 0.66f},  // PINK
    {0.1f, 0.1f, 0.1f},     // BLACK
};

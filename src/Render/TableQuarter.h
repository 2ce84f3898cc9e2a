#pragma once

#include <GL/gl.h>

// The surfaces of one quarter of the table, x >= 0 and z >= 0, with the cloth at y = 0, cut away at
// the pockets as PocketGeometry shapes them in every mode: the cloth runs into each pocket's opening
// up to its fall line and there turns down over the slate's rounded edge, the cushion faces run back
// under their noses and turn round the jaws, the rail tops stop at the pockets, and each pocket is
// lined with leather over a net. Each operation issues its geometry for a display list; Table draws
// the other quarters as mirror images.
class TableQuarter {
public:
    // The cloth's colour, lit, which Table makes current for the cloth's list.
    static constexpr GLfloat CLOTH_GREEN[3] = {0.0f, 0.3f, 0.0f};

    // Lit: the cloth, textured along the table as the whole quarter always was.
    static void drawCloth();
    // Lit, in the cloth: where the cloth turns down over the slate's edge into each pocket.
    static void drawPocketDrops();
    // Lit: the cushion faces and the jaws, from their feet on the cloth up to their noses at the rail
    // top, facing the table.
    static void drawCushionFaces();
    // Lit, in the cloth: its shade under the cushions' noses. Leaves the colour CLOTH_GREEN.
    static void drawNoseShades();
    // Lit, in the cloth: the cushions' tops, from their noses out to the wooden rail.
    static void drawCushionTops();
    // Textured wood: the end and side rail tops beyond the cushions, round the pockets.
    static void drawRailTops();
    // Unlit, in the pocket texture (bound by the caller), for all four quarters at once: each
    // pocket's leather, down its hole's back and folded over the rail top round it, the net across
    // the bottom, and, untextured, the dark face of the slate below the drop. Leaves the colour,
    // lighting and texturing as it found them.
    static void drawPocketLinings();
};

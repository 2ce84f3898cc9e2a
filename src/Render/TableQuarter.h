#pragma once

// The surfaces of one quarter of the table, x >= 0 and z >= 0, with the cloth at y = 0, cut away at
// the pockets as PocketGeometry shapes them in every mode: the cloth runs into each pocket's opening
// up to its fall line, the cushion faces turn round the jaws, the rail tops stop at the pockets, and
// each pocket is a dark hole with a rim. Each operation issues its geometry for a display list;
// Table draws the other quarters as mirror images.
class TableQuarter {
public:
    // Lit: the cloth, textured along the table as the whole quarter always was.
    static void drawCloth();
    // Lit: the cushion faces and the jaws, from the cloth up to the rail top, facing the table.
    static void drawCushionFaces();
    // Lit, in the cloth: the cushions' tops, from their noses out to the wooden rail.
    static void drawCushionTops();
    // Textured wood: the end and side rail tops beyond the cushions, round the pockets.
    static void drawRailTops();
    // Unlit and untextured: the pockets' dark insides below their openings and their rims on the
    // rail tops. Leaves the colour and texturing as it found them.
    static void drawPocketInsides();
};

#pragma once

// The display lists of the static geometry. Each value is used directly as the list's name.
enum Graphic {
    BRELLIX_BALL = 1,
    BRELLIX_BALL_SHADOW = 2,
    BRELLIX_TABLE = 3,
    BRELLIX_TABLE_FRAME = 4,
    BRELLIX_FLOOR = 5,
    BRELLIX_WALL = 6
};

// Compiles the six lists; needs the GL context current.
void loadGraphicDefinitions();

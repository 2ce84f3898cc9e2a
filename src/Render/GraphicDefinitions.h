#pragma once

#include <optional>

#include "Common/Vector.h"

// The display lists of the static geometry. Each value is used directly as the list's name.
enum Graphic {
    BRELLIX_BALL = 1, // the ball sphere at its finest detail
    BRELLIX_BALL_SHADOW = 2, // the state a shadow is drawn in
    BRELLIX_TABLE = 3,
    BRELLIX_TABLE_FRAME = 4,
    BRELLIX_FLOOR = 5,
    BRELLIX_WALL = 6,
    BRELLIX_POCKET_LININGS = 7, // in the pocket texture, bound by the caller
    // The ball sphere at coarser detail, for balls that cover few pixels; named well apart from the
    // lists of the table and the room.
    BRELLIX_BALL_COARSEST = 40,
    BRELLIX_BALL_COARSE = 41,
    BRELLIX_BALL_MEDIUM = 42
};

// A rectangle of the floor: x from minX to maxX, z from minZ to maxZ, metres.
struct FloorArea {
    double minX;
    double maxX;
    double minZ;
    double maxZ;
};

// The part of the floor that the table's top hides from an eye at `eye` (in the room's frame, the
// ball plane at y = 0), within the room, for a view that draws nothing nearer to the eye than
// nearReach metres; nothing when the eye is not that far above the top.
std::optional<FloorArea> floorHiddenByTable(const Vector& eye, double nearReach);
// The floor, at y = 0 of the current frame like the floor list, without the hidden rectangle.
void drawFloorAround(const FloorArea& hidden);

// Compiles every list; needs the GL context current.
void loadGraphicDefinitions();

// The ball list for a ball whose outline on the screen has this radius: the coarsest sphere whose
// outline strays from a true circle by less than half a pixel, and the finest for larger balls.
Graphic ballListFor(double outlineRadiusInPixels);

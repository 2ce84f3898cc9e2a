#pragma once

// The lines on the cloth and the pockets' mouths: the baulk line, the D, the six colour spots and the
// six dark openings where the physics takes a ball out of play, all from the table constants. Drawn
// in the frame of the cloth (y = 0 on the cloth), unlit and untextured; leaves the colour white.
class TableMarkings {
public:
    // Metres. The markings lie this far above the cloth, and the mouths as far above the rail tops,
    // so that they win the depth test against the surfaces under them.
    static constexpr float LIFT = 0.0005f;
    static constexpr float LINE_WIDTH = 0.008f;
    static constexpr float SPOT_RADIUS = 0.008f;

    void draw() const;

private:
    static void drawBaulkLine();
    static void drawD();
    static void drawSpots();
    static void drawPocketMouths();
};

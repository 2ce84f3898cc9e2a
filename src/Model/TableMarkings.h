#pragma once

// The lines on the cloth: the baulk line, the D and the six colour spots, all from the table
// constants. Drawn in the frame of the cloth (y = 0 on the cloth), unlit and untextured; leaves the
// colour white. The pockets are holes in the table itself (TableQuarter).
class TableMarkings {
public:
    // Metres. The markings lie this far above the cloth, so that they win the depth test against it.
    static constexpr float LIFT = 0.0005f;
    static constexpr float LINE_WIDTH = 0.008f;
    static constexpr float SPOT_RADIUS = 0.008f;

    void draw() const;

private:
    static void drawBaulkLine();
    static void drawD();
    static void drawSpots();
};

#pragma once

#include <string>
#include <vector>

class Drill;

// The board of a practice drill, where the scoreboard of a frame stands: the drill, its score (the
// tries in the long pots), the ball on, the player's best and, once it is over, how to go again.
class DrillBoard {
public:
    static std::vector<std::string> linesOf(const Drill& drill);
    // Under a TextOverlay.
    static void draw(const Drill& drill);
};

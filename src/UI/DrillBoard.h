#pragma once

#include <string>
#include <vector>

class Drill;

// The board of a practice drill, placed as the scoreboard of a frame is (BoardPlace): the drill, its score
// (the tries in the long pots), the ball on, the player's best and, once it is over, how to go again.
class DrillBoard {
public:
    static std::vector<std::string> linesOf(const Drill& drill);
};

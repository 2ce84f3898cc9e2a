#pragma once

#include <string>
#include <vector>

class ComputerSeat;

// The main menu's lines for frames against the computer: the key that starts them and its level.
class OpponentMenu {
public:
    static const int LINES = 2;
    static std::vector<std::string> linesOf(const ComputerSeat& computer);
    // Under a TextOverlay, in the menu's font and column, the first baseline at that fraction of the
    // window's height from the bottom.
    static void draw(const ComputerSeat& computer, float x, float firstBaseline);
};

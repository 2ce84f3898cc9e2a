#pragma once

#include <string>
#include <vector>

class HumanCue;

// The main menu's line for the difficulty of the person's cue: the key that changes it and its
// present value. It stands in until an options screen takes the difficulty over.
class DifficultyMenu {
public:
    static const int LINES = 1;
    static std::vector<std::string> linesOf(const HumanCue& cue);
    // Under a TextOverlay, in the menu's font and column, the baseline at that fraction of the
    // window's height from the bottom.
    static void draw(const HumanCue& cue, float x, float firstBaseline);
};

#pragma once

#include <string>
#include <vector>

// The main menu's lines for what the game keeps: the options screen, the practice drills and, when
// a match was left, the key that resumes it.
class KeptMenu {
public:
    static const int LINES = 3;
    static std::vector<std::string> linesOf(bool matchLeft);
    // Under a TextOverlay, in the menu's font: the first line's pen at (x, firstBaseline), fractions
    // of the window.
    static void draw(bool matchLeft, float x, float firstBaseline);
};

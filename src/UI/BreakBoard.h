#pragma once

#include <string>
#include <vector>

class BreakRules;
class PracticeRules;

// The break-building figures at the top right of the picture, in potting mode: the current break,
// the best break of the run and the ball on, or the total once the table is cleared.
class BreakBoard {
public:
    static std::vector<std::string> linesOf(const BreakRules& rules);
    // Under a TextOverlay; nothing out of potting mode.
    static void draw(const PracticeRules& practice);
};

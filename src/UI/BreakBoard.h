#pragma once

#include <string>
#include <vector>

class BreakRules;
class PracticeRules;

// The break-building figures in potting mode (BoardPlace puts them on the picture): the current
// break, the best break of the run and the ball on, or the total once the table is cleared.
class BreakBoard {
public:
    static std::vector<std::string> linesOf(const BreakRules& rules);
    // What the practice shows: those lines, or none out of potting mode.
    static std::vector<std::string> shownLines(const PracticeRules& practice);
};

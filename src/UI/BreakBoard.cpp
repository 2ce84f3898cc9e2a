/*
 * Turns the rules' figures into the board's text, built afresh from them at each call.
 */
#include "UI/BreakBoard.h"

#include "Game/PracticeRules.h"

std::vector<std::string> BreakBoard::linesOf(const BreakRules& rules) {
    std::vector<std::string> lines = {"POTTING MODE", "BREAK: " + std::to_string(rules.getBreak()),
                                      "BEST: " + std::to_string(rules.getBest())};
    // The fourth line is either the total or the ball on, so the board keeps its height.
    if (rules.isCleared())
        lines.push_back("TABLE CLEARED, TOTAL: " + std::to_string(rules.getTotal()));
    else
        lines.push_back("ON: " + rules.ballOnName());
    return lines;
}

std::vector<std::string> BreakBoard::shownLines(const PracticeRules& practice) {
    if (!practice.isOn())
        return {};
    return linesOf(practice.getRules());
}

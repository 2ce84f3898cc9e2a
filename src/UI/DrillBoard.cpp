/*
 * Reads a drill's rules and records into the lines of its board.
 */
#include "UI/DrillBoard.h"

#include "Game/Drill.h"

std::vector<std::string> DrillBoard::linesOf(const Drill& drill) {
    const DrillRules& rules = drill.getRules();
    std::vector<std::string> lines = {DrillRules::nameOf(rules.kind()),
                                      "SCORE: " + std::to_string(rules.score())};
    // lines.back() is still the score line here, so this must come before the next push: 3 from 7
    // tries reads "SCORE: 3 OF 7 (TEN TRIES)".
    if (rules.kind() == DrillRules::Kind::LONG_POTS)
        lines.back() += " OF " + std::to_string(rules.tries()) + " (TEN TRIES)";
    else
        lines.push_back("ON: " + rules.rules().state().on.name());
    lines.push_back("BEST: " + std::to_string(drill.getRecords().of(rules.kind()).best));
    if (rules.isOver())
        lines.push_back("OVER: 'n' TO GO AGAIN");
    return lines;
}

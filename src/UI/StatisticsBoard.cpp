/*
 * Lays the figures of two players side by side as text and draws them as one centred block. A
 * table of rows pairs each label with a function that writes one player's value; addBlock() runs
 * through it once for the chosen frame and once for the match, so both blocks have the same rows
 * in the same order. Adding a row to the table therefore changes both, and draw() takes its height
 * from the number of lines.
 */
#include "UI/StatisticsBoard.h"

#include <cmath>
#include <functional>

#include "Render/TextOverlay.h"

namespace {
using Figures = Statistics::Figures;

// One figure of a player, as the board writes it.
struct Row {
    const char* label;
    std::function<std::string(const Figures&)> value;
};

// Built at the first call and kept, since the board may be drawn in many frames. The order here is
// the order on the screen.
const std::vector<Row>& rows() {
    static const std::vector<Row> all = {
        {"POINTS", [](const Figures& f) { return std::to_string(f.points); }},
        {"POTS", [](const Figures& f) { return StatisticsBoard::shareOf(f.potsMade, f.potsAttempted); }},
        {"LONG POTS",
         [](const Figures& f) { return StatisticsBoard::shareOf(f.longPotsMade, f.longPotsAttempted); }},
        {"SAFETIES, LEFT NO POT",
         [](const Figures& f) { return StatisticsBoard::shareOf(f.safetiesLeavingNoPot, f.safeties); }},
        {"FOULS, POINTS GIVEN",
         [](const Figures& f) { return std::to_string(f.fouls) + ", " + std::to_string(f.pointsGivenAway); }},
        {"HIGHEST BREAK", [](const Figures& f) { return std::to_string(f.highestBreak); }},
        {"BREAKS 50+, 100+",
         [](const Figures& f) {
             // Centuries are added to the first number so that they count as breaks of 50 or more
             // too: 2 in fiftyBreaks and 1 in centuries give "3, 1".
             return std::to_string(f.fiftyBreaks + f.centuries) + ", " + std::to_string(f.centuries);
         }},
        {"TIME AT THE TABLE", [](const Figures& f) { return StatisticsBoard::clockOf(f.secondsAtTable); }},
    };
    return all;
}

void addBlock(std::vector<std::string>& lines, const std::string& title, const Statistics::Pair& figures) {
    lines.push_back(title);
    for (const Row& row : rows())
        lines.push_back(std::string(row.label) + ": " + row.value(figures[0]) + " | " +
                        row.value(figures[1]));
}
} // namespace

std::string StatisticsBoard::clockOf(double seconds) {
    // Rounded to whole seconds before minutes are split off, so 59.6 gives "1:00" and not "0:60".
    // Zero and negative times give "0:00".
    const long whole = seconds > 0 ? std::lround(seconds) : 0;
    const long part = whole % 60;
    return std::to_string(whole / 60) + ":" + (part < 10 ? "0" : "") + std::to_string(part);
}

std::string StatisticsBoard::shareOf(int made, int tried) {
    const std::string counts = std::to_string(made) + "/" + std::to_string(tried);
    // With nothing tried there is no percentage, which also avoids dividing by zero: "0/0".
    // Otherwise 2 of 3 gives "2/3 (67%)".
    if (tried <= 0)
        return counts;
    return counts + " (" + std::to_string(static_cast<int>(std::lround(100.0 * made / tried))) + "%)";
}

// The frame counts from 0 and its title from 1. An index past the last frame leaves out that block
// and still gives the match, which is how the board works before any frame has figures.
std::vector<std::string> StatisticsBoard::linesOf(const Statistics& statistics,
                                                  const std::array<std::string, 2>& names,
                                                  std::size_t frame) {
    std::vector<std::string> lines = {"STATISTICS: " + names[0] + " | " + names[1]};
    if (frame < statistics.frames().size())
        addBlock(lines, "FRAME " + std::to_string(frame + 1), statistics.frames()[frame]);
    addBlock(lines, "MATCH", statistics.match());
    return lines;
}

void StatisticsBoard::draw(const Statistics& statistics, const std::array<std::string, 2>& names,
                           std::size_t frame) {
    // In the middle of the window: the block's letters reach from 14 pixels above the first baseline
    // to 4 below the last, so its middle is 5 pixels above the middle of the baselines' span.
    const std::vector<std::string> lines = linesOf(statistics, names, frame);
    const float step = pixelsHigh(MENU_LINE_PIXELS);
    // The gaps between baselines are one fewer than the lines. The title and the match block are
    // in every list, so the size is never 0 and the subtraction cannot wrap round.
    const float span = step * static_cast<float>(lines.size() - 1);
    drawTextBlock(MENU_FONT, 0.5f, 0.5f + span / 2 - pixelsHigh(5), step, TextAlign::CENTRE, lines);
}

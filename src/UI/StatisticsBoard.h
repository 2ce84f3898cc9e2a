#pragma once

#include <array>
#include <string>
#include <vector>

#include "Game/Statistics.h"

// The statistics screen of a frame for two: the players' figures for one frame and for the match
// so far, side by side, shown at the end of every frame and on a key during one.
class StatisticsBoard {
public:
    // The lines for the frame numbered `frame` (from 0) and the match: a title, then one line per
    // figure, "POTS: 12/20 (60%) | 7/15 (47%)", player 1 first.
    static std::vector<std::string> linesOf(const Statistics& statistics,
                                            const std::array<std::string, 2>& names, std::size_t frame);
    // "3:05" for 185 seconds.
    static std::string clockOf(double seconds);
    // "12/20 (60%)", or "0/0" when nothing was tried.
    static std::string shareOf(int made, int tried);
    // Under a TextOverlay, on its own panel.
    static void draw(const Statistics& statistics, const std::array<std::string, 2>& names,
                     std::size_t frame);
};

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Opponent/Duel.h"

// A duel's figures as brellix-sim writes them, and read back: a run of consecutive frames of a seeded
// duel, which duel-merge adds up with the other runs of the same duel.
//   {"seed":S,"first_frame":K,"frames":N,"sides":[{..., "statistics":{...}},{...}],"frame_scores":[[a,b],...]}
namespace DuelJson {
struct Run {
    std::uint64_t seed = 0;
    int firstFrame = 0;
    std::array<Duel::Side, 2> sides;
    Statistics::Pair statistics; // each side's, as the game keeps a player's, over the run's frames
    std::vector<std::array<int, 2>> frameScores; // frame firstFrame first
};

Run runOf(const Duel& duel);
nlohmann::ordered_json of(const Run& run);
nlohmann::ordered_json of(const Duel& duel);
// Reads a run; returns an empty string, or what is wrong with it.
std::string read(const nlohmann::json& document, Run& run);
// Adds up runs of the same duel that follow each other without a gap, in any order; returns an
// empty string, or why they cannot be added.
std::string merge(std::vector<Run> runs, Run& merged);
} // namespace DuelJson

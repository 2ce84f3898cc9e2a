#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "Game/FrameRules.h"
#include "Game/TableLayout.h"

// The rules state of a frame for two and the judgement of a shot as JSON, the form in which
// brellix-sim reads and writes them:
//   "rules": {"scores": [0, 0], "to_play": 0, "on": "red", "free_ball": false, "nominated": "blue"}
// with "on" one of "red", "colour" (any colour, after a red) or a colour in turn ("yellow" ...
// "black"); "free_ball" and "nominated" may be left out; the reds left are the reds on the table;
//   "judgement": {"foul": null | {"what": "IN-OFF", "penalty": 4}, "points": 0, "scores": [0, 4],
//                 "next_to_play": 1, "next_on": "red", "free_ball": false, "miss": true,
//                 "frame_over": false, "winner": -1, "cue_ball_in_hand": true,
//                 "respots": [{"id": 19, "x": 0, "z": 1.4605}]}
class RulesFile {
public:
    // Reads a rules state for the layout. Returns an empty string when it is sound and could arise
    // with that layout, otherwise one line that names what is wrong.
    static std::string read(const nlohmann::json& rules, const TableLayout& layout, FrameRules::State& state);
    static nlohmann::json toJson(const FrameRules::Judgement& judgement);
};

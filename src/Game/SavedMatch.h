#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <string>

#include "Game/FrameForTwo.h"
#include "Game/FrameRules.h"
#include "Game/Statistics.h"
#include "Game/TableLayout.h"

// A match of frames for two as it stood between two shots: everything needed to take it up again
// exactly. As JSON (the match file):
//   {"against": "player" | "computer", "level": 3, "best_of": 3, "frames_won": [1, 0],
//    "preview": "whole",
//    "rules": {...}, "rules_before_foul": {...},
//    "balls": [{"id": 0, "x": 0.0, "z": 0.9}, ...], "balls_before_foul": [...],
//    "statistics": {...}}
// where a rules state is {"scores": [a, b], "to_play": 0, "on": "red", "reds_left": 15,
// "free_ball": false, "nominated": null | "blue", "cue_ball_in_hand": true, "break": 0, "misses": 0,
// "black_respotted": false, "choosing": false, "may_put_back": false, "over": false, "winner": -1,
// "lots": 2026}, and the statistics are Statistics::toJson's.
struct SavedMatch {
    bool againstComputer = false;
    int level = 3; // the computer's, 1 to 5
    int bestOf = 1;
    std::array<int, FrameRules::PLAYERS> framesWon{{0, 0}}; // every frame played was won by one of them
    FrameForTwo::Preview preview = FrameForTwo::Preview::WHOLE;
    FrameRules::State rules;
    FrameRules::State rulesBeforeFoul;
    TableLayout balls;
    TableLayout ballsBeforeFoul;
    Statistics statistics;

    nlohmann::json toJson() const;
    // Reads a match that could have been left: every field present and in range, the layouts on the
    // table and the rules states possible with them. Empty when sound, else the first fault.
    static std::string read(const nlohmann::json& document, SavedMatch& match);

    static nlohmann::json stateToJson(const FrameRules::State& state);
    static std::string readState(const nlohmann::json& document, FrameRules::State& state);
    static nlohmann::json layoutToJson(const TableLayout& layout);
    static std::string readLayout(const nlohmann::json& document, TableLayout& layout);
};

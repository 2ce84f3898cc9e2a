#pragma once

#include <nlohmann/json.hpp>

#include "Game/ShotFile.h"

class EscapeSearch;
class Physics;

// Plays one shot without a window: a silent world racked as the game racks it, put into the
// setup's layout, struck with the setup's shot and stepped in the game's fixed steps until every
// ball is at rest. The same physics and the same steps as the game and its preview, so the balls
// end where the game would leave them, bit for bit.
class Simulator {
public:
    // The result: every ball on the table at the start, where it ended, whether it is still in play
    // and its angular velocity [wx, wy, wz] about the world axes (rad/s; none once it rests); the
    // shot's events; its length in seconds.
    //   {"balls": [{"id", "x", "z", "in_play", "spin"}...], "events": [{"t", "kind", "a", "b", "speed"}...],
    //    "duration": s}
    static nlohmann::json play(const ShotFile::Setup& setup);
    // The same, and the shot judged by the rules of a frame for two from the rules state read from
    // `rules` (see RulesFile): the result gains "judgement". Returns an empty string, or what is
    // wrong with the rules state (and then plays nothing). The rules ask `escapes` (if not null)
    // whether a snookered striker who missed could have hit a ball on.
    static std::string playByRules(const ShotFile::Setup& setup, const nlohmann::json& rules,
                                   nlohmann::json& result, EscapeSearch* escapes = nullptr);
    static nlohmann::json resultOf(const Physics& physics);
};

/*
 * Checks a frame's rules state given as JSON and fills FrameRules::State from it, and writes a
 * judged shot out as JSON. Reading goes from the form of each field to the sense of the whole:
 * FrameRules is asked whether the state can arise only once every field has passed.
 */
#include "Game/RulesFile.h"

#include <cstdint>
#include <string>

#include "Game/BreakRules.h"

namespace {
using nlohmann::json;

// A whole number from 0 to most, compared in the JSON's own 64 bits before it narrows.
bool wholeUpTo(const json& value, int most) {
    // Unsigned values are taken first because is_number_integer holds for them too. Narrowing
    // before comparing would let 4294967296 through as 0 in a 32-bit int; -1 falls to the signed
    // branch and fails there, and 2.0 is no integer and fails both.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(most);
    return value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= most;
}

bool isScorePair(const json& scores) {
    return scores.is_array() && scores.size() == 2 && wholeUpTo(scores[0], FrameRules::MAX_SCORE) &&
           wholeUpTo(scores[1], FrameRules::MAX_SCORE);
}

std::string readFields(const json& rules, FrameRules::State& state) {
    if (!rules.is_object())
        return "\"rules\" must be an object";
    // The key is looked for before it is indexed: the JSON is const here, and indexing a const
    // object with a missing key is undefined.
    if (!rules.contains("scores") || !isScorePair(rules["scores"]))
        return "\"rules\" needs \"scores\": two whole numbers from 0 to " + std::to_string(FrameRules::MAX_SCORE);
    if (!rules.contains("to_play") || !wholeUpTo(rules["to_play"], FrameRules::PLAYERS - 1))
        return "\"rules\" needs \"to_play\": 0 or 1";
    // The test itself stores the result: fromWord writes straight into state.on.
    if (!rules.contains("on") || !rules["on"].is_string() ||
        !FrameRules::On::fromWord(rules["on"].get<std::string>(), state.on))
        return "\"rules\" needs \"on\": \"red\", \"colour\" or a colour from \"yellow\" to \"black\"";
    state.scores = {{rules["scores"][0].get<int>(), rules["scores"][1].get<int>()}};
    state.toPlay = rules["to_play"].get<int>();
    if (rules.contains("free_ball")) {
        if (!rules["free_ball"].is_boolean())
            return "\"free_ball\" must be true or false";
        state.freeBall = rules["free_ball"].get<bool>();
    }
    if (rules.contains("nominated")) {
        Color nominated = WHITE;
        if (!rules["nominated"].is_string() || !BreakRules::colourOfWord(rules["nominated"].get<std::string>(), nominated))
            return "\"nominated\" must name a ball from \"red\" to \"black\"";
        state.nominated = nominated;
    }
    return "";
}
} // namespace

// The caller's state is overwritten from the start, so after an error it may be half filled and is
// not to be used.
std::string RulesFile::read(const json& rules, const TableLayout& layout, FrameRules::State& state) {
    state = FrameRules::State();
    state.cueBallInHand = false;
    // The reds are counted from the layout, not read, so the count starts from zero and cannot
    // disagree with the table.
    state.redsLeft = 0;
    for (const BallAt& ball : layout)
        state.redsLeft += ball.colour == RED ? 1 : 0;
    const std::string error = readFields(rules, state);
    if (!error.empty())
        return error;
    const std::string impossible = FrameRules::whyImpossible(state, layout);
    return impossible.empty() ? "" : "impossible rules state: " + impossible;
}

json RulesFile::toJson(const FrameRules::Judgement& judgement) {
    // Made an array explicitly, so that a shot with nothing to put back gives [] and not null.
    json respots = json::array();
    for (const FrameRules::Respot& r : judgement.respots)
        respots.push_back({{"id", r.number}, {"x", r.place.getX()}, {"z", r.place.getZ()}});
    json foul = nullptr;
    if (judgement.foul)
        foul = {{"what", judgement.foul->what}, {"penalty", judgement.foul->penalty}};
    return {{"foul", foul},
            {"points", judgement.points},
            {"scores", {judgement.scores[0], judgement.scores[1]}},
            {"next_to_play", judgement.nextToPlay},
            {"next_on", judgement.nextOn.word()},
            {"free_ball", judgement.freeBall},
            {"miss", judgement.miss},
            {"frame_over", judgement.frameOver},
            {"winner", judgement.winner},
            {"cue_ball_in_hand", judgement.cueBallInHand},
            {"touching_ball", judgement.touchingBall},
            {"respots", respots}};
}

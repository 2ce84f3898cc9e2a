// libFuzzer target for brellix-sim's input, as the simulator reads it: the text through ShotFile::parse
// and ShotFile::readDocument, then any "rules" through RulesFile::read over the layout the setup puts
// on the table, and a rules state that reads soundly judged for a shot that struck nothing and for one
// that potted the first ball listed (the judgement is pure logic; no shot is played). Beyond the
// sanitizers' own checks it holds the reading to what the simulator and the game rely on: a refusal is
// one line; a setup read has only known ids, a speed within the strike's limits, a tip on the ball
// and an elevation within the cue's range; a judgement's penalty is 4 to 7 and no score falls.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "Game/FrameRules.h"
#include "Game/GameLogic.h"
#include "Game/RulesFile.h"
#include "Game/ShotFile.h"
#include "Physics/Physics.h"
#include "Physics/CueStrike.h"

namespace {

void require(bool holds, const char* rule) {
    if (holds)
        return;
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
}

void requireOneLine(const std::string& error) {
    require(!error.empty() && error.find('\n') == std::string::npos, "a refusal is one line");
}

void checkSetup(const ShotFile::Setup& setup) {
    for (const ShotFile::PlacedBall& ball : setup.balls)
        require(ball.id >= 0 && ball.id <= GameLogic::CUE_BALL, "every id read is a ball of the rack");
    const Shot& shot = setup.shot;
    require(shot.getSpeed() >= Physics::MIN_POWER && shot.getSpeed() <= Physics::MAX_POWER,
            "the speed read is within the strike's limits");
    require(std::hypot(shot.getTip().getX(), shot.getTip().getY()) <= 1 + 1e-6, "the tip read lies on the ball");
    require(shot.getElevation() >= 0 && shot.getElevation() <= CueStrike::MAX_ELEVATION_DEGREES,
            "the elevation read is within the cue's range");
}

TableLayout layoutOf(const ShotFile::Setup& setup) {
    TableLayout layout;
    if (setup.racked) {
        int number = 0;
        for (const GameLogic::BallPlacement& ball : GameLogic::frameLayout())
            layout.push_back({number++, ball.color, ball.position});
        return layout;
    }
    for (const ShotFile::PlacedBall& ball : setup.balls)
        layout.push_back({ball.id, GameLogic::colourOf(ball.id), Vector(ball.x, 0, ball.z)});
    return layout;
}

void judgeEachWay(const FrameRules::State& state, const TableLayout& before) {
    ShotRecord nothing;
    ShotRecord potting;
    const int first = before.empty() ? -1 : before.front().number;
    potting.firstStruck = first;
    potting.firstStruckTogether = {first};
    potting.potted = {first};
    TableLayout after;
    for (const BallAt& ball : before)
        if (ball.number != first)
            after.push_back(ball);
    const std::pair<const ShotRecord*, const TableLayout*> shots[] = {{&nothing, &before}, {&potting, &after}};
    for (const auto& [shot, left] : shots) {
        const FrameRules::Judgement judgement = FrameRules::judge(state, before, *shot, *left);
        if (judgement.foul)
            require(judgement.foul->penalty >= FrameRules::MIN_PENALTY && judgement.foul->penalty <= FrameRules::MAX_PENALTY,
                    "a penalty is 4 to 7");
        for (int player = 0; player < FrameRules::PLAYERS; ++player)
            require(judgement.scores[static_cast<std::size_t>(player)] >= state.scores[static_cast<std::size_t>(player)],
                    "no score falls");
        RulesFile::toJson(judgement).dump();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json document;
    std::string error = ShotFile::parse(text, document);
    ShotFile::Setup setup;
    if (error.empty())
        error = ShotFile::readDocument(document, setup);
    if (!error.empty()) {
        requireOneLine(error);
        return 0;
    }
    checkSetup(setup);
    const nlohmann::json& read = document;
    if (!read.contains("rules"))
        return 0;
    const TableLayout before = layoutOf(setup);
    FrameRules::State state;
    error = RulesFile::read(read["rules"], before, state);
    if (!error.empty()) {
        requireOneLine(error);
        return 0;
    }
    judgeEachWay(state, before);
    return 0;
}

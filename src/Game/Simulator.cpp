/*
 * Plays a setup in a world built afresh for each call and turns the outcome into JSON. play() and
 * playByRules() share one path: rack, apply the layout, read the rules state if given, strike,
 * step to rest, collect. The layout from before the strike serves twice, to read the rules state
 * and to judge the shot.
 */
#include "Game/Simulator.h"

#include "Common/PocketGeometry.h"
#include "Game/FrameRules.h"
#include "Game/GameLogic.h"
#include "Game/RulesFile.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"

namespace {
using nlohmann::json;

// The angular velocity about the world axes, rad/s (x across, y up, z along the table).
json spinOf(const RigidBody& ball) {
    const Vector w = ball.getAngularVelocity();
    return {w.getX(), w.getY(), w.getZ()};
}

const char* kindName(ShotEvent::Kind kind) {
    switch (kind) {
    case ShotEvent::Kind::BALL:
        return "ball";
    case ShotEvent::Kind::CUSHION:
        return "cushion";
    case ShotEvent::Kind::POCKET:
        return "pocket";
    }
    // Reached only by a value outside the enumerators.
    return "";
}
} // namespace

json Simulator::play(const ShotFile::Setup& setup) {
    json result;
    // nullptr becomes a JSON null, which skips both the reading of rules and the judgement; the
    // returned string can be dropped, as only reading rules yields an error.
    playByRules(setup, nullptr, result);
    return result;
}

std::string Simulator::playByRules(const ShotFile::Setup& setup, const json& rules, json& result,
                                   EscapeSearch* escapes) {
    Physics physics(Physics::Reporting::SILENT);
    GameLogic logic(&physics);
    // Racked first because apply() leaves the balls alone for a racked setup and otherwise moves
    // balls that already exist.
    logic.rack();
    ShotFile::apply(setup, logic, physics);
    const TableLayout before = logic.layout();
    FrameRules::State state;
    if (!rules.is_null()) {
        const std::string error = RulesFile::read(rules, before, state);
        if (!error.empty())
            return error;
    }
    // Noted before the strike, since a potted ball is no longer in play afterwards. With balls 3
    // and 21 laid out and 3 potted, both are reported, 3 with in_play false, and balls absent from
    // the layout are filtered out.
    std::vector<int> onTable;
    for (const RigidBody* ball : logic.getBalls())
        if (ball->isInPlay())
            onTable.push_back(ball->getNumber());
    const Shot& shot = setup.shot;
    physics.hitCueBall(shot.strikeNormal(), shot.getSpeed(), shot.getTip(), shot.getElevation());
    // Every shot comes to rest: rolling resistance stops the fastest ball within a couple of minutes.
    while (!physics.isAnimationFinished())
        physics.physicsUpdate(static_cast<real>(Physics::STEP_MICROSECONDS));
    result = resultOf(physics);
    json balls = json::array();
    for (const json& ball : result["balls"])
        for (const int number : onTable)
            if (ball["id"].get<int>() == number)
                balls.push_back(ball);
    result["balls"] = balls;
    if (!rules.is_null())
        result["judgement"] = RulesFile::toJson(FrameRules::judge(state, before, physics.getLastShot(), logic.layout(), escapes));
    return "";
}

json Simulator::resultOf(const Physics& physics) {
    json balls = json::array();
    for (const RigidBody* ball : physics.getBodies())
        balls.push_back({{"id", ball->getNumber()},
                         {"x", ball->getPosition().getX()},
                         {"z", ball->getPosition().getZ()},
                         {"in_play", ball->isInPlay()},
                         {"spin", spinOf(*ball)}});
    // Made an array explicitly, so a shot without events gives [] and not null.
    json events = json::array();
    const ShotRecord& record = physics.getLastShot();
    for (const ShotEvent& event : record.events) {
        // The meaning of b depends on the kind: a jaw index for a cushion event, where a negative
        // value gets no jaw name, and a pocket index for a drop.
        json entry = {{"t", event.time},
                      {"kind", kindName(event.kind)},
                      {"a", event.a},
                      {"b", event.b},
                      {"speed", event.speed}};
        // A cushion event on the potting table names the jaw it struck, a drop its pocket.
        if (event.kind == ShotEvent::Kind::CUSHION && event.b >= 0)
            entry["jaw"] = PocketGeometry::jawName(event.b);
        if (event.kind == ShotEvent::Kind::POCKET)
            entry["pocket"] = PocketGeometry::pocketName(event.b);
        events.push_back(entry);
    }
    return {{"balls", balls}, {"events", events}, {"duration", record.duration}, {"miscue", record.miscue}};
}

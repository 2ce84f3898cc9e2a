#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "EngineRig.h"
#include "Game/Match.h"
#include "Game/ShotFile.h"
#include "Game/GameLogic.h"
#include "Game/Simulator.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"

namespace {

// Later tests pick entries of CASES by position: 0 for the break, 2 for the potted pink and 4 for
// the side cushion. Add new cases at the end, or those tests will play a different shot.
struct SimCase {
    const char* name;
    // Besides "shot", the keys are optional: the two breaks list no balls, and a case without
    // "potting" is played on the practice table.
    const char* json;
};

// The break at the top power and gentler, a cut into a pocket with potting on and off, a layout of a
// few balls with the cue ball against a cushion.
const SimCase CASES[] = {
    {"break at 13 m/s", R"({"shot": {"direction": [0.0064, 1], "speed": 13}})"},
    {"soft break", R"({"shot": {"direction": [0.07, 1], "speed": 3.5}, "potting": true})"},
    {"pink into the corner, potting",
     R"({"balls": [{"id": 20, "x": 0.6, "z": 1.4}, {"id": 21, "x": 0.3, "z": 1.1}, {"id": 19, "x": -0.4, "z": 1.46}],
         "shot": {"direction": [1.0403, 1], "speed": 2.5}, "potting": true})"},
    {"pink into the corner, practice table",
     R"({"balls": [{"id": 20, "x": 0.6, "z": 1.4}, {"id": 21, "x": 0.3, "z": 1.1}],
         "shot": {"direction": [1.0403, 1], "speed": 2.5}})"},
    {"off the side cushion", R"({"balls": [{"id": 21, "x": 0.85, "z": -0.5}, {"id": 3, "x": -0.2, "z": 0.4}],
                                 "shot": {"direction": [-1, 0.55], "speed": 6.2}, "potting": true})"},
    // Spin: screw back off the blue, and side off a cushion.
    {"screw off the blue", R"({"balls": [{"id": 18, "x": 0, "z": 0}, {"id": 21, "x": 0, "z": -0.3}],
                               "shot": {"direction": [0, 1], "speed": 2, "tip": [0, -0.5]}})"},
    {"side off the top cushion",
     R"({"balls": [{"id": 21, "x": -0.3, "z": 1.2}, {"id": 3, "x": 0.5, "z": -0.4}],
                                     "shot": {"direction": [0.6, 1], "speed": 3, "tip": [0.4, 0.2]}, "potting": true})"},
    // The snooker table: a raised cue with side swerves round a ball into a red.
    {"swerve round the blue",
     R"({"balls": [{"id": 18, "x": 0, "z": 0}, {"id": 21, "x": 0.02, "z": -0.5}, {"id": 4, "x": 0.05, "z": 0.6}],
         "shot": {"direction": [-0.12, 1], "speed": 2.5, "tip": [0.3, 0], "elevation": 30}, "potting": true})"},
};

// The same shot played in the game's own world, through the match, in frames of uneven length.
std::vector<Vector> playedInTheGame(const ShotFile::Setup& setup, ShotRecord& record) {
    // A new rig for each call keeps one case's balls and score out of the next. It is gone when
    // the function returns, so the record and the end places are handed back as copies.
    EngineRig rig;
    rig.press("y");
    Engine& engine = *rig.engine;
    {
        const CoutCapture quiet;
        // The layout has to be in place before the strike, since the shot starts from it.
        ShotFile::apply(setup, *engine.getLogic(), *engine.getPhysics());
        engine.getMatch()->strike(setup.shot);
        // The lengths repeat after five frames (i = 5 takes 16667 again) and range from 500 to
        // 33333, so the comparison also shows that the outcome does not hang on how time is cut
        // into frames.
        const real frames[] = {16667, 7100, 33333, 500, 16000};
        // The shot is over once the state leaves ANIMATION. The cap of 100000 frames turns a shot
        // that never settles into a failed comparison instead of a hanging test.
        for (int i = 0; rig.state->getCurrentState() == GameState::ANIMATION && i < 100000; ++i)
            engine.getMatch()->advance(frames[i % 5]);
    }
    record = engine.getMatch()->lastShot();
    std::vector<Vector> ends;
    // Potted balls are kept in the list as well; leaving one out would shift those after it, and
    // the caller looks balls up by id.
    for (const RigidBody* ball : engine.getLogic()->getBalls())
        ends.push_back(ball->getPosition());
    return ends;
}

TEST(SimulatorTest, EndsEveryShotWhereTheGamesWorldEndsItBitForBit) {
    for (const SimCase& c : CASES) {
        ShotFile::Setup setup;
        ASSERT_EQ(ShotFile::read(c.json, setup), "") << c.name;
        const nlohmann::json simulated = Simulator::play(setup);
        ShotRecord record;
        const std::vector<Vector> game = playedInTheGame(setup, record);
        std::cout << c.name << ": " << simulated["events"].size() << " events, "
                  << simulated["duration"].get<double>() << " s\n";
        ASSERT_FALSE(simulated["balls"].empty());
        for (const nlohmann::json& ball : simulated["balls"]) {
            const int id = ball["id"].get<int>();
            const bool potted =
                std::find(record.potted.begin(), record.potted.end(), id) != record.potted.end();
            EXPECT_EQ(ball["in_play"].get<bool>(), !potted) << c.name << ", ball " << id;
            if (potted)
                continue; // the game has put it back on its spot by now
            const Vector& end = game.at(static_cast<std::size_t>(id));
            EXPECT_EQ(ball["x"].get<real>(), end.getX()) << c.name << ", ball " << ball["id"];
            EXPECT_EQ(ball["z"].get<real>(), end.getZ()) << c.name << ", ball " << ball["id"];
        }
        for (const nlohmann::json& ball : simulated["balls"]) {
            EXPECT_EQ(ball["spin"], nlohmann::json::array({0.0, 0.0, 0.0})) << "a ball at rest has no spin";
        }
        EXPECT_EQ(simulated["events"].size(), record.events.size()) << c.name;
        EXPECT_EQ(simulated["duration"].get<double>(), record.duration) << c.name;
    }
}

// Chains of random shots on the potting table, each played in one world from the layout the last one
// left, put in again as undo, a replay and a shot file put it in (ShotFile::apply), in frames of uneven
// length: each shot ends where the simulator, which plays it in a new world, ends it, bit for bit.
// Applying a layout once left resting balls with empty neighbour lists, and clusters then took a
// push differently.
TEST(SimulatorTest, ShotsPlayedAfterALayoutIsAppliedEndWhereTheSimulatorEndsThem) {
#ifdef BRELLIX_SANITIZED_BUILD
    const int CHAINS = 2;
#else
    const int CHAINS = 40;
#endif
    const int SHOTS_PER_CHAIN = 10;
    const real frames[] = {16667, 7100, 33333, 500, 16000};
    int shots = 0, differing = 0;
    for (int chain = 0; chain < CHAINS; ++chain) {
        std::mt19937 random(static_cast<unsigned>(chain + 1));
        std::uniform_real_distribution<double> angle(-M_PI, M_PI);
        std::uniform_real_distribution<double> power(1, Physics::MAX_POWER);
        std::uniform_real_distribution<double> offset(-0.5, 0.5);
        Physics world(Physics::Reporting::SILENT);
        GameLogic logic(&world);
        logic.rack();
        world.setPottingMode(true);
        for (int n = 0; n < SHOTS_PER_CHAIN; ++n) {
            RigidBody* const cue = logic.ballNumbered(GameLogic::CUE_BALL);
            if (!cue->isInPlay())
                world.returnToPlay(cue, GameLogic::cueBallStart());
            const double a = angle(random);
            const Shot shot(Vector(static_cast<real>(std::sin(a)), 0, static_cast<real>(std::cos(a))),
                            static_cast<real>(power(random)),
                            Vector(static_cast<real>(offset(random)), static_cast<real>(offset(random)), 0));
            const ShotFile::Setup setup = ShotFile::capture(world, shot);
            ShotFile::apply(setup, logic, world);
            world.hitCueBall(shot.strikeNormal(), shot.getSpeed(), shot.getTip());
            for (int i = 0; !world.isAnimationFinished(); ++i)
                world.physicsUpdate(frames[i % 5]);
            const nlohmann::json simulated = Simulator::play(setup);
            bool same = simulated["duration"].get<double>() == world.getLastShot().duration;
            for (const nlohmann::json& ball : simulated["balls"]) {
                const RigidBody* const played = logic.ballNumbered(ball["id"].get<int>());
                same = same && ball["in_play"].get<bool>() == played->isInPlay() &&
                       ball["x"].get<real>() == played->getPosition().getX() &&
                       ball["z"].get<real>() == played->getPosition().getZ();
            }
            ++shots;
            differing += same ? 0 : 1;
            EXPECT_TRUE(same) << "chain " << chain << ", shot " << n << ": " << ShotFile::toJson(setup).dump();
        }
    }
    std::cout << differing << " of " << shots << " shots ended elsewhere than in the simulator\n";
}

// The events name what met what, in time order; the break's first is the cue ball on a red.
TEST(SimulatorTest, ReportsImpactsAndDropsInTimeOrder) {
    ShotFile::Setup setup;
    ASSERT_EQ(ShotFile::read(CASES[0].json, setup), "");
    const nlohmann::json result = Simulator::play(setup);
    const nlohmann::json& events = result["events"];
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0]["kind"], "ball");
    // Ids 0 to 14 are the reds and 21 is the cue ball.
    EXPECT_LT(events[0]["a"].get<int>(), 15) << "a red";
    EXPECT_EQ(events[0]["b"], 21);
    int cushions = 0;
    // Starts at 1 so that there is an earlier event to compare with. Equal times are allowed, as
    // two impacts may share one.
    for (std::size_t i = 1; i < events.size(); ++i) {
        EXPECT_LE(events[i - 1]["t"].get<double>(), events[i]["t"].get<double>());
        EXPECT_GT(events[i]["speed"].get<double>(), 0) << "an impact closes";
        cushions += events[i]["kind"] == "cushion" ? 1 : 0;
    }
    EXPECT_GT(cushions, 5) << "a break at the top power sends balls into every cushion";

    ShotFile::Setup pink;
    ASSERT_EQ(ShotFile::read(CASES[2].json, pink), "");
    const nlohmann::json potted = Simulator::play(pink);
    bool dropped = false;
    // Once true, the flag stays true, and "a" and "b" are read for pocket events alone. Ball 20 is
    // the pink; a drop has 0 in "b".
    for (const nlohmann::json& event : potted["events"])
        dropped = dropped || (event["kind"] == "pocket" && event["a"] == 20 && event["b"] == 0);
    EXPECT_TRUE(dropped) << potted["events"].dump();
}

// A shot lasts until its last moving ball comes to rest or drops: the cue ball off two cushions into
// the top-right corner drops in a step that skips the contact passes, and the shot once lasted 0 s.
TEST(SimulatorTest, AShotEndedByADropLastsUntilTheDrop) {
    ShotFile::Setup setup;
    ASSERT_EQ(ShotFile::read(R"({"balls": [{"id": 21, "x": 0.6119664, "z": 1.1770712}], "potting": true,
                                 "shot": {"direction": [0.0399893, 0.9992001], "speed": 3.6}})",
                             setup),
              "");
    const nlohmann::json result = Simulator::play(setup);
    const nlohmann::json& last = result["events"].back();
    ASSERT_EQ(last["kind"], "pocket") << result.dump();
    EXPECT_EQ(result["duration"].get<double>(), last["t"].get<double>());
}

// The shot record keeps the cue ball's least distance to every ball, as the miss rule reads it: a
// red passed 10 cm to the side on the way up the table, one struck full, one the cue ball never
// nears, one not on the table at all.
TEST(SimulatorTest, RecordsTheCueBallsLeastDistanceToEachBall) {
    ShotFile::Setup setup;
    ASSERT_EQ(ShotFile::read(R"({"balls": [{"id": 21, "x": 0, "z": -1}, {"id": 3, "x": 0.1, "z": 0},
                                           {"id": 5, "x": 0, "z": 1}, {"id": 19, "x": -0.6, "z": -1}],
                                 "shot": {"direction": [0, 1], "speed": 2}, "potting": true})",
                             setup),
              "");
    Physics physics(Physics::Reporting::SILENT);
    GameLogic logic(&physics);
    logic.rack();
    ShotFile::apply(setup, logic, physics);
    physics.hitCueBall(setup.shot.strikeNormal(), setup.shot.getSpeed(), setup.shot.getTip(), setup.shot.getElevation());
    while (!physics.isAnimationFinished())
        physics.physicsUpdate(static_cast<real>(Physics::STEP_MICROSECONDS));
    const ShotRecord& record = physics.getLastShot();
    ASSERT_EQ(record.firstStruck, 5);
    ASSERT_EQ(record.cueBallNearest.size(), 22u);
    EXPECT_NEAR(record.cueBallNearest[3], 0.1, 1e-4);
    EXPECT_NEAR(record.cueBallNearest[5], 2 * BALLRADIUS, 1e-3);
    EXPECT_NEAR(record.cueBallNearest[19], 0.6, 1e-4); // where it lay at the strike, the nearest it came
    EXPECT_TRUE(std::isinf(record.cueBallNearest[0])); // not on the table
    EXPECT_TRUE(std::isinf(record.cueBallNearest[21])); // the cue ball itself
}

// On the potting table a ball that strikes a jaw is a cushion event naming the jaw, and a drop names
// its pocket: the cue ball rolled 2 cm off the side cushion kisses the top cushion's jaw of the
// top-right corner and drops. On the practice table the same shot meets no jaw.
TEST(SimulatorTest, NamesTheJawStruckAndThePocketDroppedInto) {
    const std::string alongTheCushion = R"({"balls": [{"id": 21, "x": 0.843, "z": 0.4}],
                                            "shot": {"direction": [0, 1], "speed": 1.5})";
    for (const bool potting : {true, false}) {
        ShotFile::Setup setup;
        ASSERT_EQ(ShotFile::read(alongTheCushion + (potting ? R"(, "potting": true})" : "}"), setup), "");
        const nlohmann::json result = Simulator::play(setup);
        std::cout << (potting ? "potting: " : "practice: ") << result["events"].dump() << '\n';
        std::vector<std::string> jaws, pockets;
        for (const nlohmann::json& event : result["events"]) {
            if (event.contains("jaw")) {
                EXPECT_EQ(event["kind"], "cushion");
                jaws.push_back(event["jaw"]);
            }
            if (event.contains("pocket")) {
                EXPECT_EQ(event["kind"], "pocket");
                EXPECT_EQ(event["b"], 0);
                pockets.push_back(event["pocket"]);
            }
        }
        if (potting) {
            // Off the top cushion's jaw onto the side cushion's facing, over the pocket's drop.
            EXPECT_EQ(jaws, (std::vector<std::string>{"top-right corner, top cushion jaw",
                                                      "top-right corner, side cushion jaw"}));
            EXPECT_EQ(pockets, std::vector<std::string>{"top-right corner"});
        } else {
            EXPECT_TRUE(jaws.empty()) << "the designed cushions have no jaws";
        }
    }
}

// A ball may lie on a pocket's shelf, past the cushion line, only on the potting table; a ball in a jaw
// or past the fall line is off either table.
TEST(SimulatorTest, ABallOnAPocketsShelfLiesOnThePottingTableOnly) {
    const struct {
        const char* where;
        // Coordinates are text so that they go into the JSON digit for digit, with no float
        // formatting between.
        const char* x;
        const char* z;
        bool onPottingTable;
    } places[] = {{"on the right middle pocket's shelf", "0.87", "0", true},
                  {"in the top-right corner's mouth", "0.866", "1.745", true},
                  {"in the right middle pocket's jaw", "0.87", "0.06", false},
                  {"past the top-right corner's fall line", "0.865", "1.76", false}};
    for (const auto& place : places)
        for (const bool potting : {true, false}) {
            ShotFile::Setup setup;
            const std::string json = std::string(R"({"balls": [{"id": 21, "x": )") + place.x + R"(, "z": )" +
                                     place.z +
                                     R"(}], "shot": {"direction": [0, 1], "speed": 2}, "potting": )" +
                                     (potting ? "true}" : "false}");
            // Of the eight reads two succeed, the first two places with potting on. The middle
            // shelf at x 0.87, z 0 is accepted there and refused on the practice table.
            EXPECT_EQ(ShotFile::read(json, setup),
                      potting && place.onPottingTable ? "" : "ball 21 is off the table")
                << place.where << (potting ? ", potting" : "");
        }
}

// A shot file keeps the layout and the shot exactly: read back, it plays the same shot.
TEST(SimulatorTest, SetupWrittenAndReadBackIsTheSameSetup) {
    ShotFile::Setup setup;
    ASSERT_EQ(ShotFile::read(CASES[4].json, setup), "");
    ShotFile::Setup again;
    // Goes through dumped text, not just the JSON object, so digits lost in printing or parsing a
    // number would count.
    ASSERT_EQ(ShotFile::read(ShotFile::toJson(setup).dump(), again), "");
    // Compares the full results of both plays, so a setup that came back slightly changed shows up
    // in the end places, events or duration.
    EXPECT_EQ(Simulator::play(setup), Simulator::play(again));
}

TEST(SimulatorTest, BadInputIsNamed) {
    const struct {
        std::string json;
        std::string error;
    } cases[] = {
        {"not json", "the input is not JSON"},
        {"[1, 2]", "the input must be a JSON object"},
        {R"({"balls": []})", "there is no \"shot\""},
        {R"({"shot": {"speed": 2}})", "\"shot\" needs a \"direction\" and a \"speed\""},
        {R"({"balls": [{"id": 22, "x": 0, "z": 0}], "shot": {"direction": [0, 1], "speed": 2}})",
         "ball 0: unknown id 22 (ids are 0 to 21)"},
        {R"({"balls": [{"id": 21, "x": 0, "z": 0}, {"id": 21, "x": 0.5, "z": 0}], "shot": {"direction": [0, 1], "speed": 2}})",
         "ball 21 is listed twice"},
        {R"({"balls": [{"id": 21, "x": 0.87, "z": 0}], "shot": {"direction": [0, 1], "speed": 2}})",
         "ball 21 is off the table"},
        {R"({"balls": [{"id": 21, "x": 0, "z": 0}, {"id": 3, "x": 0.05, "z": 0}], "shot": {"direction": [0, 1], "speed": 2}})",
         "ball 3 overlaps ball 21"},
        {R"({"balls": [{"id": 3, "x": 0, "z": 0}], "shot": {"direction": [0, 1], "speed": 2}})",
         "the cue ball (id 21) is not on the table"},
        {R"({"shot": {"direction": [0, 0], "speed": 2}})", "the direction is zero"},
        {R"({"shot": {"direction": [0, 1], "speed": 13.5}})", "the speed 13.5 m/s is outside 0.1 to 13"},
        {R"({"shot": {"direction": [0, 1], "speed": 0.05}})", "the speed 0.05 m/s is outside 0.1 to 13"},
        {R"({"shot": {"direction": [0, 1], "speed": "fast"}})", "the speed is not a finite number"},
        {R"({"shot": {"direction": [1], "speed": 2}})", "the direction must be an array of two numbers"},
        {R"({"shot": {"direction": [0, 1], "speed": 2, "tip": [0, null]}})",
         "the tip[1] is not a finite number"},
        {R"({"shot": {"direction": [0, 1], "speed": 2}, "potting": 1})", "\"potting\" must be true or false"},
        // Numbers are compared before they narrow: 2^32 + 21 is not the cue ball, -2^63 not red 0.
        {R"({"balls": [{"id": 4294967317, "x": 0, "z": 0}], "shot": {"direction": [0, 1], "speed": 2}})",
         "ball 0: unknown id 4294967317 (ids are 0 to 21)"},
        {R"({"balls": [{"id": -9223372036854775808, "x": 0, "z": 0}], "shot": {"direction": [0, 1], "speed": 2}})",
         "ball 0: unknown id -9223372036854775808 (ids are 0 to 21)"},
        {R"({"balls": [{"id": 18446744073709551615, "x": 0, "z": 0}], "shot": {"direction": [0, 1], "speed": 2}})",
         "ball 0: unknown id 18446744073709551615 (ids are 0 to 21)"},
        {R"({"balls": [{"id": 21.5, "x": 0, "z": 0}], "shot": {"direction": [0, 1], "speed": 2}})",
         "ball 0: the id must be a whole number"},
        // A tip off the ball is refused, not moved onto it; one past the miscue limit meets the ball.
        {R"({"shot": {"direction": [0, 1], "speed": 2, "tip": [1e19, 1e19]}})",
         "the tip [1e+19, 1e+19] lies off the ball, farther than 1 ball radius from its centre"},
        {R"({"shot": {"direction": [0, 1], "speed": 2, "tip": [1e30, 1e30]}})",
         "the tip [1e+30, 1e+30] lies off the ball, farther than 1 ball radius from its centre"},
        {R"({"shot": {"direction": [0, 1], "speed": 2, "tip": [0.6, 0.81]}})",
         "the tip [0.6, 0.81] lies off the ball, farther than 1 ball radius from its centre"},
        {R"({"shot": {"direction": [0, 1], "speed": 2, "tip": [1e31, 0]}})", "the tip[0] is out of range"},
        // Nesting is refused before it is parsed, brackets in strings left out.
        {R"({"shot": {"direction": [0, 1], "speed": 2}, "x": )" + std::string(17, '[') + std::string(17, ']') + "}",
         "the input nests deeper than 16 levels"},
        {std::string(100000, '['), "the input nests deeper than 16 levels"},
        {std::string(ShotFile::MAX_BYTES + 1, ' '), "the input is larger than 1048576 bytes (1 MiB)"},
    };
    for (const auto& c : cases) {
        ShotFile::Setup setup;
        EXPECT_EQ(ShotFile::read(c.json, setup), c.error) << c.json.substr(0, 200);
    }
    ShotFile::Setup setup;
    EXPECT_EQ(ShotFile::read(R"({"shot": {"direction": [0, 1], "speed": 2, "tip": [0.6, 0.8]}, "note": "[[[[[[[[[[[[[[[[[[[[[["})",
                             setup),
              "")
        << "brackets in a string, a tip on the edge of the ball";
}

} // namespace

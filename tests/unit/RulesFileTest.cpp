/*
 * Checks how the simulator takes a shot together with a frame's rules state, both given as JSON
 * text. A shot text is read into a setup, and the setup and parsed rules go to
 * Simulator::playByRules, which returns an empty string or the reason for refusal and hands the
 * outcome back through its last argument. One test follows an accepted state through to its
 * judgement; the other feeds in states that must be refused before anything is played.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/ShotFile.h"
#include "Game/Simulator.h"

namespace {
using nlohmann::json;

// An EXPECT is used because gtest's ASSERT macros need a void function; after a failed read the
// test carries on with whatever the setup holds.
ShotFile::Setup setupOf(const std::string& text) {
    ShotFile::Setup setup;
    EXPECT_EQ(ShotFile::read(text, setup), "") << text;
    return setup;
}

// From the racked frame the cue ball runs straight into the baulk corner pocket on the yellow's
// side, touching nothing: an in-off, and a miss.
TEST(RulesFileTest, SimulatorJudgesAnInOffFromTheRack) {
    const ShotFile::Setup setup =
        setupOf(R"({"shot": {"direction": [-0.70710678, -0.70710678], "speed": 3.0}, "potting": true})");
    json result;
    // Fatal on failure, since the checks below index into a result that a refused call leaves
    // null.
    ASSERT_EQ(Simulator::playByRules(setup, json::parse(R"({"scores": [10, 2], "to_play": 1, "on": "red"})"), result),
              "");
    const json& j = result["judgement"];
    EXPECT_EQ(j["foul"], json::parse(R"({"what": "IN-OFF", "penalty": 4})"));
    EXPECT_EQ(j["points"], 0);
    // The foul's 4 goes to the opponent of seat 1, so seat 0 moves from 10 to 14 and the offender
    // keeps 2.
    EXPECT_EQ(j["scores"], json::parse("[14, 2]"));
    EXPECT_EQ(j["next_to_play"], 0);
    EXPECT_EQ(j["next_on"], "red");
    EXPECT_EQ(j["free_ball"], false);
    EXPECT_EQ(j["miss"], true);
    EXPECT_EQ(j["frame_over"], false);
    EXPECT_EQ(j["cue_ball_in_hand"], true);
    EXPECT_FALSE(Simulator::play(setup).contains("judgement")) << "no rules, no judgement";
}

TEST(RulesFileTest, RulesStatesThatCannotAriseAreRefusedWithTheReason) {
    const ShotFile::Setup racked = setupOf(R"({"shot": {"direction": [0, 1], "speed": 1.0}})");
    // Listing the balls replaces the rack, leaving no red on the table.
    const ShotFile::Setup coloursOnly = setupOf(
        R"({"balls": [{"id": 21, "x": 0, "z": -1}, {"id": 16, "x": 0.292, "z": -1.0475}], "shot": {"direction": [0, 1], "speed": 1.0}})");
    const struct {
        // A reference, so both setups must outlive the table of cases.
        const ShotFile::Setup& setup;
        const char* rules;
        const char* error;
    } cases[] = {
        {racked, R"({"scores": [0, 0], "to_play": 0, "on": "yellow"})",
         "impossible rules state: a colour in turn cannot be on while reds are on the table"},
        // Every number is range-checked before it narrows: a score of 2^32 is not 0, nor one near the
        // largest int a score that overflows once points are added.
        {racked, R"({"scores": [-3, 0], "to_play": 0, "on": "red"})", "\"rules\" needs \"scores\": two whole numbers from 0 to 9999"},
        {racked, R"({"scores": [4294967296, 0], "to_play": 0, "on": "red"})", "\"rules\" needs \"scores\": two whole numbers from 0 to 9999"},
        {racked, R"({"scores": [2147483645, 0], "to_play": 0, "on": "red"})", "\"rules\" needs \"scores\": two whole numbers from 0 to 9999"},
        {racked, R"({"scores": [10000, 0], "to_play": 0, "on": "red"})", "\"rules\" needs \"scores\": two whole numbers from 0 to 9999"},
        {racked, R"({"scores": [0, 0], "to_play": 2, "on": "red"})", "\"rules\" needs \"to_play\": 0 or 1"},
        {racked, R"({"scores": [0, 0], "to_play": 4294967296, "on": "red"})", "\"rules\" needs \"to_play\": 0 or 1"},
        {coloursOnly, R"({"scores": [0, 0], "to_play": 0, "on": "red"})",
         "impossible rules state: a red cannot be on with no red on the table"},
        {racked, R"({"scores": [0], "to_play": 0, "on": "red"})", "\"rules\" needs \"scores\": two whole numbers from 0 to 9999"},
        {racked, R"({"scores": [0, 0], "to_play": 0, "on": "purple"})",
         "\"rules\" needs \"on\": \"red\", \"colour\" or a colour from \"yellow\" to \"black\""},
        {racked, R"({"scores": [0, 0], "to_play": 0, "on": "red", "free_ball": 1})", "\"free_ball\" must be true or false"},
        {racked, R"([1, 2])", "\"rules\" must be an object"},
    };
    for (const auto& c : cases) {
        // Declared afresh for each case, so the null check below cannot be met or spoiled by an
        // earlier one.
        json result;
        EXPECT_EQ(Simulator::playByRules(c.setup, json::parse(c.rules), result), c.error) << c.rules;
        EXPECT_TRUE(result.is_null()) << "nothing played for " << c.rules;
    }
}
} // namespace

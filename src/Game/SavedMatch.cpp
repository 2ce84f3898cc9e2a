/*
 * Turns a match into JSON and back. Reading takes the plain fields first, then the two rules
 * states, the two layouts and the statistics, and last has FrameRules try to resume from them,
 * which tests whether they fit together. Each step gives a reason, empty for success, and the
 * first fault ends the reading. The match is built in a local copy, so a failed read leaves the
 * caller's as it was. Writer and readers share the key names, so a key must change on both sides
 * together.
 */
#include "Game/SavedMatch.h"


#include "Game/BreakRules.h"
#include "Game/GameLogic.h"
#include "Game/Options.h"
#include "Game/ShotFile.h"

namespace {
using nlohmann::json;

// The largest count a kept state may hold: far beyond any frame, well inside an int.
const long MOST = 1000000;

// The readers of a rules state's fields: each returns false when its field is missing or unsound.
bool wholeIn(const json& document, const char* key, long lowest, long highest, long& value) {
    // A number written with a fraction, even 3.0, is not an integer to the library and is refused.
    if (!document.contains(key) || !document[key].is_number_integer())
        return false;
    // The value is stored before its range is tested, so it may be out of range when the result is
    // false.
    value = document[key].get<long>();
    return value >= lowest && value <= highest;
}

// Reads into a long and narrows only after the range test, so value is untouched on failure. The
// bounds given must themselves fit an int.
bool intIn(const json& document, const char* key, long lowest, long highest, int& value) {
    long read = 0;
    if (!wholeIn(document, key, lowest, highest, read))
        return false;
    value = static_cast<int>(read);
    return true;
}

bool flag(const json& document, const char* key, bool& value) {
    if (!document.contains(key) || !document[key].is_boolean())
        return false;
    value = document[key].get<bool>();
    return true;
}

// Reads exactly two whole numbers from 0 to highest. They are stored one by one, so a bad second
// number leaves the first already changed; the callers pass a field of a local copy that they then
// drop.
bool pairIn(const json& document, const char* key, long highest, std::array<int, 2>& pair) {
    if (!document.contains(key) || !document[key].is_array() || document[key].size() != pair.size())
        return false;
    for (std::size_t i = 0; i < pair.size(); ++i) {
        const json& value = document[key][i];
        if (!value.is_number_integer() || value.get<long>() < 0 || value.get<long>() > highest)
            return false;
        pair[i] = static_cast<int>(value.get<long>());
    }
    return true;
}
} // namespace

// Without a nominated ball the key is still written, as null, because readState refuses a state
// that lacks it. The scores become a JSON array of two numbers, the form pairIn expects.
json SavedMatch::stateToJson(const FrameRules::State& state) {
    return {{"scores", state.scores},
            {"to_play", state.toPlay},
            {"on", state.on.word()},
            {"reds_left", state.redsLeft},
            {"free_ball", state.freeBall},
            {"nominated", state.nominated ? json(BreakRules::wordOf(*state.nominated)) : json(nullptr)},
            {"cue_ball_in_hand", state.cueBallInHand},
            {"break", state.breakScore},
            {"misses", state.misses},
            {"black_respotted", state.blackRespotted},
            {"choosing", state.choosing},
            {"may_put_back", state.mayPutBack},
            {"over", state.over},
            {"winner", state.winner},
            {"lots", state.lots}};
}

// Fills a local state and copies it out only at the end, so state is unchanged whenever a reason
// is returned.
std::string SavedMatch::readState(const json& document, FrameRules::State& state) {
    if (!document.is_object())
        return "not an object";
    FrameRules::State read;
    if (!pairIn(document, "scores", MOST, read.scores))
        return "scores: not two whole numbers from 0";
    if (!intIn(document, "to_play", 0, 1, read.toPlay))
        return "to_play: not 0 or 1";
    if (!document.contains("on") || !document["on"].is_string() ||
        !FrameRules::On::fromWord(document["on"].get<std::string>(), read.on))
        return "on: not red, colour or a colour";
    if (!intIn(document, "reds_left", 0, FrameRules::REDS, read.redsLeft))
        return "reds_left: not 0 to 15";
    // One message serves all six flags: the first that is missing or not a boolean stops the
    // chain, and the text does not say which it was.
    if (!flag(document, "free_ball", read.freeBall) || !flag(document, "cue_ball_in_hand", read.cueBallInHand) ||
        !flag(document, "black_respotted", read.blackRespotted) || !flag(document, "choosing", read.choosing) ||
        !flag(document, "may_put_back", read.mayPutBack) || !flag(document, "over", read.over))
        return "a flag (free_ball, cue_ball_in_hand, black_respotted, choosing, may_put_back, over) is not true or false";
    // A missing key is an error, while null is a valid answer, so the two are told apart before
    // the value is looked at.
    if (!document.contains("nominated"))
        return "nominated: missing";
    Color nominated = WHITE;
    // Null takes neither branch and leaves nominated as a new State has it. A string that names no
    // ball fails the first test, is not null either, and so is refused.
    if (document["nominated"].is_string() &&
        BreakRules::colourOfWord(document["nominated"].get<std::string>(), nominated))
        read.nominated = nominated;
    else if (!document["nominated"].is_null())
        return "nominated: not null or a ball from red to black";
    if (!intIn(document, "break", 0, MOST, read.breakScore))
        return "break: not a whole number from 0";
    if (!intIn(document, "misses", 0, FrameRules::MISSES_TO_LOSE, read.misses))
        return "misses: not 0 to 3";
    if (!intIn(document, "winner", -1, 1, read.winner))
        return "winner: not -1, 0 or 1";
    long lots = 0;
    // Read through wholeIn and not intIn, because the highest value allowed, 4294967295, does not
    // fit a 32-bit int.
    if (!wholeIn(document, "lots", 0, 0xffffffffL, lots))
        return "lots: not a whole number of 32 bits";
    read.lots = static_cast<std::uint32_t>(lots);
    state = read;
    return "";
}

// Only number, x and z are kept for a ball: readLayout works the colour out from the number and
// sets the height to 0.
json SavedMatch::layoutToJson(const TableLayout& layout) {
    json balls = json::array();
    for (const BallAt& ball : layout)
        balls.push_back({{"id", ball.number}, {"x", ball.centre.getX()}, {"z", ball.centre.getZ()}});
    return balls;
}

// The shot files' reader checks the balls: known ids, each once, on the potting table, no two
// overlapping, the cue ball there. It reads a layout with a shot, so one that plays nothing is given.
std::string SavedMatch::readLayout(const json& document, TableLayout& layout) {
    const json asShotFile = {
        {"balls", document}, {"shot", {{"direction", {0, 1}}, {"speed", Shot::DEFAULT_SPEED}}}, {"potting", true}};
    ShotFile::Setup setup;
    const std::string why = ShotFile::readDocument(asShotFile, setup);
    if (!why.empty())
        return why;
    // Cleared only once the reader has accepted the balls, so a refused document leaves the old
    // layout in place.
    layout.clear();
    for (const ShotFile::PlacedBall& ball : setup.balls)
        layout.push_back({ball.id, GameLogic::colourOf(ball.id), Vector(ball.x, 0, ball.z)});
    return "";
}

json SavedMatch::toJson() const {
    return {{"against", againstComputer ? "computer" : "player"},
            {"level", level},
            {"best_of", bestOf},
            {"frames_won", framesWon},
            {"preview", Options::wordOf(preview)},
            {"rules", stateToJson(rules)},
            {"rules_before_foul", stateToJson(rulesBeforeFoul)},
            {"balls", layoutToJson(balls)},
            {"balls_before_foul", layoutToJson(ballsBeforeFoul)},
            {"statistics", statistics.toJson()}};
}

std::string SavedMatch::read(const json& document, SavedMatch& match) {
    if (!document.is_object())
        return "not a JSON object";
    SavedMatch read;
    if (!document.contains("against") || !document["against"].is_string() ||
        (document["against"] != "computer" && document["against"] != "player"))
        return "against: not player or computer";
    read.againstComputer = document["against"] == "computer";
    if (!intIn(document, "level", Options::LOWEST_LEVEL, Options::HIGHEST_LEVEL, read.level))
        return "level: not 1 to 5";
    // The length is read before the frames won because it sets their limit. An even length is
    // refused.
    if (!intIn(document, "best_of", 1, FrameForTwo::LONGEST_MATCH, read.bestOf) || read.bestOf % 2 == 0)
        return "best_of: not an odd number from 1 to 9";
    // Half the length, rounded down, is the most either player can have won with the match still
    // open: in a best of 5 that is 2, since a third win decides it, and in a best of 1 it is 0.
    if (!pairIn(document, "frames_won", read.bestOf / 2, read.framesWon))
        return "frames_won: not two counts below a decided match";
    if (!document.contains("preview") || !document["preview"].is_string() ||
        !Options::previewOf(document["preview"].get<std::string>(), read.preview))
        return "preview: not whole, short or off";
    // Both states go through the same checks, and the key is put before the reason, so a fault
    // reads like "rules_before_foul: winner: not -1, 0 or 1" and shows which of the two is meant.
    const std::pair<const char*, FrameRules::State*> states[] = {{"rules", &read.rules},
                                                                 {"rules_before_foul", &read.rulesBeforeFoul}};
    for (const auto& [key, state] : states) {
        const std::string why = document.contains(key) ? readState(document[key], *state) : "missing";
        if (!why.empty())
            return std::string(key) + ": " + why;
    }
    // The layouts are read in the same way, the key before the reason; an absent one gives "balls:
    // missing".
    const std::pair<const char*, TableLayout*> layouts[] = {{"balls", &read.balls},
                                                            {"balls_before_foul", &read.ballsBeforeFoul}};
    for (const auto& [key, layout] : layouts) {
        const std::string why = document.contains(key) ? readLayout(document[key], *layout) : "missing";
        if (!why.empty())
            return std::string(key) + ": " + why;
    }
    // No key is added to this reason on return, so the text for a missing entry names it itself.
    const std::string why = document.contains("statistics") ? Statistics::read(document["statistics"], read.statistics)
                                                            : "statistics: missing";
    if (!why.empty())
        return why;
    // A frame made only for this test and dropped afterwards. It comes last because resume needs
    // both states and both layouts, each already sound by itself.
    FrameRules check;
    std::string impossible;
    if (!check.resume(read.rules, read.balls, read.rulesBeforeFoul, read.ballsBeforeFoul, impossible))
        return "impossible rules state: " + impossible;
    match = read;
    return "";
}

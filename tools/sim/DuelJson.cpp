/*
 * Carries a duel's figures between a played Duel, the Run record and JSON, and joins runs into
 * one. Writing goes from Duel through runOf to a Run and from there to JSON; reading checks the
 * JSON and fills a Run, which merge can add to others. The two tables of names and member pointers
 * drive both the reading and the overflow check, while sideJson spells out its keys itself, so a
 * count added or renamed has to change in both places. Problems come back as text, empty for
 * success, and a Run filled before a problem was found is only partly valid.
 */
#include "DuelJson.h"

#include <algorithm>
#include <limits>

namespace {
// The whole-number figures of a side, by their names in the JSON.
const std::pair<const char*, int Duel::Side::*> COUNTS[] = {
    {"frames_won", &Duel::Side::framesWon},         {"pots_attempted", &Duel::Side::potsAttempted},
    {"pots_made", &Duel::Side::potsMade},           {"safeties", &Duel::Side::safeties},
    {"shots", &Duel::Side::shots},                  {"breaks", &Duel::Side::breaks},
    {"break_points", &Duel::Side::breakPoints}};
// The figures a side shows of its statistics, by their names in the JSON.
const std::pair<const char*, int Statistics::Figures::*> FROM_STATISTICS[] = {
    {"points", &Statistics::Figures::points},
    {"highest_break", &Statistics::Figures::highestBreak},
    {"centuries", &Statistics::Figures::centuries},
    {"fouls", &Statistics::Figures::fouls}};

// The ordered JSON type keeps the keys in the order written here. The two means are worked out
// from other figures, so reading passes over them, and the figures taken from the statistics
// appear again inside "statistics", where read compares the two.
nlohmann::ordered_json sideJson(const Duel::Side& side, const Statistics::Figures& statistics) {
    return {{"player", side.player},
            {"frames_won", side.framesWon},
            {"points", statistics.points},
            {"mean_break", side.meanBreak()},
            {"highest_break", statistics.highestBreak},
            {"centuries", statistics.centuries},
            {"pots_attempted", side.potsAttempted},
            {"pots_made", side.potsMade},
            {"safeties", side.safeties},
            {"fouls", statistics.fouls},
            {"shots", side.shots},
            {"breaks", side.breaks},
            {"break_points", side.breakPoints},
            {"think_mean_s", side.thinkMean()},
            {"think_max_s", side.thinkMax},
            {"think_total_s", side.thinkTotal},
            {"statistics", statistics.toJson()}};
}

// The type is tested first because get throws on a string or a list. The upper bound makes a later
// get<int>() exact: 2147483647 passes and 2147483648 does not. A number with a fraction part, even
// 3.0, is no count.
bool isCount(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<long long>() >= 0 &&
           value.get<long long>() <= std::numeric_limits<int>::max();
}

std::string readSide(const nlohmann::json& json, Duel::Side& side) {
    if (!json.is_object())
        return "a side is not an object";
    // The order of the tests matters here and below: on a const document, operator[] may only be
    // used with a key that is present, so contains has to come first.
    if (!json.contains("player") || !json["player"].is_string() || !Duel::isPlayerName(json["player"].get<std::string>()))
        return "a side has no player";
    side.player = json["player"].get<std::string>();
    for (const auto& [name, field] : COUNTS) {
        if (!json.contains(name) || !isCount(json[name]))
            return std::string("a side's ") + name + " is not a count";
        side.*field = json[name].get<int>();
    }
    // These are checked but not stored, since a Side has no place for them; read compares them
    // with the side's statistics afterwards.
    for (const auto& [name, field] : FROM_STATISTICS)
        if (!json.contains(name) || !isCount(json[name]))
            return std::string("a side's ") + name + " is not a count";
    // Written as "not at least 0" rather than "below 0", so that a value that is not a number
    // would be refused too.
    for (const char* name : {"think_max_s", "think_total_s"})
        if (!json.contains(name) || !json[name].is_number() || !(json[name].get<double>() >= 0))
            return std::string("a side's ") + name + " is not a time";
    side.thinkMax = json["think_max_s"].get<double>();
    side.thinkTotal = json["think_total_s"].get<double>();
    return "";
}

// Empty when each count of the table in a and in b adds up to what a count holds, else why not.
template <typename Figures, std::size_t N>
std::string sumsFit(const std::pair<const char*, int Figures::*> (&counts)[N], const Figures& a,
                    const Figures& b) {
    // Compares with the room left, because the sum itself could overflow. With a at 2147483000 and
    // b at 1000 the room is 2147482647, so the pair is refused. It relies on b not being negative,
    // which isCount ensures for runs that were read.
    for (const auto& [name, field] : counts)
        if (a.*field > std::numeric_limits<int>::max() - b.*field)
            return std::string("the runs' ") + name + " add up to more than a count holds";
    return "";
}

// Appends to scores without clearing it, so the caller has to pass a Run that holds no frame
// scores yet.
std::string readFrameScores(const nlohmann::json& json, std::vector<std::array<int, 2>>& scores) {
    if (!json.is_array())
        return "frame_scores is not a list";
    for (const nlohmann::json& score : json) {
        if (!score.is_array() || score.size() != 2 || !isCount(score[0]) || !isCount(score[1]))
            return "a frame score is not two points";
        scores.push_back({score[0].get<int>(), score[1].get<int>()});
    }
    return "";
}
} // namespace

DuelJson::Run DuelJson::runOf(const Duel& duel) {
    Run run;
    run.seed = duel.getSeed();
    run.firstFrame = duel.getFirstFrame();
    run.sides = duel.getSides();
    run.statistics = duel.getStatistics().match();
    run.frameScores = duel.getFrameScores();
    return run;
}

// Index 0 and 1 of the sides are the same players as the first and second number of each frame
// score, so the order must be kept.
nlohmann::ordered_json DuelJson::of(const Run& run) {
    nlohmann::ordered_json sides = nlohmann::ordered_json::array();
    for (std::size_t side = 0; side < run.sides.size(); ++side)
        sides.push_back(sideJson(run.sides[side], run.statistics[side]));
    return {{"seed", run.seed},
            {"first_frame", run.firstFrame},
            {"frames", run.frameScores.size()},
            {"sides", sides},
            {"frame_scores", run.frameScores}};
}

// Goes through a Run so that a duel just played and a merged one come out in the same layout.
nlohmann::ordered_json DuelJson::of(const Duel& duel) {
    return of(runOf(duel));
}

std::string DuelJson::read(const nlohmann::json& document, Run& run) {
    if (!document.is_object())
        return "not a duel's figures";
    // A seed uses the full 64 bits, so it is not held to isCount, which would refuse seeds above
    // the largest int.
    if (!document.contains("seed") || !document["seed"].is_number_unsigned())
        return "no seed";
    if (!document.contains("first_frame") || !isCount(document["first_frame"]))
        return "no first_frame";
    if (!document.contains("sides") || !document["sides"].is_array() || document["sides"].size() != 2)
        return "not two sides";
    if (!document.contains("frame_scores"))
        return "no frame_scores";
    run.seed = document["seed"].get<std::uint64_t>();
    run.firstFrame = document["first_frame"].get<int>();
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string problem = readSide(document["sides"][i], run.sides[i]);
        if (!problem.empty())
            return problem;
        const nlohmann::json& side = document["sides"][i];
        const std::string statistics =
            side.contains("statistics") ? Statistics::Figures::read(side["statistics"], run.statistics[i]) : "missing";
        if (!statistics.empty())
            return "a side's statistics: " + statistics;
        // A Run keeps only the statistics' copy of these figures, so a differing one would be lost
        // unnoticed: 310 points beside statistics of 301 are refused. readSide has already shown
        // that each name is there and is a count.
        for (const auto& [name, field] : FROM_STATISTICS)
            if (side[name].get<int>() != run.statistics[i].*field)
                return std::string("a side's ") + name + " is not its statistics' " + name;
    }
    const std::string problem = readFrameScores(document["frame_scores"], run.frameScores);
    if (!problem.empty())
        return problem;
    // Checked last because it needs the scores read above. A list cut short or lengthened by hand
    // no longer matches its number of frames.
    if (!document.contains("frames") || !isCount(document["frames"]) ||
        document["frames"].get<std::size_t>() != run.frameScores.size())
        return "frames is not the number of frame_scores";
    return "";
}

std::string DuelJson::merge(std::vector<Run> runs, Run& merged) {
    if (runs.empty())
        return "no runs to add up";
    // Once the runs are in order of their first frame, each needs comparing only with the sum so
    // far. runs is a copy, so the caller's order stays as it was.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.firstFrame < b.firstFrame; });
    // The earliest run is the start of the sum, and its first frame, seed and players become those
    // of the whole.
    merged = runs.front();
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const Run& run = runs[i];
        if (run.seed != merged.seed)
            return "the runs are of different seeds";
        if (run.sides[0].player != merged.sides[0].player || run.sides[1].player != merged.sides[1].player)
            return "the runs are of different players";
        // The frame that has to come next, worked out in long long so that it cannot overflow an
        // int. After frames 0 to 99 it is 100: a run from 90 gives "frame 90 is in two runs", and
        // one from 120 gives "frames 100 to 119 are in no run".
        const long long next = static_cast<long long>(merged.firstFrame) + static_cast<long long>(merged.frameScores.size());
        if (run.firstFrame != next)
            return (run.firstFrame < next ? "frame " + std::to_string(run.firstFrame) + " is in two runs"
                                          : "frames " + std::to_string(next) + " to " + std::to_string(run.firstFrame - 1) +
                                                " are in no run");
        for (std::size_t s = 0; s < 2; ++s) {
            // Both tables are checked before the side is added, so no count overflows. If the
            // second side fails, the first has been added already, so merged must not be used
            // after a problem.
            std::string tooMany = sumsFit(COUNTS, merged.sides[s], run.sides[s]);
            if (tooMany.empty())
                tooMany = sumsFit(FROM_STATISTICS, merged.statistics[s], run.statistics[s]);
            if (!tooMany.empty())
                return tooMany;
            merged.sides[s].add(run.sides[s]);
            merged.statistics[s].add(run.statistics[s]);
        }
        // The sort makes appending enough to keep the scores in frame order, and the next turn's
        // expected frame is worked out from their number.
        merged.frameScores.insert(merged.frameScores.end(), run.frameScores.begin(), run.frameScores.end());
    }
    return "";
}

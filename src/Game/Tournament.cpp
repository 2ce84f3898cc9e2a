/*
 * Runs a knockout of one person and seven computer players over three rounds. The draw and the
 * frames of decided ties are stored; who meets whom in a later round is worked out by tie from the
 * earlier winners, and roundNow, personsTie and champion are likewise derived from the results.
 * drawn shuffles the entrants and calls playOn, which decides the ties that do not wait for the
 * person. personsTieDecided enters the person's result and plays on again. toJson and read carry
 * all this through JSON, together with a match under way.
 */
#include "Game/Tournament.h"

#include <algorithm>
#include <random>

#include "Common/RandomBits.h"
#include "Game/Options.h"

namespace {
using nlohmann::json;

// One entry per round. read takes the last as its upper limit on frames in every round, so the
// longest match must stay last.
const std::array<int, Tournament::ROUNDS> BEST_OF = {{1, 3, 5}};
const char* const ROUND_NAMES[Tournament::ROUNDS] = {"QUARTER-FINAL", "SEMI-FINAL", "FINAL"};

// The seed of one tie's frames: the tournament's seed and the tie's place, mixed, so that
// neighbouring ties draw unrelated numbers.
std::uint64_t mixed(std::uint64_t value) {
    return RandomBits::mix(value, 0);
}

// More than half the frames: 1, 2 and 3 for a best of 1, 3 and 5.
int framesToWin(int round) {
    return Tournament::bestOf(round) / 2 + 1;
}

// Whether the frames are those of a decided tie of the round: one side at the frames to win, the
// other short of them.
bool decides(const Tournament::Frames& frames, int round) {
    // Play stops once a side has enough. In a best of 5 that is 3, so 3-2 passes while 4-1, 3-3
    // and 2-1 fail.
    const int need = framesToWin(round);
    return std::max(frames[0], frames[1]) == need && std::min(frames[0], frames[1]) >= 0 &&
           std::min(frames[0], frames[1]) < need;
}
} // namespace

int Tournament::bestOf(int round) {
    // A round out of range takes the nearest one, so the ROUNDS that roundNow gives after the
    // final is treated as the final.
    return BEST_OF[static_cast<std::size_t>(std::clamp(round, 0, ROUNDS - 1))];
}

const char* Tournament::nameOf(int round) {
    return ROUND_NAMES[std::clamp(round, 0, ROUNDS - 1)];
}

const std::array<Tournament::Entrant, Tournament::ENTRANTS - 1>& Tournament::computerEntrants() {
    // Each name must pass Options::isName and each level lie within the Options limits, or
    // readEntrants would refuse the tournament when it is read back.
    static const std::array<Entrant, ENTRANTS - 1> COMPUTERS = {{{"ALBA KERR", 5},
                                                                 {"RUAIRI DOYLE", 4},
                                                                 {"MEI LIN HO", 4},
                                                                 {"OWEN PRYCE", 3},
                                                                 {"TOVE LUND", 3},
                                                                 {"SANJAY RAO", 2},
                                                                 {"NELL BRIGGS", 1}}};
    return COMPUTERS;
}

int Tournament::Tie::winner() const {
    if (!result)
        return -1;
    // Stored frames are never level, since they come from decide or have passed decides, so one
    // comparison settles the winner.
    return (*result)[0] > (*result)[1] ? first : second;
}

Tournament Tournament::drawn(const std::string& personName, std::uint64_t seed, const FrameChance& chance) {
    Tournament made;
    made.seed = seed;
    // An entrant's number, as used in draw and in ties, is its place in this vector. The person
    // goes in first, then the computer players.
    made.entrants.push_back({personName, PERSON_LEVEL});
    for (const Entrant& computer : computerEntrants())
        made.entrants.push_back(computer);
    for (int i = 0; i < ENTRANTS; ++i)
        made.draw[static_cast<std::size_t>(i)] = i;
    // Fisher-Yates, by hand: std::shuffle's order is the library's own.
    std::mt19937_64 numbers(seed);
    // Each place, from the last down, swaps with one at or before it: i starts at 7, and the
    // remainder by 8 picks 0 to 7.
    for (std::size_t i = ENTRANTS - 1; i > 0; --i)
        std::swap(made.draw[i], made.draw[static_cast<std::size_t>(numbers() % (i + 1))]);
    // Every slot must exist before playOn runs, because tie and playOn index results directly.
    for (int round = 0; round < ROUNDS; ++round)
        made.results[static_cast<std::size_t>(round)].assign(static_cast<std::size_t>(tiesIn(round)), std::nullopt);
    made.playOn(chance);
    return made;
}

Tournament::Tie Tournament::tie(int round, int index) const {
    Tie t;
    if (round < 0 || round >= ROUNDS || index < 0 || index >= tiesIn(round))
        return t;
    // The draw is taken in pairs, so tie 3 of the first round has draw[6] and draw[7]. Later,
    // winners of neighbouring ties meet: semi-final 1 takes quarter-finals 2 and 3. An undecided
    // one gives -1 as its winner, which leaves that side open.
    if (round == 0) {
        t.first = draw[static_cast<std::size_t>(2 * index)];
        t.second = draw[static_cast<std::size_t>(2 * index + 1)];
    } else {
        t.first = tie(round - 1, 2 * index).winner();
        t.second = tie(round - 1, 2 * index + 1).winner();
    }
    t.result = results[static_cast<std::size_t>(round)][static_cast<std::size_t>(index)];
    return t;
}

// The earliest round with a gap, even when later rounds already hold results: the other semi-final
// may be decided while the person's quarter-final is open. ROUNDS means every tie is decided.
int Tournament::roundNow() const {
    for (int round = 0; round < ROUNDS; ++round)
        for (const std::optional<Frames>& result : results[static_cast<std::size_t>(round)])
            if (!result)
                return round;
    return ROUNDS;
}

int Tournament::champion() const {
    return tie(ROUNDS - 1, 0).winner();
}

// Searching one round is enough: after playOn, each gap left is the person's tie or waits on it,
// so the earliest gap is the person's. Once the person is beaten, playOn leaves no gaps and this
// gives -1.
int Tournament::personsTie() const {
    const int round = roundNow();
    if (round == ROUNDS)
        return -1;
    for (int index = 0; index < tiesIn(round); ++index) {
        const Tie t = tie(round, index);
        if (t.hasPerson() && !t.result)
            return index;
    }
    return -1;
}

int Tournament::personsOpponent() const {
    const int index = personsTie();
    if (index < 0)
        return -1;
    const Tie t = tie(roundNow(), index);
    return t.first == PERSON ? t.second : t.first;
}

bool Tournament::personsTieDecided(int personFrames, int opponentFrames, const FrameChance& chance) {
    const int index = personsTie();
    if (index < 0)
        return false;
    const int round = roundNow();
    const Tie t = tie(round, index);
    // Frames are stored in the order of the tie, not the person's first: a person in second place
    // who wins 2-1 is stored as 1, 2.
    const Frames frames = t.first == PERSON ? Frames{{personFrames, opponentFrames}} : Frames{{opponentFrames, personFrames}};
    if (!decides(frames, round))
        return false;
    results[static_cast<std::size_t>(round)][static_cast<std::size_t>(index)] = frames;
    // The kept match belonged to the tie just decided. The result has to be in place before
    // playOn, which needs the winner to fill the next round.
    kept.reset();
    playOn(chance);
    return true;
}

Tournament::Frames Tournament::decide(double firstsChance, int bestOf, std::uint64_t seed, int round, int index) {
    // The numbers depend only on the seed and the tie's place, so the order in which ties are
    // played does not alter a result. index stays below ENTRANTS, so no two ties share a value:
    // the final has 2 * 8 + 0 = 16.
    std::mt19937_64 numbers(mixed(seed ^ mixed(static_cast<std::uint64_t>(round * ENTRANTS + index))));
    const int need = bestOf / 2 + 1;
    Frames frames{{0, 0}};
    // One number is drawn per frame, and play ends when a side reaches need, so the score is
    // always one that decides accepts.
    while (frames[0] < need && frames[1] < need)
        ++frames[RandomBits::uniform(numbers) < firstsChance ? 0 : 1];
    return frames;
}

void Tournament::playOn(const FrameChance& chance) {
    // Rounds go in ascending order so that winners found in one are seen by tie in the next,
    // within the same pass.
    for (int round = 0; round < ROUNDS; ++round) {
        for (int index = 0; index < tiesIn(round); ++index) {
            const Tie t = tie(round, index);
            // Decided ties are left alone, so a repeated call replays nothing.
            if (t.result || !t.isSet() || t.hasPerson())
                continue;
            // This is the first player's chance of winning a single frame, so the levels must be
            // passed in the tie's order.
            const double firstsChance = chance(entrants[static_cast<std::size_t>(t.first)].level,
                                               entrants[static_cast<std::size_t>(t.second)].level);
            results[static_cast<std::size_t>(round)][static_cast<std::size_t>(index)] =
                decide(firstsChance, bestOf(round), seed, round, index);
        }
    }
}

json Tournament::toJson() const {
    json people = json::array();
    for (const Entrant& entrant : entrants)
        people.push_back({{"name", entrant.name}, {"level", entrant.level}});
    json rounds = json::array();
    for (const auto& round : results) {
        json ties = json::array();
        // An undecided tie is written as null, not left out, so each result keeps its index.
        for (const std::optional<Frames>& result : round)
            ties.push_back(result ? json(*result) : json(nullptr));
        rounds.push_back(ties);
    }
    return {{"seed", seed},
            {"entrants", people},
            {"draw", draw},
            {"results", rounds},
            {"match", kept ? kept->toJson() : json(nullptr)}};
}

namespace {
// Appends as it goes, so a failure leaves entrants partly filled; read then throws its whole copy
// away.
std::string readEntrants(const json& document, std::vector<Tournament::Entrant>& entrants) {
    if (!document.contains("entrants") || !document["entrants"].is_array() ||
        document["entrants"].size() != Tournament::ENTRANTS)
        return "entrants: not 8 entrants";
    for (std::size_t i = 0; i < Tournament::ENTRANTS; ++i) {
        const json& entrant = document["entrants"][i];
        const bool person = i == Tournament::PERSON;
        if (!entrant.is_object() || !entrant.contains("name") || !entrant["name"].is_string() ||
            !Options::isName(entrant["name"].get<std::string>()))
            return "entrants: " + std::to_string(i) + ": name: not 1 to 16 plain characters";
        if (!entrant.contains("level") || !entrant["level"].is_number_integer())
            return "entrants: " + std::to_string(i) + ": level: not a whole number";
        const long level = entrant["level"].get<long>();
        if (person ? level != Tournament::PERSON_LEVEL : level < Options::LOWEST_LEVEL || level > Options::HIGHEST_LEVEL)
            return "entrants: " + std::to_string(i) + (person ? ": level: not 0 (the person)" : ": level: not 1 to 5");
        entrants.push_back({entrant["name"].get<std::string>(), static_cast<int>(level)});
    }
    return "";
}

std::string readDraw(const json& document, std::array<int, Tournament::ENTRANTS>& draw) {
    if (!document.contains("draw") || !document["draw"].is_array() || document["draw"].size() != Tournament::ENTRANTS)
        return "draw: not 8 entrants' numbers";
    std::array<bool, Tournament::ENTRANTS> seen{};
    for (std::size_t i = 0; i < Tournament::ENTRANTS; ++i) {
        const json& number = document["draw"][i];
        // The range is tested before the number indexes seen. Eight numbers in range with no
        // repeat must be all of 0 to 7.
        if (!number.is_number_integer() || number.get<long>() < 0 || number.get<long>() >= Tournament::ENTRANTS ||
            seen[number.get<std::size_t>()])
            return "draw: not each of the entrants 0 to 7 once";
        draw[i] = number.get<int>();
        seen[number.get<std::size_t>()] = true;
    }
    return "";
}
} // namespace

std::string Tournament::read(const json& document, const FrameChance& chance, Tournament& tournament) {
    if (!document.is_object())
        return "not a JSON object";
    // Built aside and copied out on the last step, so a refused document leaves the caller's
    // tournament as it was.
    Tournament made;
    if (!document.contains("seed") || !document["seed"].is_number_unsigned())
        return "seed: not a whole number from 0";
    made.seed = document["seed"].get<std::uint64_t>();
    std::string why = readEntrants(document, made.entrants);
    if (why.empty())
        why = readDraw(document, made.draw);
    if (!why.empty())
        return why;
    if (!document.contains("results") || !document["results"].is_array() || document["results"].size() != ROUNDS)
        return "results: not 3 rounds";
    for (int round = 0; round < ROUNDS; ++round) {
        const json& ties = document["results"][static_cast<std::size_t>(round)];
        const std::string where = "results: " + std::string(nameOf(round)) + ": ";
        if (!ties.is_array() || ties.size() != static_cast<std::size_t>(tiesIn(round)))
            return where + "not " + std::to_string(tiesIn(round)) + " ties";
        auto& read = made.results[static_cast<std::size_t>(round)];
        read.assign(static_cast<std::size_t>(tiesIn(round)), std::nullopt);
        for (int index = 0; index < tiesIn(round); ++index) {
            const json& result = ties[static_cast<std::size_t>(index)];
            if (result.is_null())
                continue;
            // A malformed or oversized entry leaves these at -1, which decides refuses, so one
            // message serves both faults.
            Frames frames{{-1, -1}};
            if (result.is_array() && result.size() == 2 && result[0].is_number_integer() && result[1].is_number_integer() &&
                result[0].get<long>() >= 0 && result[1].get<long>() >= 0 && result[0].get<long>() <= BEST_OF.back() &&
                result[1].get<long>() <= BEST_OF.back())
                frames = {{result[0].get<int>(), result[1].get<int>()}};
            if (!decides(frames, round))
                return where + std::to_string(index) + ": not null or the frames that decide a best of " +
                       std::to_string(bestOf(round));
            // tie sees the results read so far, so a semi-final result is refused when one of its
            // quarter-finals is null. This needs the rounds read in order, straight into made.
            if (!made.tie(round, index).isSet())
                return where + std::to_string(index) + ": decided before its players are known";
            read[static_cast<std::size_t>(index)] = frames;
        }
    }
    // Has to run before the match is checked: it fills null ties between computer players, and
    // roundNow and personsOpponent depend on those.
    made.playOn(chance);
    if (!document.contains("match"))
        return "match: missing";
    if (!document["match"].is_null()) {
        SavedMatch match;
        why = SavedMatch::read(document["match"], match);
        if (!why.empty())
            return "match: " + why;
        const int opponent = made.personsOpponent();
        // The saved match must fit the person's current tie in opponent's level and in length, or
        // its outcome would be entered for a tie it was not played for.
        if (opponent < 0 || !match.againstComputer ||
            match.level != made.entrants[static_cast<std::size_t>(opponent)].level ||
            match.bestOf != bestOf(made.roundNow()))
            return "match: not the person's tie now";
        made.kept = match;
    }
    tournament = made;
    return "";
}

/*
 * Runs the duel command: reads the arguments, plays the frames and prints both sides' figures as
 * JSON. The arguments are checked before the Duel is built, so bad input ends with one message and
 * a code before any play. Results and the help text go to out, while error messages go to err,
 * which is also the stream handed to play; out can therefore be piped into a JSON reader.
 */
#include "DuelCommand.h"

#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "Opponent/Duel.h"
#include "Opponent/Opponent.h"

namespace {
const int BAD_INPUT = 2;
// More frames than anyone waits for: at some seconds a frame, a day and more.
const long MOST_FRAMES = 100000;

const char* const USAGE = "usage: brellix-sim duel --frames N --seed S A B\n"
                          "Plays N seeded frames between players A and B, each a level 1 to 5 of the computer or\n"
                          "'ghost', the sides breaking off in turn, and writes their figures as JSON.\n";

// Prints and also returns the code, so a caller can report and leave in one statement.
int fail(std::ostream& err, const std::string& message) {
    err << "brellix-sim duel: " << message << '\n';
    return BAD_INPUT;
}

// A leading sign is refused because strtoull accepts one: "-1" would come back as the largest
// value of the type. The value may have been overwritten even when the result is false.
bool parseWhole(const std::string& text, unsigned long long& value) {
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    char* end = nullptr;
    // strtoull signals overflow through errno and does not clear it on success, so an older error
    // would be taken for this call's.
    errno = 0;
    value = std::strtoull(text.c_str(), &end, 10);
    // end must have reached the terminator: "12x" stops at the x and is refused.
    return errno == 0 && end != nullptr && *end == '\0';
}

// ordered_json keeps the keys in the order written here, where plain json would sort them by name.
nlohmann::ordered_json sideJson(const Duel::Side& side) {
    return {{"player", side.player},
            {"frames_won", side.framesWon},
            {"points", side.points},
            {"mean_break", side.meanBreak()},
            {"highest_break", side.highestBreak},
            {"centuries", side.centuries},
            {"pots_attempted", side.potsAttempted},
            {"pots_made", side.potsMade},
            {"safeties", side.safeties},
            {"fouls", side.fouls},
            {"think_mean_s", side.thinkMean()},
            {"think_max_s", side.thinkMax}};
}
} // namespace

int runDuel(int argc, char** argv, std::ostream& out, std::ostream& err) {
    unsigned long long frames = 0;
    unsigned long long seed = 0;
    // Flags are needed because 0 is a valid seed and cannot stand for a missing one.
    bool haveFrames = false;
    bool haveSeed = false;
    std::string players[2];
    int named = 0;
    // Starts at 0, so argv must begin after the program and command names.
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            out << USAGE;
            return 0;
        }
        if (argument == "--frames" || argument == "--seed") {
            if (i + 1 >= argc)
                return fail(err, argument + " needs a number");
            // Takes the next argument whatever it looks like and steps past it, so the number is
            // not read as a player. If an option is repeated, the last value counts.
            const std::string value = argv[++i];
            unsigned long long& target = argument == "--frames" ? frames : seed;
            if (!parseWhole(value, target))
                return fail(err, argument + " takes a whole number, not '" + value + "'");
            (argument == "--frames" ? haveFrames : haveSeed) = true;
        } else if (named < 2) {
            if (!Duel::isPlayerName(argument))
                return fail(err, "unknown player '" + argument + "': a level 1 to 5, or ghost");
            players[named++] = argument;
        } else {
            return fail(err, "too many arguments");
        }
    }
    if (!haveFrames || !haveSeed || named < 2)
        return fail(err, "needs --frames N --seed S and two players");
    // The upper limit also keeps the cast to int below from losing anything.
    if (frames < 1 || frames > static_cast<unsigned long long>(MOST_FRAMES))
        return fail(err, "--frames must lie between 1 and " + std::to_string(MOST_FRAMES));
    Duel duel(players[0], players[1], seed, Opponent::DEFAULT_THREADS);
    duel.play(static_cast<int>(frames), &err);
    nlohmann::ordered_json sides = nlohmann::ordered_json::array();
    for (const Duel::Side& side : duel.getSides())
        sides.push_back(sideJson(side));
    out << nlohmann::ordered_json{{"sides", sides}}.dump() << '\n';
    return 0;
}

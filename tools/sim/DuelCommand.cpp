/*
 * Reads a duel's command line into an Arguments record, plays the duel and writes its figures as
 * one line of JSON. Control runs one way in runDuel: a request for help is answered first, parse
 * fills and checks the record, the log is opened, and only then are frames played, so a bad
 * argument or an unwritable log shows before time is spent on play. parse hands its problem back
 * as text, and fail turns such a text into the line on err and the exit code.
 */
#include "DuelCommand.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "DuelJson.h"
#include "Opponent/Duel.h"
#include "Opponent/Opponent.h"
#include "Quoted.h"

namespace {
const int BAD_INPUT = 2;
// More frames than anyone waits for: at some seconds a frame, a day and more.
const long MOST_FRAMES = 100000;

const char* const USAGE =
    "usage: brellix-sim duel --frames N --seed S [--first-frame K] [--log FILE] A B\n"
    "Plays N seeded frames between players A and B, each a level 1 to 5 of the computer (a\n"
    "level and p, such as 5p: that level choosing by points, the yardstick of its choosing;\n"
    "a level and a, such as 5a: that level looking two shots ahead, for its position)\n"
    "or 'ghost', the sides breaking off in turn, and writes their figures as JSON. With\n"
    "--first-frame K it plays frames K to K+N-1 of the same duel (0 is the first), exactly as\n"
    "one long run plays them, for 'brellix-sim duel-merge' to add up; --log FILE writes a line\n"
    "of JSON for every shot to FILE.\n";

struct Arguments {
    unsigned long long frames = 0;
    unsigned long long seed = 0;
    unsigned long long firstFrame = 0;
    // These two tell an option left out from one given as 0: seed 0 is a valid seed, so the value
    // alone cannot show it.
    bool haveFrames = false;
    bool haveSeed = false;
    std::string logFile;
    std::string players[2];
    // Counts the names taken so far and is also the index of the next free place in players.
    int named = 0;
};

int fail(std::ostream& err, const std::string& message) {
    err << "brellix-sim duel: " << message << '\n';
    return BAD_INPUT;
}

// Digits only: strtoull alone would take a leading space or minus, and turn " -1" into a huge seed.
bool parseWhole(const std::string& text, unsigned long long& value) {
    // The check for empty text is needed on its own, because find_first_not_of finds nothing wrong
    // in an empty string.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    char* end = nullptr;
    // strtoull sets errno when a number overflows but does not clear it on success, so an old
    // error would refuse a good number. 18446744073709551616, one more than 64 bits hold, is
    // refused this way.
    errno = 0;
    value = std::strtoull(text.c_str(), &end, 10);
    return errno == 0 && end != nullptr && *end == '\0';
}

// Reads the arguments; returns an empty string, or the problem.
std::string parse(int argc, char** argv, Arguments& arguments) {
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--frames" || argument == "--seed" || argument == "--first-frame" || argument == "--log") {
            if (i + 1 >= argc)
                return argument + (argument == "--log" ? " needs a file name" : " needs a number");
            // Takes the next argument as the value whatever it looks like, and moves i on so that
            // the loop does not read it again as a player.
            const std::string value = argv[++i];
            if (argument == "--log") {
                arguments.logFile = value;
                continue;
            }
            // Only the three numeric options get here, --log having left the loop's turn above, so
            // the last case must be --first-frame. An option given twice keeps its later value.
            unsigned long long& target = argument == "--frames" ? arguments.frames
                                         : argument == "--seed" ? arguments.seed
                                                                : arguments.firstFrame;
            if (!parseWhole(value, target))
                return argument + " takes a whole number, not " + quotedOnOneLine(value);
            arguments.haveFrames |= argument == "--frames";
            arguments.haveSeed |= argument == "--seed";
        } else if (arguments.named < 2) {
            // A mistyped option lands here too, and is reported as an unknown player while fewer
            // than two names are taken.
            if (!Duel::isPlayerName(argument))
                return "unknown player " + quotedOnOneLine(argument) +
                       ": a level 1 to 5, a level and p or a, or ghost";
            arguments.players[arguments.named++] = argument;
        } else {
            return "too many arguments";
        }
    }
    if (!arguments.haveFrames || !arguments.haveSeed || arguments.named < 2)
        return "needs --frames N --seed S and two players";
    // The limits on both numbers also make runDuel's casts to int exact: even 100000 + 100000
    // stays far below what an int holds.
    if (arguments.frames < 1 || arguments.frames > static_cast<unsigned long long>(MOST_FRAMES))
        return "--frames must lie between 1 and " + std::to_string(MOST_FRAMES);
    if (arguments.firstFrame > static_cast<unsigned long long>(MOST_FRAMES))
        return "--first-frame must lie between 0 and " + std::to_string(MOST_FRAMES);
    return "";
}
} // namespace

int runDuel(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // Looks through all the arguments before parse does, so help wins even over a bad argument in
    // front of it.
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            out << USAGE;
            return 0;
        }
    }
    Arguments arguments;
    const std::string problem = parse(argc, argv, arguments);
    if (!problem.empty())
        return fail(err, problem);
    // Declared before the duel, which is handed its address: locals are destroyed in reverse
    // order, so the stream outlives the duel.
    std::ofstream log;
    if (!arguments.logFile.empty()) {
        log.open(arguments.logFile, std::ios::binary | std::ios::trunc);
        if (!log)
            return fail(err, "cannot write the log " + quotedOnOneLine(arguments.logFile));
    }
    Duel duel(arguments.players[0], arguments.players[1], arguments.seed, Opponent::DEFAULT_THREADS);
    duel.logShotsTo(log.is_open() ? &log : nullptr);
    duel.play(static_cast<int>(arguments.frames), &err, static_cast<int>(arguments.firstFrame));
    // Closing writes out what is still buffered, so a full disk may show only here. The figures
    // are then not written to out at all.
    if (log.is_open()) {
        log.close();
        if (!log)
            return fail(err, "cannot write the log " + quotedOnOneLine(arguments.logFile));
    }
    out << DuelJson::of(duel).dump() << '\n';
    // The flush brings a failed write to light before the exit code is chosen. It is 1, not
    // BAD_INPUT, as the arguments were good.
    if (!out.flush()) {
        err << "brellix-sim duel: cannot write the result\n";
        return 1;
    }
    return 0;
}

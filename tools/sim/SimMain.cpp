// brellix-sim: plays one shot of BRELLIX without a window. Reads a layout and a shot as JSON from
// a file named on the command line, or from standard input, and writes what happened as JSON.
// Bad input: one line on standard error naming the problem, exit code 2, nothing on standard output.
// A result that cannot be written (a full disc, a closed output): one line, exit code 1.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>

#include "Common/FileReason.h"
#include "DuelCommand.h"
#include "DuelMerge.h"
#include "FrameWinFitCommand.h"
#include "Game/ShotFile.h"
#include "Game/Simulator.h"
#include "Opponent/EscapeFinder.h"
#include "Quoted.h"

namespace {
const int NOT_WRITTEN = 1;
const int BAD_INPUT = 2;

const char* const USAGE =
    "usage: brellix-sim [FILE]\n"
    "       brellix-sim duel --frames N --seed S [--first-frame K] [--log FILE] A B\n"
    "       brellix-sim duel-merge FILE...\n"
    "       brellix-sim frame-win-fit LOG...\n"
    "Plays one shot with BRELLIX's physics: reads the layout and the shot as JSON from FILE\n"
    "(or standard input) and writes the balls' end positions, the shot's events and its\n"
    "duration as JSON on standard output; given a \"rules\" state of a frame for two, also\n"
    "the shot's \"judgement\" by the rules of snooker. See man brellix-sim.\n";

int fail(const std::string& message) {
    std::cerr << "brellix-sim: " << message << '\n';
    return BAD_INPUT;
}

// Standard output took everything written to it.
bool flushed() {
    std::cout.flush();
    return static_cast<bool>(std::cout);
}

// The text of the file named, of standard input without a name; or why it cannot be had. A pipe
// or a device is read like a file, as far as the size limit; a folder is named as one.
std::string readInput(const char* name, std::string& text) {
    if (name == nullptr) {
        const std::string error = ShotFile::readAll(STDIN_FILENO, text);
        return error.empty() ? "" : "cannot read standard input: " + error;
    }
    const std::string path = name;
    if (path.empty())
        return "cannot read '': an empty name names no file";
    const int descriptor = ::open(name, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return "cannot read " + quotedOnOneLine(path) + ": " + FileReason::ofError(errno);
    struct stat status;
    const bool folder = ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
    const std::string error = folder ? "a folder, not a file" : ShotFile::readAll(descriptor, text);
    ::close(descriptor);
    return error.empty() ? "" : "cannot read " + quotedOnOneLine(path) + ": " + error;
}
} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "duel")
        return runDuel(argc - 2, argv + 2, std::cout, std::cerr);
    if (argc >= 2 && std::string(argv[1]) == "duel-merge")
        return runDuelMerge(argc - 2, argv + 2, std::cout, std::cerr);
    if (argc >= 2 && std::string(argv[1]) == "frame-win-fit")
        return runFrameWinFit(argc - 2, argv + 2, std::cout, std::cerr);
    if (argc > 2)
        return fail("too many arguments (brellix-sim --help gives the usage)");
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << USAGE;
        return flushed() ? 0 : NOT_WRITTEN;
    }
    std::string text;
    std::string error = readInput(argc == 2 ? argv[1] : nullptr, text);
    nlohmann::json parsed;
    if (error.empty())
        error = ShotFile::parse(text, parsed);
    ShotFile::Setup setup;
    if (error.empty())
        error = ShotFile::readDocument(parsed, setup);
    if (!error.empty())
        return fail(error);
    // Read in place: a copy of a document is as deep as the document.
    const nlohmann::json& document = parsed;
    static const nlohmann::json noRules;
    const nlohmann::json& rules = document.contains("rules") ? document["rules"] : noRules;
    nlohmann::json result;
    // A snookered striker's miss is judged by the computer player's escape search, as in the game.
    EscapeFinder escapes;
    error = Simulator::playByRules(setup, rules, result, &escapes);
    if (!error.empty())
        return fail(error);
    std::cout << result.dump() << '\n';
    if (!flushed()) {
        std::cerr << "brellix-sim: cannot write the result\n";
        return NOT_WRITTEN;
    }
    return 0;
}

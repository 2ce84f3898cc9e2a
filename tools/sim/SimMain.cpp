// brellix-sim: plays one shot of BRELLIX without a window. Reads a layout and a shot as JSON from
// a file named on the command line, or from standard input, and writes what happened as JSON.
// Bad input: one line on standard error naming the problem, exit code 2, nothing on standard output.

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "DuelCommand.h"
#include "DuelMerge.h"
#include "FrameWinFitCommand.h"
#include "Game/ShotFile.h"
#include "Game/Simulator.h"

namespace {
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

bool readAll(std::istream& in, std::string& text) {
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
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
        return fail(std::string("too many arguments\n") + USAGE);
    std::string text;
    if (argc == 2) {
        const std::string argument = argv[1];
        if (argument == "--help" || argument == "-h") {
            std::cout << USAGE;
            return 0;
        }
        std::ifstream file(argument, std::ios::binary);
        if (!file)
            return fail("cannot read " + argument);
        if (!readAll(file, text))
            return fail("cannot read " + argument);
    } else if (!readAll(std::cin, text)) {
        return fail("cannot read standard input");
    }
    ShotFile::Setup setup;
    const std::string error = ShotFile::read(text, setup);
    if (!error.empty())
        return fail(error);
    // Sound JSON by now: the setup was read from it.
    const nlohmann::json document = nlohmann::json::parse(text);
    nlohmann::json result;
    const std::string rulesError =
        Simulator::playByRules(setup, document.contains("rules") ? document["rules"] : nlohmann::json(), result);
    if (!rulesError.empty())
        return fail(rulesError);
    std::cout << result.dump() << '\n';
    return 0;
}

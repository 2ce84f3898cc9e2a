/*
 * Reads each named file into a DuelJson::Run, has DuelJson::merge join them and writes the sum as
 * one line of JSON. The first problem, in a file or in joining the runs, ends the command through
 * fail, and nothing is written to out before the sum is complete, save the usage text.
 */
#include "DuelMerge.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "DuelJson.h"
#include "Quoted.h"

namespace {
const int BAD_INPUT = 2;
// A run's figures take a few kilobytes a thousand frames.
const std::streamoff LARGEST_RUN_FILE = 16 * 1024 * 1024;

const char* const USAGE = "usage: brellix-sim duel-merge FILE...\n"
                          "Adds up the figures of runs of one duel, each FILE the JSON that 'brellix-sim duel\n"
                          "--first-frame K' wrote, into the figures of the whole duel, as one run would write them.\n";

int fail(std::ostream& err, const std::string& message) {
    err << "brellix-sim duel-merge: " << message << '\n';
    return BAD_INPUT;
}

std::string readRun(const std::string& name, DuelJson::Run& run) {
    // Opened at its end, so that tellg gives the size and an oversized file is turned away before
    // it is read into memory.
    std::ifstream file(name, std::ios::binary | std::ios::ate);
    if (!file)
        return "cannot read " + quotedOnOneLine(name);
    if (file.tellg() > LARGEST_RUN_FILE)
        return quotedOnOneLine(name) + " is too large for a duel's figures";
    file.seekg(0);
    std::ostringstream text;
    text << file.rdbuf();
    // The false turns off exceptions: text that is not JSON gives a discarded document, tested
    // next.
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded())
        return quotedOnOneLine(name) + " is not JSON";
    const std::string problem = DuelJson::read(document, run);
    return problem.empty() ? problem : quotedOnOneLine(name) + ": " + problem;
}
} // namespace

int runDuelMerge(int argc, char** argv, std::ostream& out, std::ostream& err) {
    if (argc == 0)
        return fail(err, "needs the files of the runs");
    std::vector<DuelJson::Run> runs;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        // Help is noticed only when its turn comes, so a bad file named before it is reported
        // instead.
        if (argument == "--help" || argument == "-h") {
            out << USAGE;
            return 0;
        }
        // A new Run for each file, because DuelJson::read appends the frame scores to what is
        // there.
        DuelJson::Run run;
        const std::string problem = readRun(argument, run);
        if (!problem.empty())
            return fail(err, problem);
        runs.push_back(run);
    }
    DuelJson::Run merged;
    const std::string problem = DuelJson::merge(runs, merged);
    if (!problem.empty())
        return fail(err, problem);
    out << DuelJson::of(merged).dump() << '\n';
    return 0;
}

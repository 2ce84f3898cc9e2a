/*
 * Gathers the shots of finished frames from duel logs, marks each with whether its side went on to
 * win, and fits the frame-win chance to them. readLog turns the lines of a log into frames,
 * runFrameWinFit flattens these into positions, and FrameWinChance::fitted makes the figures. The
 * figures go to out and a table comparing them with the results goes to err. The winner is known
 * only from a frame's own line, so shots wait in their Frame until the whole log is read.
 */
#include "FrameWinFitCommand.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Opponent/FrameWinChance.h"
#include "Quoted.h"

namespace {
const int BAD_INPUT = 2;
// The calibration table's bins: the chance fitted, in tenths.
const int BINS = 10;

const char* const USAGE = "usage: brellix-sim frame-win-fit LOG...\n"
                          "Fits the frame-win chance to the shots of the duels' logs (brellix-sim duel --log) and\n"
                          "writes its figures as src/Opponent/FrameWinFit.inc holds them.\n";

int fail(std::ostream& err, const std::string& message) {
    err << "brellix-sim frame-win-fit: " << message << '\n';
    return BAD_INPUT;
}

struct Shot {
    // The won mark of the position is not set while reading; runFrameWinFit sets it once the
    // winner is known.
    FrameWinChance::Position position;
    int side = 0;
};

// A frame of one log: its shots, then who won it.
struct Frame {
    std::vector<Shot> shots;
    // Stays -1 until the frame's own line is read, and readLog passes on only frames whose winner
    // is 0 or 1.
    int winner = -1;
};

// The bound of a million either way keeps the later get<int>() exact.
bool isInt(const nlohmann::json& line, const char* key) {
    return line.contains(key) && line[key].is_number_integer() && std::abs(line[key].get<long long>()) <= 1000000;
}

// Reads one log's lines into its frames; returns an empty string, or the problem.
std::string readLog(const std::string& name, std::vector<Frame>& frames) {
    std::ifstream file(name, std::ios::binary);
    if (!file)
        return "cannot read " + quotedOnOneLine(name);
    // Gathers a frame's lines by its number, wherever they stand in the log. The map belongs to
    // this one log, so frame 3 of two logs stays two frames.
    std::map<int, Frame> byNumber;
    std::string text;
    // Counts from 1 so that a message names the line as an editor shows it. An empty line is not
    // JSON and ends the reading with a problem.
    for (int number = 1; std::getline(file, text); ++number) {
        const std::string where = quotedOnOneLine(name) + " line " + std::to_string(number);
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object() || !isInt(line, "frame") || !line.contains("kind") ||
            !line["kind"].is_string())
            return where + " is not a shot of a duel";
        const std::string kind = line["kind"].get<std::string>();
        // Makes the frame at its first line, of whatever kind. A line of a kind not handled below
        // adds nothing to it.
        Frame& frame = byNumber[line["frame"].get<int>()];
        if (kind == "frame") {
            if (!isInt(line, "winner"))
                return where + " has no winner";
            frame.winner = line["winner"].get<int>();
        } else if (kind == "pot" || kind == "safety") {
            for (const char* key : {"side", "lead", "points_left", "reds_left"})
                if (!isInt(line, key))
                    return where + " has no " + key;
            Shot shot;
            shot.side = line["side"].get<int>();
            shot.position.lead = line["lead"].get<int>();
            shot.position.pointsLeft = line["points_left"].get<int>();
            shot.position.redsLeft = line["reds_left"].get<int>();
            frame.shots.push_back(shot);
        }
    }
    // The map is not used again, so the shots are moved rather than copied. Frames come out in the
    // order of their numbers.
    for (auto& [number, frame] : byNumber)
        if (frame.winner == 0 || frame.winner == 1) // a frame the log ends before is left out
            frames.push_back(std::move(frame));
    return "";
}

void writeCalibration(const FrameWinChance::Fit& fit, const std::vector<FrameWinChance::Position>& positions,
                      std::ostream& err) {
    int count[BINS] = {};
    int won[BINS] = {};
    double fitted[BINS] = {};
    for (const FrameWinChance::Position& position : positions) {
        const double chance = FrameWinChance::of(fit, position.lead, position.pointsLeft, position.redsLeft, true);
        // The cast cuts off the fraction, so 0.73 goes to bin 7, shown as 0.7-0.8. A chance of
        // exactly 1 would give 10, one past the arrays, and is put into the last bin.
        const int bin = std::min(BINS - 1, static_cast<int>(chance * BINS));
        ++count[bin];
        won[bin] += position.won ? 1 : 0;
        fitted[bin] += chance;
    }
    err << "chance fitted  positions  mean fitted  share won\n";
    for (int bin = 0; bin < BINS; ++bin) {
        // An empty bin has no mean: the row below would divide by zero.
        if (count[bin] == 0)
            continue;
        char line[96];
        std::snprintf(line, sizeof line, "%.1f-%.1f      %9d  %11.3f  %9.3f\n", bin / 10.0, (bin + 1) / 10.0, count[bin],
                      fitted[bin] / count[bin], static_cast<double>(won[bin]) / count[bin]);
        err << line;
    }
}
} // namespace

int runFrameWinFit(int argc, char** argv, std::ostream& out, std::ostream& err) {
    if (argc == 0)
        return fail(err, "needs the duels' logs");
    std::vector<Frame> frames;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            out << USAGE;
            return 0;
        }
        const std::string problem = readLog(argument, frames);
        if (!problem.empty())
            return fail(err, problem);
    }
    std::vector<FrameWinChance::Position> positions;
    for (const Frame& frame : frames) {
        for (const Shot& shot : frame.shots) {
            FrameWinChance::Position position = shot.position;
            // Won is seen from the side that played the shot: in a frame won by side 1, its shots
            // count as won and those of side 0 as lost.
            position.won = shot.side == frame.winner;
            positions.push_back(position);
        }
    }
    // Stops before the fit when no shot belongs to a frame with a known winner.
    if (positions.empty())
        return fail(err, "the logs hold no finished frame");
    // The number of frames passed on is that of finished ones, over all the logs.
    const FrameWinChance::Fit fit = FrameWinChance::fitted(positions, static_cast<int>(frames.size()));
    char figures[200];
    // The order has to match the names in the comment line written above the figures, and the
    // braces make them an initializer.
    std::snprintf(figures, sizeof figures, "{%.6f, %.6f, %.2f, %.6f, %.6f, %d, %d}\n", fit.lead, fit.leadPerRed,
                  fit.spread, fit.turn, fit.turnPerRed, fit.frames, fit.positions);
    out << "// The frame-win chance's figures: lead, leadPerRed, spread, turn, turnPerRed, frames, positions.\n"
        << "// Fitted by brellix-sim frame-win-fit to the shots of self-play duels (scripts/make-frame-win-table).\n"
        << figures;
    // The table goes to err, so out can be sent straight into the .inc file.
    writeCalibration(fit, positions, err);
    return 0;
}

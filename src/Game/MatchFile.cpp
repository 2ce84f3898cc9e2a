/*
 * Keeps one unfinished match as a JSON file, with the path worked out afresh on every call. An
 * empty path means there is no folder; exists, load and finished then give up quietly.
 */
#include "Game/MatchFile.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "Common/KeptFile.h"

const char* const MatchFile::SAVED = "MATCH:: SAVED ";
const char* const MatchFile::NOT_SAVED = "MATCH:: NOT SAVED: ";
const char* const MatchFile::TOPIC = "MATCH";

std::string MatchFile::path(std::string& why) {
    const std::string folder = KeptFile::dataFolder(why);
    return folder.empty() ? "" : folder + "/match.json";
}

bool MatchFile::exists() {
    std::string why;
    const std::string file = path(why);
    std::error_code failed;
    // With an error code passed in, a failing lookup answers false instead of throwing.
    return !file.empty() && std::filesystem::exists(file, failed);
}

bool MatchFile::load(SavedMatch& match, std::ostream& console) {
    std::string why;
    const std::string file = path(why);
    if (file.empty())
        return false;
    return KeptFile::useOrSetAside(
        file, TOPIC,
        [&](const std::string& text) {
            // With exceptions turned off, malformed text gives a discarded value, which becomes a
            // reason like one returned by SavedMatch::read.
            const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
            return document.is_discarded() ? std::string("not JSON") : SavedMatch::read(document, match);
        },
        console);
}

bool MatchFile::save(const SavedMatch& match, std::ostream& console) {
    std::string why;
    const std::string file = path(why);
    return KeptFile::writeAndReport(file, why, match.toJson().dump(1) + "\n", SAVED, NOT_SAVED, console);
}

void MatchFile::finished() {
    std::string why;
    const std::string file = path(why);
    if (!file.empty())
        std::remove(file.c_str());
}

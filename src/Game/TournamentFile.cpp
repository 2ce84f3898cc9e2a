/*
 * Keeps a tournament on disk as JSON, working out the path afresh for each operation. Loading
 * passes the parsed text to Tournament::read, then looks at the disk again if that failed, to tell
 * an empty place from an occupied one.
 */
#include "Game/TournamentFile.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "Common/KeptFile.h"

const char* const TournamentFile::SAVED = "TOURNAMENT:: SAVED ";
const char* const TournamentFile::NOT_SAVED = "TOURNAMENT:: NOT SAVED: ";
const char* const TournamentFile::TOPIC = "TOURNAMENT";

std::string TournamentFile::path(std::string& why) {
    const std::string folder = KeptFile::dataFolder(why);
    return folder.empty() ? "" : folder + "/tournament.json";
}

TournamentFile::Found TournamentFile::load(const Tournament::FrameChance& chance, Tournament& tournament,
                                           std::ostream& console) {
    std::string why;
    const std::string file = path(why);
    if (file.empty())
        return Found::NONE;
    const bool used = KeptFile::useOrSetAside(
        file, TOPIC,
        [&](const std::string& text) {
            // With exceptions off, malformed text gives a discarded value instead of a throw; an
            // empty string returned here means the tournament was read.
            const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
            return document.is_discarded() ? std::string("not JSON") : Tournament::read(document, chance, tournament);
        },
        console);
    // Links are not followed, so a dangling one still counts as in the way, as does a lookup
    // refused for lack of permission, which yields no not_found.
    std::error_code failed;
    if (used)
        return Found::LOADED;
    // Gone, or never there; anything else (still there, or out of sight) must not be written over.
    const bool gone = std::filesystem::symlink_status(file, failed).type() == std::filesystem::file_type::not_found;
    return gone ? Found::NONE : Found::IN_THE_WAY;
}

bool TournamentFile::save(const Tournament& tournament, std::ostream& console) {
    std::string why;
    const std::string file = path(why);
    // An empty path is passed on too, with its reason in why.
    return KeptFile::writeAndReport(file, why, tournament.toJson().dump(1) + "\n", SAVED, NOT_SAVED, console);
}

void TournamentFile::finished() {
    std::string why;
    const std::string file = path(why);
    // A file already gone does no harm, as the result is ignored.
    if (!file.empty())
        std::remove(file.c_str());
}

/*
 * Keeps a best score and a count of plays for the practice drills and carries them to and from a
 * JSON file. load() starts from zero records and fills them through read(), which refuses the
 * whole document if one value is missing or out of range; save() writes what toJson() builds.
 * finished() changes one drill's record in memory, so the result reaches the file when save() is
 * called after it.
 */
#include "Game/DrillRecords.h"

#include <algorithm>
#include <ostream>

#include "Common/KeptFile.h"
#include "Game/FrameRules.h"

const char* const DrillRecords::SAVED = "RECORDS:: SAVED ";
const char* const DrillRecords::NOT_SAVED = "RECORDS:: NOT SAVED: ";
const char* const DrillRecords::TOPIC = "RECORDS";

namespace {
// More drills than anyone plays, well inside an int.
const long MOST_PLAYED = 100000000;
// Fifteen reds, each followed by a black, give 15 x 8 = 120, and the six colours add 27.
const int MAXIMUM_BREAK = 147;

// Refuses a missing key, a fraction such as 7.0, a negative number and one above highest, and then
// leaves value as it was. The range is checked on the long, before the cast to int could cut it.
bool countIn(const nlohmann::json& record, const char* key, long highest, int& value) {
    if (!record.contains(key) || !record[key].is_number_integer())
        return false;
    const long read = record[key].get<long>();
    if (read < 0 || read > highest)
        return false;
    value = static_cast<int>(read);
    return true;
}
} // namespace

int DrillRecords::mostOf(DrillRules::Kind kind) {
    switch (kind) {
    case DrillRules::Kind::LINE_UP:
        return MAXIMUM_BREAK;
    case DrillRules::Kind::COLOURS:
        return FrameRules::COLOURS_VALUE;
    default:
        return DrillRules::LONG_POT_TRIES;
    }
}

std::string DrillRecords::path(std::string& why) {
    const std::string folder = KeptFile::dataFolder(why);
    return folder.empty() ? "" : folder + "/records.json";
}

DrillRecords DrillRecords::load(std::ostream& console) {
    DrillRecords records;
    std::string why;
    const std::string file = path(why);
    if (file.empty())
        return records;
    KeptFile::useOrSetAside(
        file, TOPIC,
        [&](const std::string& text) {
            // With exceptions turned off, bad JSON comes back as a discarded value, which is
            // turned into a reason here; an empty reason means the records were taken over.
            const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
            return document.is_discarded() ? std::string("not JSON") : read(document, records);
        },
        console);
    return records;
}

bool DrillRecords::save(std::ostream& console) const {
    std::string why;
    const std::string file = path(why);
    return KeptFile::writeAndReport(file, why, toJson().dump(2) + "\n", SAVED, NOT_SAVED, console);
}

bool DrillRecords::finished(DrillRules::Kind kind, int score) {
    Record& record = records[index(kind)];
    // Held to the limit read() checks, so the saved count is accepted on the next load.
    record.played = std::min<long>(record.played + 1L, MOST_PLAYED);
    if (score <= record.best)
        return false;
    record.best = std::min(score, mostOf(kind));
    return true;
}

nlohmann::json DrillRecords::toJson() const {
    nlohmann::json document = nlohmann::json::object();
    for (const DrillRules::Kind kind : DrillRules::KINDS)
        document[DrillRules::wordOf(kind)] = {{"best", of(kind).best}, {"played", of(kind).played}};
    return document;
}

std::string DrillRecords::read(const nlohmann::json& document, DrillRecords& records) {
    if (!document.is_object())
        return "not a JSON object";
    // Filled apart and copied over at the end, so a fault in the last drill leaves the caller's
    // records untouched.
    DrillRecords read;
    for (const DrillRules::Kind kind : DrillRules::KINDS) {
        const char* const word = DrillRules::wordOf(kind);
        if (!document.contains(word) || !document[word].is_object())
            return std::string(word) + ": missing";
        Record& record = read.records[index(kind)];
        if (!countIn(document[word], "best", mostOf(kind), record.best))
            return std::string(word) + ": best: not 0 to " + std::to_string(mostOf(kind));
        if (!countIn(document[word], "played", MOST_PLAYED, record.played))
            return std::string(word) + ": played: not a count";
    }
    records = read;
    return "";
}

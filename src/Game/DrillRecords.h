#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <iosfwd>
#include <string>

#include "Game/DrillRules.h"

// The player's records in the practice drills, in $XDG_DATA_HOME/brellix/records.json (by default
// ~/.local/share/brellix/records.json), written atomically after every drill finished:
//   {"line_up": {"best": 34, "played": 5}, "colours": {"best": 27, "played": 2},
//    "long_pots": {"best": 7, "played": 9}}
// A file that cannot be read is set aside (renamed, never deleted) and the records start again.
// The console's lines:
//   RECORDS:: SAVED <path>
//   RECORDS:: NOT SAVED: <reason>
//   RECORDS:: SET ASIDE <path> AS <path.damaged-...>: <reason>
class DrillRecords {
public:
    static const char* const SAVED;
    static const char* const NOT_SAVED;
    static const char* const TOPIC;

    struct Record {
        int best = 0;   // the highest score
        int played = 0; // drills finished
    };

    // The highest score a drill can give: a break of 147, the colours' 27, ten pots of ten.
    static int mostOf(DrillRules::Kind kind);

    static std::string path(std::string& why);
    static DrillRecords load(std::ostream& console);
    bool save(std::ostream& console) const;

    // A drill finished with this score: one more played, and the best kept. True for a new best.
    bool finished(DrillRules::Kind kind, int score);
    const Record& of(DrillRules::Kind kind) const { return records[index(kind)]; }

    nlohmann::json toJson() const;
    // Empty when every drill's record is there and in range, else the first fault.
    static std::string read(const nlohmann::json& document, DrillRecords& records);

private:
    static std::size_t index(DrillRules::Kind kind) { return static_cast<std::size_t>(kind); }

    std::array<Record, 3> records;
};

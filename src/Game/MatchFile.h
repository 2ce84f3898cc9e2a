#pragma once

#include <iosfwd>
#include <string>

#include "Game/SavedMatch.h"

// The match left from the pause, in $XDG_DATA_HOME/brellix/match.json (by default
// ~/.local/share/brellix/match.json), written atomically. A file that cannot be taken up is set
// aside (renamed, never deleted) and the menu goes on without it. The console's lines:
//   MATCH:: SAVED <path>
//   MATCH:: NOT SAVED: <reason>
//   MATCH:: SET ASIDE <path> AS <path.damaged-...>: <reason>
class MatchFile {
public:
    static const char* const SAVED;
    static const char* const NOT_SAVED;
    static const char* const TOPIC;

    // The file's path; empty, with the reason, when there is no folder to keep it in.
    static std::string path(std::string& why);
    // Whether a file is there to be offered (it is read only when taken up).
    static bool exists();
    // The match kept, when there is one that can be taken up; false otherwise (a damaged file set aside).
    static bool load(SavedMatch& match, std::ostream& console);
    static bool save(const SavedMatch& match, std::ostream& console);
    // The match kept, resumed, has been played to its end: its file goes.
    static void finished();
};

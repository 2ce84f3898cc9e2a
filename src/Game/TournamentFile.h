#pragma once

#include <iosfwd>
#include <string>

#include "Game/Tournament.h"

// The tournament under way, in $XDG_DATA_HOME/brellix/tournament.json (by default
// ~/.local/share/brellix/tournament.json), written atomically after every tie the person plays and
// when the person leaves a tie from the pause. A file that cannot be taken up is set aside (renamed,
// never deleted) and a new tournament is drawn. Once the final is decided the file goes. The
// console's lines:
//   TOURNAMENT:: SAVED <path>
//   TOURNAMENT:: NOT SAVED: <reason>
//   TOURNAMENT:: SET ASIDE <path> AS <path.damaged-...>: <reason>
class TournamentFile {
public:
    static const char* const SAVED;
    static const char* const NOT_SAVED;
    static const char* const TOPIC;

    // The file's path; empty, with the reason, when there is no folder to keep it in.
    static std::string path(std::string& why);
    // LOADED: the tournament kept, taken up. NONE: nothing there, or a damaged file set aside.
    // IN_THE_WAY: a damaged file that could not even be set aside, which a new tournament must not
    // be written over.
    enum class Found { LOADED, NONE, IN_THE_WAY };
    static Found load(const Tournament::FrameChance& chance, Tournament& tournament, std::ostream& console);
    static bool save(const Tournament& tournament, std::ostream& console);
    // The tournament is over: its file goes.
    static void finished();
};

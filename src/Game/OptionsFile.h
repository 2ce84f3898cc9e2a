#pragma once

#include <iosfwd>
#include <string>

#include "Game/Options.h"

// The options on disk, in $XDG_CONFIG_HOME/brellix/options.json (by default
// ~/.config/brellix/options.json), read at start and written whenever the player changes one. A file
// that is not there or cannot be used gives one console line and the defaults (for what it does not
// hold soundly), and stays as it is until the player changes an option:
//   OPTIONS:: DEFAULTS: <path>: <reason>
//   OPTIONS:: SAVED <path>
//   OPTIONS:: NOT SAVED: <reason>
class OptionsFile {
public:
    static const char* const DEFAULTS;
    static const char* const SAVED;
    static const char* const NOT_SAVED;

    // The file's path; empty, with the reason, when there is no folder to keep it in.
    static std::string path(std::string& why);
    // The options kept, with the line on the console when not all of them could be read.
    static Options load(std::ostream& console);
    // Writes the options (atomically) and says so on the console. False when they could not be.
    static bool save(const Options& options, std::ostream& console);
};

#pragma once

#include <string>

// The game's one option of its own, taken out of the command line before the rest goes to GLUT:
// "--replay FILE" plays a shot file once the game has started.
class CommandLine {
public:
    static const char* const REPLAY_OPTION;
    static const char* const MISSING_FILE_LINE;

    // Takes every "--replay FILE" out of argv, closing up the rest, and returns the last FILE, or ""
    // without one. A "--replay" with nothing or an empty name after it is taken out too, with
    // MISSING_FILE_LINE.
    static std::string takeShotFile(int& argc, char** argv);
};

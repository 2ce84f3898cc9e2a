#pragma once

#include <ctime>
#include <string>

#include "Game/ShotFile.h"

// Shot files on disk: the player's own in $XDG_DATA_HOME/brellix/shots/ (by default
// ~/.local/share/brellix/shots/), each named by the local date and time it was saved, and any file
// the player names. Every failure comes back as one line saying what went wrong; nothing throws.
class ShotArchive {
public:
    // The console's lines: SAVED and NOT_SAVED are followed by the file's path or the reason,
    // NOT_PLAYED by the path, ": " and the reason.
    static const char* const SAVED;
    static const char* const NOT_SAVED;
    static const char* const NOTHING_TO_SAVE_LINE;
    static const char* const NOT_PLAYED;

    // The folder the player's shot files go to; empty, with the reason in error, when neither
    // XDG_DATA_HOME nor HOME names an absolute folder.
    static std::string folder(std::string& error);
    // "2026-12-21-163045.json" for a time; from the second attempt on "2026-12-21-163045-2.json" and so on.
    static std::string fileName(std::time_t when, int attempt);
    // Writes the setup into a new file of the folder, which is made first if need be; never
    // overwrites a file. Returns the file's path, or empty with the reason in error.
    static std::string save(const ShotFile::Setup& setup, std::time_t when, std::string& error);
    // Reads the shot file at path into setup. Returns an empty string when it is sound, else the reason.
    static std::string load(const std::string& path, ShotFile::Setup& setup);
};

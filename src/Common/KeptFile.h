#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <string>

// The files the game keeps from one run to the next (the options, a match left, the drills'
// records), by the XDG base directory rules. A file is written whole or not at all: into a
// temporary file beside it, flushed to the disk, then renamed over the old one, so a write that fails
// or is cut short leaves the old file as it was. A file that cannot be used is set aside under a new
// name, never deleted. Every failure comes back as a reason; nothing throws.
class KeptFile {
public:
    // A kept file larger than this is not read: the largest, a match left, takes some kilobytes. The
    // game writes these files itself, so this is a guard against a damaged file, free to change; it
    // is not ShotFile::MAX_BYTES, the published limit of the files and input a player gives.
    static const std::size_t MAX_BYTES = 1 << 20;

    enum class Found { READ, MISSING, UNREADABLE };

    // $XDG_CONFIG_HOME/brellix (by default ~/.config/brellix) and $XDG_DATA_HOME/brellix (by
    // default ~/.local/share/brellix); empty, with the reason in why, when neither the variable nor
    // HOME names an absolute folder.
    static std::string configFolder(std::string& why);
    static std::string dataFolder(std::string& why);

    // Reads the whole file into text. MISSING when nothing is there; UNREADABLE, with the reason,
    // when something is there that cannot be read (a folder, no permission, too large).
    static Found read(const std::string& path, std::string& text, std::string& why);
    // Replaces the file's content with text, making its folder first if need be. False, with the
    // reason, when it could not; the old file is then untouched.
    static bool write(const std::string& path, const std::string& text, std::string& why);
    // As write(), but only under a name not yet taken: NAME_TAKEN, and nothing written, when a file
    // is already there. A write cut short leaves no file under the name.
    enum class NewFile { WRITTEN, NAME_TAKEN, FAILED };
    static NewFile writeNew(const std::string& path, const std::string& text, std::string& why);
    // write(), and one line on the console: "<saved><path>", or "<notSaved><reason>". An empty path
    // is a file with no folder to go in, for the reason given.
    static bool writeAndReport(const std::string& path, const std::string& noPathWhy, const std::string& text,
                               const char* saved, const char* notSaved, std::ostream& console);
    // The temporary file a write goes through before the rename.
    static std::string temporaryOf(const std::string& path);
    // Renames the file to "<path>.damaged-2026-12-21-163045" (then "-2" ...), by the local time when.
    // Returns the new path, or empty with the reason.
    static std::string setAside(const std::string& path, std::time_t when, std::string& why);

    // A file the game keeps for itself (a match left, the records): use() reads its text and returns
    // why it cannot be used, or empty. A file that cannot be read or used is set aside, and one line
    // says so: "<TOPIC>:: SET ASIDE <path> AS <new path>: <reason>" (or, when even the rename fails,
    // "<TOPIC>:: CANNOT USE <path>: <reason>; <why not set aside>"). True when the file was used.
    static bool useOrSetAside(const std::string& path, const std::string& topic,
                              const std::function<std::string(const std::string&)>& use, std::ostream& console);

private:
    static std::string writeTemporary(const std::string& path, const std::string& text, std::string& why);
};

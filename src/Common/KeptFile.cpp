/*
 * Finds the per-user folders, and reads, replaces, creates and sets aside small text files in
 * them. Both ways of writing go through writeTemporary, which leaves a flushed file beside the
 * target; write() then renames it over the target, while writeNew() links it in under a free name.
 * useOrSetAside() reads a file, hands its text to the caller's function and renames the file if
 * either step fails. Reasons travel back through the why arguments, which are set on failure.
 */
#include "Common/KeptFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Enough names for the files set aside in one second.
const int MAX_ASIDE_ATTEMPTS = 100;

// The XDG base directory rules: a relative path in the variable is ignored.
std::string absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values all come back as empty, so callers have one case to test.
    if (value == nullptr || value[0] != '/')
        return "";
    return value;
}

// The variable wins over HOME. With XDG_CONFIG_HOME unset and HOME=/home/player, the result is
// /home/player/.config/brellix.
std::string brellixFolder(const char* variable, const char* underHome, std::string& why) {
    std::string base = absoluteVariable(variable);
    if (base.empty()) {
        const std::string home = absoluteVariable("HOME");
        if (home.empty()) {
            why = std::string("neither ") + variable + " nor HOME names a folder";
            return "";
        }
        base = home + underHome;
    }
    return (fs::path(base) / "brellix").string();
}

std::string reasonOf(int error) {
    return std::strerror(error);
}

// Writes all of text to the open descriptor; 0 or the errno of what failed.
int writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        // A signal arrived before anything was written; the same bytes are tried again.
        if (wrote < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so a full disk is reported in its place; carrying
        // on could loop for ever.
        if (wrote <= 0)
            return wrote < 0 ? errno : ENOSPC;
        done += static_cast<std::size_t>(wrote);
    }
    // The content must reach the disk before the caller gives it its final name, or a power cut
    // could leave that name on an incomplete file.
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The rename is on the disk once the folder that holds the name is.
void syncFolder(const fs::path& folder) {
    // Failure here is not reported: the new name is already in place by then.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

std::string KeptFile::configFolder(std::string& why) {
    return brellixFolder("XDG_CONFIG_HOME", "/.config", why);
}

std::string KeptFile::dataFolder(std::string& why) {
    return brellixFolder("XDG_DATA_HOME", "/.local/share", why);
}

KeptFile::Found KeptFile::read(const std::string& path, std::string& text, std::string& why) {
    std::error_code failed;
    const fs::file_status status = fs::status(path, failed);
    // Tested before failed, because a missing file sets the error code too. The status follows
    // links, so a link to nothing also counts as missing.
    if (status.type() == fs::file_type::not_found)
        return Found::MISSING;
    if (failed) {
        why = failed.message();
        return Found::UNREADABLE;
    }
    if (status.type() != fs::file_type::regular) {
        why = "not a regular file";
        return Found::UNREADABLE;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        why = reasonOf(errno);
        return Found::UNREADABLE;
    }
    text.clear();
    char block[4096];
    std::size_t got = 0;
    // Stops soon after the limit is passed, so a huge file is not loaded whole. A file of exactly
    // 1048576 bytes fills 256 blocks and is accepted; one more byte makes the size 1048577, which
    // is refused below.
    while ((got = std::fread(block, 1, sizeof block, file)) > 0 && text.size() <= MAX_BYTES)
        text.append(block, got);
    const bool broken = std::ferror(file) != 0;
    std::fclose(file);
    if (broken || text.size() > MAX_BYTES) {
        why = broken ? "cannot be read" : "larger than the game ever writes";
        return Found::UNREADABLE;
    }
    return Found::READ;
}

std::string KeptFile::temporaryOf(const std::string& path) {
    return path + ".new";
}

// Makes the folder, writes text into the temporary file beside path and flushes it to the disk.
// Returns the temporary file's name, or empty with the reason (nothing is then left behind).
std::string KeptFile::writeTemporary(const std::string& path, const std::string& text, std::string& why) {
    const fs::path target(path);
    std::error_code made;
    fs::create_directories(target.parent_path(), made);
    // The path must include a folder: a bare file name has an empty parent, which is no directory,
    // and fails here.
    if (made || !fs::is_directory(target.parent_path())) {
        why = "cannot make the folder " + target.parent_path().string() + (made ? ": " + made.message() : "");
        return "";
    }
    const std::string temporary = temporaryOf(path);
    // O_TRUNC lets a temporary file left by an interrupted run be overwritten.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot write " + temporary + ": " + reasonOf(errno);
        return "";
    }
    const int written = writeAll(fd, text);
    // The descriptor is closed even after a failed write, and close can itself report a late
    // error; the write's error takes precedence.
    const int closed = ::close(fd) == 0 ? 0 : errno;
    const int failed = written != 0 ? written : closed;
    if (failed == 0)
        return temporary;
    why = "cannot write " + path + ": " + reasonOf(failed);
    std::remove(temporary.c_str());
    return "";
}

bool KeptFile::write(const std::string& path, const std::string& text, std::string& why) {
    const std::string temporary = writeTemporary(path, text, why);
    if (temporary.empty())
        return false;
    // Both names lie in one folder, so the rename swaps the file in a single step and a reader
    // sees either the old content or the new.
    if (std::rename(temporary.c_str(), path.c_str()) == 0) {
        syncFolder(fs::path(path).parent_path());
        return true;
    }
    why = "cannot write " + path + ": " + reasonOf(errno);
    std::remove(temporary.c_str());
    return false;
}

// A hard link puts the whole temporary file in under the name only if the name is free, which a
// rename would not ask.
KeptFile::NewFile KeptFile::writeNew(const std::string& path, const std::string& text, std::string& why) {
    const std::string temporary = writeTemporary(path, text, why);
    if (temporary.empty())
        return NewFile::FAILED;
    const int linked = ::link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
    // Removed on success too: the data stays reachable through the new link. The link's errno was
    // saved first, since this call may change it.
    std::remove(temporary.c_str());
    if (linked == 0) {
        syncFolder(fs::path(path).parent_path());
        return NewFile::WRITTEN;
    }
    why = "cannot write " + path + ": " + reasonOf(linked);
    return linked == EEXIST ? NewFile::NAME_TAKEN : NewFile::FAILED;
}

bool KeptFile::writeAndReport(const std::string& path, const std::string& noPathWhy, const std::string& text,
                              const char* saved, const char* notSaved, std::ostream& console) {
    std::string why = noPathWhy;
    // An empty path skips write(), so why still holds noPathWhy; otherwise a failed write replaces
    // it with its own reason.
    if (path.empty() || !write(path, text, why)) {
        console << notSaved << why << '\n';
        return false;
    }
    console << saved << path << '\n';
    return true;
}

std::string KeptFile::setAside(const std::string& path, std::time_t when, std::string& why) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    for (int attempt = 1; attempt <= MAX_ASIDE_ATTEMPTS; ++attempt) {
        const std::string aside =
            path + ".damaged-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : std::string());
        std::error_code taken;
        // symlink_status does not follow links, so a link to nothing also counts as taken; the
        // rename would otherwise replace it.
        if (fs::exists(fs::symlink_status(aside, taken)))
            continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0)
            return aside;
        why = "cannot rename " + path + ": " + reasonOf(errno);
        return "";
    }
    why = "every name for this second is taken beside " + path;
    return "";
}

bool KeptFile::useOrSetAside(const std::string& path, const std::string& topic,
                             const std::function<std::string(const std::string&)>& use, std::ostream& console) {
    std::string text;
    std::string why;
    const Found found = read(path, text, why);
    if (found == Found::MISSING)
        return false;
    if (found == Found::READ) {
        // The caller's reason lands in why, so a rejected text and a failed read share the path
        // below.
        why = use(text);
        if (why.empty())
            return true;
    }
    // Kept apart from why, as the console line may need both reasons.
    std::string notAside;
    const std::string aside = setAside(path, std::time(nullptr), notAside);
    if (aside.empty())
        console << topic << ":: CANNOT USE " << path << ": " << why << "; " << notAside << '\n';
    else
        console << topic << ":: SET ASIDE " << path << " AS " << aside << ": " << why << '\n';
    return false;
}

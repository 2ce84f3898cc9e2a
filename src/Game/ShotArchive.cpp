#include "Game/ShotArchive.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Common/FileReason.h"
#include "Common/KeptFile.h"

namespace fs = std::filesystem;

const char* const ShotArchive::SAVED = "SHOT FILE:: SAVED ";
const char* const ShotArchive::NOT_SAVED = "SHOT FILE:: NOT SAVED: ";
const char* const ShotArchive::NOTHING_TO_SAVE_LINE = "SHOT FILE:: NO SHOT TO SAVE";
const char* const ShotArchive::NOT_PLAYED = "SHOT FILE:: CANNOT PLAY ";

namespace {
// Enough names for one second: the player cannot press the key faster.
const int MAX_ATTEMPTS = 100;
} // namespace

std::string ShotArchive::folder(std::string& error) {
    const std::string data = KeptFile::dataFolder(error);
    return data.empty() ? "" : (fs::path(data) / "shots").string();
}

std::string ShotArchive::fileName(std::time_t when, int attempt) {
    std::tm local{};
    // localtime_r fills the caller's struct, not a buffer shared by the whole process.
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    return std::string(stamp) + (attempt > 1 ? "-" + std::to_string(attempt) : "") + ".json";
}

std::string ShotArchive::save(const ShotFile::Setup& setup, std::time_t when, std::string& error) {
    const std::string dir = folder(error);
    if (dir.empty())
        return "";
    std::error_code made;
    fs::create_directories(dir, made);
    if (made || !fs::is_directory(dir)) {
        error = "cannot make the folder " + dir + (made ? ": " + made.message() : "");
        return "";
    }
    const std::string text = ShotFile::toJson(setup).dump(2) + "\n";
    for (int attempt = 1; attempt <= MAX_ATTEMPTS; ++attempt) {
        const fs::path path = fs::path(dir) / fileName(when, attempt);
        const KeptFile::NewFile written = KeptFile::writeNew(path.string(), text, error);
        if (written == KeptFile::NewFile::WRITTEN)
            return path.string();
        if (written == KeptFile::NewFile::FAILED)
            return "";
    }
    error = "every name for this second is taken in " + dir;
    return "";
}

// Each way a path can fail to name a shot file is named for what it is (no such file, a folder, a
// loop of links, a path too long, no permission); a file is read only as far as a shot file can go.
std::string ShotArchive::load(const std::string& path, ShotFile::Setup& setup) {
    const std::string notAFile = FileReason::whyNotARegularFile(path);
    if (!notAFile.empty())
        return notAFile;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return FileReason::ofError(errno);
    std::string text;
    const std::string error = ShotFile::readAll(descriptor, text);
    ::close(descriptor);
    return error.empty() ? ShotFile::read(text, setup) : error;
}

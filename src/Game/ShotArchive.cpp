#include "Game/ShotArchive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Common/KeptFile.h"

namespace fs = std::filesystem;

const char* const ShotArchive::SAVED = "SHOT FILE:: SAVED ";
const char* const ShotArchive::NOT_SAVED = "SHOT FILE:: NOT SAVED: ";
const char* const ShotArchive::NOTHING_TO_SAVE_LINE = "SHOT FILE:: NO SHOT TO SAVE";
const char* const ShotArchive::NOT_PLAYED = "SHOT FILE:: CANNOT PLAY ";

namespace {
// Enough names for one second: the player cannot press the key faster.
const int MAX_ATTEMPTS = 100;

// Creates the file only if it is not there yet ("x"): two saves in one second never meet. Returns 0,
// or the errno of what failed.
int writeNew(const fs::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wx");
    if (file == nullptr)
        return errno;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int writeError = errno;
    if (std::fclose(file) == 0 && written)
        return 0;
    const int failed = written ? errno : writeError;
    std::remove(path.c_str());
    return failed;
}
} // namespace

std::string ShotArchive::folder(std::string& error) {
    const std::string data = KeptFile::dataFolder(error);
    return data.empty() ? "" : (fs::path(data) / "shots").string();
}

std::string ShotArchive::fileName(std::time_t when, int attempt) {
    std::tm local{};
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
        const int failed = writeNew(path, text);
        if (failed == 0)
            return path.string();
        if (failed != EEXIST) {
            error = "cannot write " + path.string() + ": " + std::strerror(failed);
            return "";
        }
    }
    error = "every name for this second is taken in " + dir;
    return "";
}

std::string ShotArchive::load(const std::string& path, ShotFile::Setup& setup) {
    std::error_code failed;
    if (!fs::is_regular_file(path, failed))
        return fs::exists(path, failed) ? "not a regular file" : "no such file";
    const std::uintmax_t size = fs::file_size(path, failed);
    if (failed || size > MAX_FILE_BYTES)
        return failed ? failed.message() : "larger than a shot file can be";
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        return "cannot be read";
    return ShotFile::read(text, setup);
}

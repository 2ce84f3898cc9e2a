/*
 * Gives tests scratch directories, file reading, temporary environment changes and a way to run
 * code without root's rights. Directories and variables are undone by destructors, so a test that
 * stops early still cleans up. One static object at the end uses the same scratch directory to
 * redirect the user folders during static initialisation, before main runs any test.
 */
#include "support/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brellix-test-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern holds the real path only after this call.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a scratch directory");
    dir = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir, ignored);
}

std::string ScratchDir::write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    const std::string file = dir + "/" + name;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int exitCodeAsNobody(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, setgid would be refused.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        // _exit skips static destructors, so the child does not delete the folder keptFiles still
        // holds for the parent.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string testDataDir() {
    return BRELLIX_TEST_DATA_DIR;
}

EnvironmentVariable::EnvironmentVariable(const char* name, const std::string& value) : name(name) {
    const char* before = std::getenv(name);
    // Tells an unset variable from one set to empty, which getenv returns as a non-null pointer.
    had = before != nullptr;
    if (had)
        previous = before;
    setenv(name, value.c_str(), 1);
}

EnvironmentVariable::~EnvironmentVariable() {
    if (had)
        setenv(name, previous.c_str(), 1);
    else
        unsetenv(name);
}

namespace {
// The files the game keeps between runs (the options, a match left, the records, shot files) go
// into a folder of the test run's own while it lasts, never into the player's.
struct KeptFilesOfTheirOwn {
    KeptFilesOfTheirOwn() {
        setenv("XDG_CONFIG_HOME", (folder.path() + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder.path() + "/data").c_str(), 1);
    }
    ScratchDir folder;
};
const KeptFilesOfTheirOwn keptFiles;
} // namespace

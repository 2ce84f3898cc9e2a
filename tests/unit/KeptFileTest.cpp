#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Common/KeptFile.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {
const std::string OLD_TEXT = "{\"kept\": \"the old content, whole\"}\n";
// Longer than any limit the tests set, so that a write of it is always cut short.
const std::string NEW_TEXT = std::string(64 * 1024, 'n');

void writePlain(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs the write in a child process whose files may not grow beyond `limit` bytes: the kernel
// fails the write there, as a full disk does. With SIGXFSZ left at its default the child is killed
// in the middle of writing, as a crash or a power cut would stop it. Returns the child's status.
int writeWithFileSizeLimit(const std::string& path, rlim_t limit, bool killedMidWrite, bool onlyNew = false) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, killedMidWrite ? SIG_DFL : SIG_IGN);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        std::string why;
        const bool written = onlyNew ? KeptFile::writeNew(path, NEW_TEXT, why) == KeptFile::NewFile::WRITTEN
                                     : KeptFile::write(path, NEW_TEXT, why);
        _exit(written ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

} // namespace

TEST(KeptFileTest, WriteReplacesTheWholeFileAndMakesItsFolder) {
    const ScratchDir scratch;
    const std::string path = scratch.path() + "/not/yet/there/kept.json";
    std::string why;
    ASSERT_TRUE(KeptFile::write(path, OLD_TEXT, why)) << why;
    ASSERT_TRUE(KeptFile::write(path, "short\n", why)) << why;
    std::string text;
    EXPECT_EQ(KeptFile::read(path, text, why), KeptFile::Found::READ);
    EXPECT_EQ(text, "short\n");
    EXPECT_FALSE(fs::exists(KeptFile::temporaryOf(path)));
}

// A disk that fills up in the middle of the write (the kernel's file size limit fails it the same
// way): the write says why, the old file is whole, and no temporary file is left behind.
TEST(KeptFileTest, AFailingWriteLeavesTheOldFileWholeAndNoTemporary) {
    const ScratchDir scratch;
    const std::string path = scratch.path() + "/kept.json";
    writePlain(path, OLD_TEXT);
    const int status = writeWithFileSizeLimit(path, 100, false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the write must report its failure";
    EXPECT_EQ(fileText(path), OLD_TEXT);
    EXPECT_FALSE(fs::exists(KeptFile::temporaryOf(path)));
}

// The program killed half way through the write: the file in place is the old one, whole; the
// next write goes through (over the half-written temporary).
TEST(KeptFileTest, AWriteCutShortNeverLeavesAHalfWrittenFileInPlace) {
    const ScratchDir scratch;
    const std::string path = scratch.path() + "/kept.json";
    writePlain(path, OLD_TEXT);
    const int status = writeWithFileSizeLimit(path, 100, true);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(fileText(path), OLD_TEXT);
    EXPECT_EQ(fs::file_size(KeptFile::temporaryOf(path)), 100u) << "the cut is where the test puts it";
    std::string why;
    ASSERT_TRUE(KeptFile::write(path, NEW_TEXT, why)) << why;
    EXPECT_EQ(fileText(path), NEW_TEXT);
}

// A file that must not replace another (a shot kept under the time's name): a name already taken
// is left as it was, and a write cut short, by a full disk or by the program's end, leaves nothing
// under the name.
TEST(KeptFileTest, ANewFileTakesOnlyAFreeNameAndIsThereWholeOrNotAtAll) {
    const ScratchDir scratch;
    const std::string path = scratch.path() + "/new.json";
    std::string why;
    EXPECT_EQ(KeptFile::writeNew(path, OLD_TEXT, why), KeptFile::NewFile::WRITTEN) << why;
    EXPECT_EQ(KeptFile::writeNew(path, "other\n", why), KeptFile::NewFile::NAME_TAKEN);
    EXPECT_EQ(fileText(path), OLD_TEXT);
    EXPECT_FALSE(fs::exists(KeptFile::temporaryOf(path)));

    for (const bool killed : {false, true}) {
        const std::string cut = scratch.path() + (killed ? "/killed.json" : "/full.json");
        const int status = writeWithFileSizeLimit(cut, 100, killed, true);
        EXPECT_TRUE(killed ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 1);
        EXPECT_FALSE(fs::exists(cut)) << "cut short " << (killed ? "by the kill" : "by the full disk");
    }
}

TEST(KeptFileTest, WhatCannotBeReadIsToldApartFromWhatIsNotThere) {
    const ScratchDir scratch;
    std::string text;
    std::string why;
    EXPECT_EQ(KeptFile::read(scratch.path() + "/none.json", text, why), KeptFile::Found::MISSING);
    EXPECT_EQ(KeptFile::read(scratch.path(), text, why), KeptFile::Found::UNREADABLE);
    EXPECT_EQ(why, "not a regular file");
    const std::string large = scratch.path() + "/large.json";
    writePlain(large, std::string(KeptFile::MAX_BYTES + 1, ' '));
    EXPECT_EQ(KeptFile::read(large, text, why), KeptFile::Found::UNREADABLE);

    const std::string locked = scratch.path() + "/locked.json";
    writePlain(locked, OLD_TEXT);
    chmod(locked.c_str(), 0);
    EXPECT_EQ(exitCodeAsNobody([&] {
                  std::string seen, reason;
                  return KeptFile::read(locked, seen, reason) == KeptFile::Found::UNREADABLE &&
                                 reason == "Permission denied"
                             ? 0
                             : 1;
              }),
              0);
}

// A folder the player may not write to, or a file where the folder should be: the write says why
// and whatever was there stays.
TEST(KeptFileTest, AWriteThatCannotBeMadeSaysWhyAndTouchesNothing) {
    const ScratchDir scratch;
    const std::string blocker = scratch.path() + "/brellix";
    writePlain(blocker, OLD_TEXT);
    std::string why;
    EXPECT_FALSE(KeptFile::write(blocker + "/kept.json", NEW_TEXT, why));
    EXPECT_NE(why.find("cannot make the folder"), std::string::npos) << why;
    EXPECT_EQ(fileText(blocker), OLD_TEXT);

    const std::string folder = scratch.path() + "/locked";
    fs::create_directory(folder);
    writePlain(folder + "/kept.json", OLD_TEXT);
    chmod(folder.c_str(), 0555);
    EXPECT_EQ(exitCodeAsNobody([&] {
                  std::string reason;
                  return !KeptFile::write(folder + "/kept.json", NEW_TEXT, reason) &&
                                 reason.find("Permission denied") != std::string::npos
                             ? 0
                             : 1;
              }),
              0);
    EXPECT_EQ(fileText(folder + "/kept.json"), OLD_TEXT);

    fs::create_directory(scratch.path() + "/a-folder.json");
    EXPECT_FALSE(KeptFile::write(scratch.path() + "/a-folder.json", NEW_TEXT, why));
    EXPECT_TRUE(fs::is_directory(scratch.path() + "/a-folder.json"));
    EXPECT_FALSE(fs::exists(KeptFile::temporaryOf(scratch.path() + "/a-folder.json")));
}

// A file that cannot be used is renamed beside itself, its bytes kept, and one line says so; a
// second one in the same second takes the next name.
TEST(KeptFileTest, AFileThatCannotBeUsedIsSetAsideWhole) {
    const ScratchDir scratch;
    const std::string path = scratch.path() + "/match.json";
    const auto refuse = [](const std::string&) { return std::string("not JSON"); };
    std::vector<std::string> asides;
    for (int time = 0; time < 2; ++time) {
        writePlain(path, OLD_TEXT);
        std::ostringstream console;
        EXPECT_FALSE(KeptFile::useOrSetAside(path, "MATCH", refuse, console));
        EXPECT_FALSE(fs::exists(path));
        const std::string line = console.str();
        const std::string start = "MATCH:: SET ASIDE " + path + " AS ";
        ASSERT_EQ(line.rfind(start, 0), 0u) << line;
        const std::string aside = line.substr(start.size(), line.find(": not JSON") - start.size());
        EXPECT_EQ(line, start + aside + ": not JSON\n");
        EXPECT_EQ(fileText(aside), OLD_TEXT);
        asides.push_back(aside);
    }
    EXPECT_NE(asides[0], asides[1]);

    std::ostringstream console;
    EXPECT_FALSE(KeptFile::useOrSetAside(path, "MATCH", refuse, console)) << "nothing there";
    EXPECT_EQ(console.str(), "");
    writePlain(path, OLD_TEXT);
    EXPECT_TRUE(KeptFile::useOrSetAside(
        path, "MATCH", [](const std::string& text) { return text == OLD_TEXT ? "" : "wrong text"; }, console));
    EXPECT_EQ(console.str(), "");
    EXPECT_EQ(fileText(path), OLD_TEXT);
}

TEST(KeptFileTest, TheFoldersFollowTheXdgRules) {
    const EnvironmentVariable home("HOME", "/home/player");
    std::string why;
    {
        const EnvironmentVariable config("XDG_CONFIG_HOME", "relative/config");
        const EnvironmentVariable data("XDG_DATA_HOME", "");
        EXPECT_EQ(KeptFile::configFolder(why), "/home/player/.config/brellix");
        EXPECT_EQ(KeptFile::dataFolder(why), "/home/player/.local/share/brellix");
    }
    const EnvironmentVariable config("XDG_CONFIG_HOME", "/config");
    const EnvironmentVariable data("XDG_DATA_HOME", "/data");
    EXPECT_EQ(KeptFile::configFolder(why), "/config/brellix");
    EXPECT_EQ(KeptFile::dataFolder(why), "/data/brellix");
}

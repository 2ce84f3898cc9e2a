/*
 * Checks the path of a shot through files: struck in a match, saved as JSON under the user's data
 * folder, loaded into a setup, then played by the simulator and by the game, which must agree.
 * Further tests cover how the folder and file names are chosen, how unusable files are refused,
 * and how the command line gives up its shot file. The tests share process-wide state, the
 * environment variables and std::cout, so the data folder is set before a key saves anything, and
 * output is captured in narrow scopes around the calls that print.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "Engine/CommandLine.h"
#include "EngineRig.h"
#include "Game/Match.h"
#include "Game/ShotArchive.h"
#include "Game/ShotFile.h"
#include "Game/ShotHistory.h"
#include "Game/Simulator.h"
#include "Physics/RigidBody.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {
std::vector<unsigned char> bytesOf(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

// The text is taken while the capture is still alive, so it holds what these keys printed and
// nothing from earlier steps.
std::string pressed(EngineRig& rig, const std::string& keys) {
    const CoutCapture lines;
    rig.press(keys);
    return lines.text();
}

void playToTheEnd(EngineRig& rig) {
    const CoutCapture quiet;
    rig.playShot();
}
} // namespace

// A shot of the potting practice saved with 'k' lands in $XDG_DATA_HOME/brellix/shots/ (made on the
// way), named by the date and time, and the console names the file. Played by the simulator and by
// the game (brellix --replay), the file ends every ball where the other leaves it, bit for bit.
TEST(ShotArchiveTest, ASavedShotEndsInTheSimulatorWhereTheGameReplaysItTo) {
    const ScratchDir scratch;
    // These nested folders do not exist yet, so the save passes only if it creates the whole
    // chain.
    const EnvironmentVariable data("XDG_DATA_HOME", scratch.path() + "/not/yet/there");
    EngineRig rig;
    pressed(rig, "yo");
    {
        const CoutCapture quiet;
        rig.engine->getMatch()->strike(Shot(Vector(0.03f, 0, 1), 11.0f));
    }
    playToTheEnd(rig);
    {
        const CoutCapture quiet;
        // Struck from the layout the first shot left rather than from the rack, so the file has to
        // carry positions that came out of the physics.
        rig.engine->getMatch()->strike(
            Shot(Vector(0.6f, 0, 1), 5.0f, Vector(-0.2f, 0.5f, 0))); // with side and follow
    }
    playToTheEnd(rig);
    const std::string line = pressed(rig, "k");
    // The group picks the path out of the console line. regex_match needs the whole text to fit,
    // so an extra line or a numbered suffix on the name would fail.
    const std::regex saved(std::string(ShotArchive::SAVED) + "(" + scratch.path() +
                           "/not/yet/there/brellix/shots/[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}\\.json)\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, saved)) << line;
    const std::string path = match[1];

    ShotFile::Setup setup;
    ASSERT_EQ(ShotArchive::load(path, setup), "");
    // The simulator gets the setup read back from the file, not the live table, so both runs start
    // from the same stored numbers.
    const nlohmann::json simulated = Simulator::play(setup);
    {
        const CoutCapture quiet;
        rig.state->setCurrentState(GameState::MAIN_MENU);
        rig.engine->playShotFile(path);
    }
    // Opening the file leaves its shot running. Without this state the next call would have no
    // shot to play and the comparison would mean nothing.
    ASSERT_EQ(rig.state->getCurrentState(), GameState::ANIMATION);
    playToTheEnd(rig);
    int potted = 0;
    for (const nlohmann::json& ball : simulated["balls"]) {
        const RigidBody* const played = rig.ball(ball["id"].get<int>());
        EXPECT_EQ(ball["in_play"].get<bool>(), played->isInPlay()) << "ball " << ball["id"];
        potted += played->isInPlay() ? 0 : 1;
        // For a potted ball it is enough that both runs took it out of play; its resting
        // coordinates are not compared.
        if (!played->isInPlay())
            continue;
        // Exact equality on purpose: a tolerance would hide digits lost in the JSON or a physics
        // step taken differently.
        EXPECT_EQ(ball["x"].get<real>(), played->getPosition().getX()) << "ball " << ball["id"];
        EXPECT_EQ(ball["z"].get<real>(), played->getPosition().getZ()) << "ball " << ball["id"];
    }
    std::cout << simulated["balls"].size() << " balls, " << potted << " potted, "
              << simulated["events"].size() << " events\n";
    // Guards against a shot that hits next to nothing, for which two runs would agree too easily.
    EXPECT_GT(simulated["events"].size(), 3u);

    // The file's shot is the new frame's first: 'u' takes it back to the file's layout.
    EXPECT_EQ(pressed(rig, "u"), "UNDO:: SHOT 1 TAKEN BACK\n");
    // Only the balls of this capture are compared; the shot is passed along to complete the setup.
    const ShotFile::Setup back = ShotFile::capture(*rig.engine->getPhysics(), setup.shot);
    // Stops the test on a mismatch, because the loop indexes both lists by the size of one.
    ASSERT_EQ(back.balls.size(), setup.balls.size());
    for (std::size_t i = 0; i < back.balls.size(); ++i) {
        EXPECT_EQ(back.balls[i].id, setup.balls[i].id);
        EXPECT_EQ(back.balls[i].x, setup.balls[i].x) << "ball " << back.balls[i].id;
        EXPECT_EQ(back.balls[i].z, setup.balls[i].z) << "ball " << back.balls[i].id;
    }
}

// The time is built from local calendar fields and formatted back as local time, so the expected
// name holds in any time zone. Number 1 adds no suffix, while 3 adds "-3".
TEST(ShotArchiveTest, FilesAreNamedByTheLocalDateAndTimeAndNeverOverwritten) {
    const ScratchDir scratch;
    const EnvironmentVariable data("XDG_DATA_HOME", scratch.path());
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    // Months in std::tm count from 0, so 11 is December, the 12 in the file name.
    noon.tm_mon = 11;
    noon.tm_mday = 21;
    noon.tm_hour = 12;
    noon.tm_min = 5;
    noon.tm_sec = 9;
    // A negative flag lets mktime work out whether daylight saving applies; a wrong fixed value
    // could shift the hour.
    noon.tm_isdst = -1;
    const std::time_t when = std::mktime(&noon);
    EXPECT_EQ(ShotArchive::fileName(when, 1), "2026-12-21-120509.json");
    EXPECT_EQ(ShotArchive::fileName(when, 3), "2026-12-21-120509-3.json");
    ShotFile::Setup setup;
    ASSERT_EQ(ShotFile::read(R"({"shot": {"direction": [0, 1], "speed": 2}})", setup), "");
    std::string error;
    const std::string first = ShotArchive::save(setup, when, error);
    // Same second, same folder: the plain name is taken by the first save, so this one moves on to
    // "-2".
    const std::string second = ShotArchive::save(setup, when, error);
    EXPECT_EQ(first, scratch.path() + "/brellix/shots/2026-12-21-120509.json") << error;
    EXPECT_EQ(second, scratch.path() + "/brellix/shots/2026-12-21-120509-2.json") << error;
    ShotFile::Setup back;
    EXPECT_EQ(ShotArchive::load(second, back), "");
    EXPECT_EQ(back.shot.getSpeed(), 2.0f);
}

// XDG_DATA_HOME unset or relative: the folder is under HOME, as the XDG base directories say.
TEST(ShotArchiveTest, TheFolderFollowsTheXdgRules) {
    const EnvironmentVariable home("HOME", "/home/player");
    std::string error;
    {
        // A relative value is passed over, and the default below HOME is used instead.
        const EnvironmentVariable data("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(ShotArchive::folder(error), "/home/player/.local/share/brellix/shots");
    }
    {
        const EnvironmentVariable data("XDG_DATA_HOME", "/data");
        EXPECT_EQ(ShotArchive::folder(error), "/data/brellix/shots");
    }
    const EnvironmentVariable data("XDG_DATA_HOME", "");
    const EnvironmentVariable noHome("HOME", "");
    EXPECT_EQ(ShotArchive::folder(error), "");
    EXPECT_NE(error, "");
}

// A folder that cannot be made (a file stands in its way): one line that says why; the game aims on.
TEST(ShotArchiveTest, AFolderThatCannotBeMadeIsReportedAndTheGameGoesOn) {
    const ScratchDir scratch;
    // A plain file stands where the data folder should be, so no subfolder can be made beneath it.
    const std::string blocker = scratch.write("data", bytesOf("a file, not a folder"));
    const EnvironmentVariable data("XDG_DATA_HOME", blocker);
    EngineRig rig;
    pressed(rig, "y");
    EXPECT_EQ(pressed(rig, "k"), std::string(ShotArchive::NOTHING_TO_SAVE_LINE) + "\n");
    pressed(rig, "h");
    playToTheEnd(rig);
    const std::string line = pressed(rig, "k");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check;
    // the rest of the line is left open.
    EXPECT_EQ(line.rfind(ShotArchive::NOT_SAVED + std::string("cannot make the folder ") + blocker, 0), 0u)
        << line;
    EXPECT_EQ(rig.state->getCurrentState(), GameState::HIT_BALL);
}

// Files that cannot be played: one line naming the file and what is wrong with it, and the game
// stays in the main menu with nothing racked.
TEST(ShotArchiveTest, BadShotFilesAreRefusedWithAReasonAndTheGameStaysWhereItWas) {
    struct BadFile {
        const char* name;
        std::string text;
        const char* reason;
    };
    // Lacks the outer braces, since the cases splice it in after their balls and close the object
    // themselves. The shot is valid, which leaves the ball as the only fault.
    const std::string shot = R"("shot": {"direction": [0, 1], "speed": 2})";
    // A ball with a missing field is named by its place in the list, one off the table by its id:
    // "ball 0" has id 21, while "ball 3" is the second entry. The oversized file is one byte over
    // the limit and all spaces, yet the reason given is its size, not its JSON.
    const BadFile cases[] = {
        {"not-json.json", "this is not JSON {", "the input is not JSON"},
        {"no-shot.json", R"({"balls": [{"id": 21, "x": 0, "z": 0}]})", "there is no \"shot\""},
        {"no-speed.json", R"({"shot": {"direction": [0, 1]}})",
         "\"shot\" needs a \"direction\" and a \"speed\""},
        {"no-z.json", R"({"balls": [{"id": 21, "x": 0}], )" + shot + "}",
         "ball 0 needs an \"id\", an \"x\" and a \"z\""},
        {"off-table.json",
         R"({"balls": [{"id": 21, "x": 0, "z": 0}, {"id": 3, "x": 1.5, "z": 0}], )" + shot + "}",
         "ball 3 is off the table"},
        {"too-big.json", std::string(ShotFile::MAX_BYTES + 1, ' '), "larger than 1048576 bytes (1 MiB)"},
    };
    const ScratchDir scratch;
    std::vector<std::pair<std::string, std::string>> files;
    for (const BadFile& c : cases)
        files.push_back({scratch.write(c.name, bytesOf(c.text)), c.reason});
    files.push_back({scratch.path() + "/missing.json", "no such file"});
    files.push_back({scratch.path(), "a folder, not a file"});
    const std::string loop = scratch.path() + "/loop.json";
    // The link points to itself, so following it never reaches a file.
    std::filesystem::create_symlink(loop, loop);
    files.push_back({loop, "the path runs into a loop of symbolic links"});
    files.push_back({scratch.path() + "/" + std::string(300, 'a') + ".json", "the path is too long"});
    for (const auto& file : files) {
        // A fresh rig for each file keeps one refusal from affecting the next, and it is built
        // before the capture so that only the refusal is compared.
        EngineRig rig;
        const CoutCapture lines;
        rig.engine->playShotFile(file.first);
        EXPECT_EQ(lines.text(), ShotArchive::NOT_PLAYED + file.first + ": " + file.second + "\n");
        EXPECT_EQ(rig.state->getCurrentState(), GameState::MAIN_MENU) << file.first;
        EXPECT_TRUE(rig.engine->getLogic()->getBalls().empty()) << file.first;
    }
}

// "--replay FILE" is the game's; everything else goes on to GLUT in its order.
TEST(CommandLineTest, TakesTheShotFileOutAndLeavesTheRestForGlut) {
    struct Case {
        std::vector<std::string> arguments;
        std::string file;
        std::vector<std::string> left;
        std::string printed;
    };
    const Case cases[] = {
        {{"brellix"}, "", {"brellix"}, ""},
        {{"brellix", "-gldebug"}, "", {"brellix", "-gldebug"}, ""},
        {{"brellix", "--replay", "shot.json", "-display", ":1"},
         "shot.json",
         {"brellix", "-display", ":1"},
         ""},
        {{"brellix", "-gldebug", "--replay", "a b.json"}, "a b.json", {"brellix", "-gldebug"}, ""},
        {{"brellix", "-gldebug", "--replay"},
         "",
         {"brellix", "-gldebug"},
         std::string(CommandLine::MISSING_FILE_LINE) + "\n"},
        {{"brellix", "--replay", "", "-gldebug"},
         "",
         {"brellix", "-gldebug"},
         std::string(CommandLine::MISSING_FILE_LINE) + "\n"},
    };
    for (const Case& c : cases) {
        // argv needs writable characters, so the arguments are copied. The copy must not grow
        // afterwards, as argv points into its strings.
        std::vector<std::string> storage = c.arguments;
        std::vector<char*> argv;
        for (std::string& argument : storage)
            argv.push_back(argument.data());
        // Ends the array with a null as main's argv does; argc is taken from the strings and does
        // not count it.
        argv.push_back(nullptr);
        int argc = static_cast<int>(storage.size());
        const CoutCapture printed;
        // Changes argc and argv in place: "brellix --replay shot.json -display :1" goes in with
        // argc 5 and comes out with 3, the later arguments moved down.
        EXPECT_EQ(CommandLine::takeShotFile(argc, argv.data()), c.file);
        EXPECT_EQ(std::vector<std::string>(argv.begin(), argv.begin() + argc), c.left);
        // The closing null has to move down with the arguments, so the shortened array still ends
        // as main's does.
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
        EXPECT_EQ(printed.text(), c.printed);
    }
}

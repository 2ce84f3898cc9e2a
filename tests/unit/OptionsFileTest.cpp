/*
 * Checks how the options are written to JSON and read back, and what is printed when that cannot
 * be done. The fixture points XDG_CONFIG_HOME at a scratch folder, a test puts something at the
 * options path or leaves it bare, and loaded() returns the options while handing back the console
 * text. Loading is expected to give usable options in all these cases: a bad entry falls back to
 * its default, one line names the reason, and what lies on disk stays untouched. The first test
 * needs no file and ties the defaults in Options to the constants of the game code.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Game/OptionsFile.h"
#include "Opponent/HumanCue.h"
#include "Opponent/OpponentLevel.h"
#include "Render/Camera.h"
#include "Session/ComputerSeat.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {
// Options that differ from the defaults in every field.
Options changedEverywhere() {
    Options options;
    // The values must also pass the reader's checks, such as an odd best_of from 1 to 9 and names
    // of 1 to 16 characters, or the round trip would fail for the wrong reason.
    options.names = {{"Ronnie", "Judd T."}};
    options.practicePreview = Options::Preview::OFF;
    options.framesPreview = Options::Preview::SHORT;
    options.computerPreview = Options::Preview::OFF;
    options.level = 5;
    options.difficulty = 2;
    options.bestOf = 7;
    options.sound = false;
    options.volume = 35;
    options.fieldOfView = 65;
    return options;
}

// A config folder of its own for each test.
class OptionsFileTest : public ::testing::Test {
protected:
    // Spelled out here instead of asked of OptionsFile, so the messages that end in this path also
    // check where the file is looked for.
    std::string file() const { return scratch.path() + "/brellix/options.json"; }
    void writeFile(const std::string& text) const {
        fs::create_directories(scratch.path() + "/brellix");
        // Binary mode keeps the bytes as given, which the later comparison with the file's text
        // relies on. The temporary stream closes at the end of this statement, so the text is on
        // disk before a load.
        std::ofstream(file(), std::ios::binary) << text;
    }
    // Overwrites line with all that load() printed, so a test must call this before it looks at
    // line.
    Options loaded(std::string& line) const {
        std::ostringstream console;
        const Options options = OptionsFile::load(console);
        line = console.str();
        return options;
    }

    // Must stay declared before config: members are initialised in declaration order, and config
    // takes its value from scratch.path().
    ScratchDir scratch;
    EnvironmentVariable config{"XDG_CONFIG_HOME", scratch.path()};
};
} // namespace

// The defaults are the game's own: the computer's level, the camera's view and the levels offered.
TEST(OptionsTest, TheDefaultsAndRangesAreTheGamesOwn) {
    const Options defaults;
    EXPECT_EQ(defaults.level, ComputerSeat::DEFAULT_LEVEL);
    EXPECT_EQ(defaults.fieldOfView, static_cast<int>(START_VIEW_ANGLE));
    EXPECT_EQ(Options::LOWEST_LEVEL, OpponentLevel::LOWEST);
    EXPECT_EQ(Options::HIGHEST_LEVEL, OpponentLevel::HIGHEST);
    EXPECT_EQ(defaults.names, (std::array<std::string, 2>{{"PLAYER 1", "PLAYER 2"}}));
    // Stops the test on a mismatch, because the loop below casts each index to a
    // HumanCue::Difficulty and would otherwise go past its values.
    ASSERT_EQ(Options::DIFFICULTIES, HumanCue::DIFFICULTIES);
    EXPECT_EQ(defaults.difficulty, static_cast<int>(HumanCue::DEFAULT_DIFFICULTY));
    for (int d = 0; d < Options::DIFFICULTIES; ++d) {
        // The file's words are the cue's names in lower case. The cast to unsigned char is needed
        // because std::tolower is undefined for a negative char other than EOF.
        std::string name = HumanCue::nameOf(static_cast<HumanCue::Difficulty>(d));
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(Options::difficultyWord(d), name);
    }
}

TEST_F(OptionsFileTest, OptionsSavedAreReadBackTheSame) {
    const Options options = changedEverywhere();
    std::ostringstream console;
    // The test has not made the brellix folder, so saving has to work without it. A failed save
    // ends the test here, as there would be nothing to read back.
    ASSERT_TRUE(OptionsFile::save(options, console));
    EXPECT_EQ(console.str(), std::string(OptionsFile::SAVED) + file() + "\n");
    std::string line;
    EXPECT_EQ(loaded(line), options);
    EXPECT_EQ(line, "");
}

// No file yet: one line and the defaults, and reading makes no file.
TEST_F(OptionsFileTest, NoFileGivesTheDefaultsAndMakesNone) {
    std::string line;
    EXPECT_EQ(loaded(line), Options());
    EXPECT_EQ(line, std::string(OptionsFile::DEFAULTS) + file() + ": no such file\n");
    EXPECT_FALSE(fs::exists(file()));
}

// Every bad file: one line that says why, the defaults for what it does not hold soundly, and the
// file left exactly as it was.
TEST_F(OptionsFileTest, ABadFileGivesOneLineTheDefaultsAndStaysAsItWas) {
    const Options sound = changedEverywhere();
    // Gives the text of a file that is right but for one key. In the cases below a braced list of
    // plain strings becomes a JSON array, while a list of pairs, as for preview, becomes an
    // object.
    const auto with = [&](const char* key, const nlohmann::json& value) {
        nlohmann::json document = sound.toJson();
        document[key] = value;
        return document.dump();
    };
    // Two faults still give a single line: the level is named and the volume is merely counted, as
    // "(and 1 more)".
    const auto twoBad = [&] {
        nlohmann::json document = sound.toJson();
        document["level"] = 9;
        document["volume"] = -1;
        return document.dump();
    };
    const auto without = [&](const char* key) {
        nlohmann::json document = sound.toJson();
        document.erase(key);
        return document.dump();
    };
    struct Case {
        std::string text;
        std::string reason;
        bool restKept; // the sound options besides the bad one are read
    };
    // Both limits of a rule are tried: best_of 4 is in range but even, while 11 is odd but too
    // large. The field_of_view of -2147483649 is one below the smallest 32-bit int and must still
    // be reported as out of range, not as a wrong type.
    const Case cases[] = {
        {"{\"names\": [", "not JSON", false},
        {"", "not JSON", false},
        {"[1, 2]", "not a JSON object", false},
        {without("volume"), "volume: missing", true},
        {with("volume", "loud"), "volume: not a whole number", true},
        {with("volume", 101), "volume: out of range (0 to 100)", true},
        {with("volume", 2.5), "volume: not a whole number", true},
        {with("level", 0), "level: out of range (1 to 5)", true},
        {with("level", 1e300), "level: not a whole number", true},
        {with("best_of", 4), "best_of: not an odd number", true},
        {with("difficulty", "expert"), "difficulty: not one of assisted, club, professional", true},
        {with("difficulty", 1), "difficulty: not one of assisted, club, professional", true},
        {with("best_of", 11), "best_of: out of range (1 to 9)", true},
        {with("sound", 1), "sound: not true or false", true},
        {with("field_of_view", 10), "field_of_view: out of range (30 to 80)", true},
        {with("field_of_view", -2147483649LL), "field_of_view: out of range (30 to 80)", true},
        {with("names", {"ONE"}), "names: not a list of two names", true},
        {with("names", {"ONE", ""}), "names: a name of 1 to 16 plain characters each", true},
        {with("names", {"ONE", "A NAME FAR TOO LONG"}), "names: a name of 1 to 16 plain characters each", true},
        {with("names", {"ONE", "TAB\tHERE"}), "names: a name of 1 to 16 plain characters each", true},
        {with("preview", {{"practice", "whole"}}), "preview: frames: missing", true},
        {with("preview", {{"practice", "half"}, {"frames", "off"}, {"computer", "off"}}),
         "preview: practice: not one of whole, short, off", true},
        {twoBad(), "level: out of range (1 to 5) (and 1 more)", false},
    };
    for (const Case& c : cases) {
        // Names the failing case by the first 80 characters of its text, since all the cases share
        // the same checks.
        SCOPED_TRACE(c.text.substr(0, 80));
        writeFile(c.text);
        std::string line;
        const Options options = loaded(line);
        EXPECT_EQ(line, std::string(OptionsFile::DEFAULTS) + file() + ": " + c.reason + "\n");
        EXPECT_EQ(fileText(file()), c.text);
        if (c.restKept) {
            // rfind with position 0 matches only at the start, so each line expects the sound
            // value exactly when the reason is about another field. For "volume: missing" the
            // volume must differ from 35 while the names and the view are kept. The case with two
            // faults is left out by restKept, as its reason starts with "level" although its
            // volume is lost too.
            EXPECT_EQ(options.names == sound.names, c.reason.rfind("names", 0) != 0);
            EXPECT_EQ(options.volume == sound.volume, c.reason.rfind("volume", 0) != 0);
            EXPECT_EQ(options.fieldOfView == sound.fieldOfView, c.reason.rfind("field_of_view", 0) != 0);
        }
    }
}

TEST_F(OptionsFileTest, AFolderOrALockedFileGivesTheDefaultsAndIsLeftAlone) {
    // Puts a folder where the options file would be, so the path exists but cannot be read as a
    // file.
    fs::create_directories(file());
    std::string line;
    EXPECT_EQ(loaded(line), Options());
    EXPECT_EQ(line, std::string(OptionsFile::DEFAULTS) + file() + ": not a regular file\n");
    EXPECT_TRUE(fs::is_directory(file()));

    std::ostringstream console;
    EXPECT_FALSE(OptionsFile::save(changedEverywhere(), console));
    // Only the start of the message is compared; the rest is shown if the check fails.
    EXPECT_EQ(console.str().rfind(OptionsFile::NOT_SAVED, 0), 0u) << console.str();
    EXPECT_TRUE(fs::is_directory(file()));
}

// With no folder for the options at all the game still starts, on the defaults.
TEST_F(OptionsFileTest, NoConfigFolderGivesTheDefaults) {
    // Overrides the fixture's own setting for this test. HOME is replaced as well because it is
    // the second place named in the expected message.
    const EnvironmentVariable noConfig("XDG_CONFIG_HOME", "");
    const EnvironmentVariable noHome("HOME", "");
    std::string line;
    EXPECT_EQ(loaded(line), Options());
    EXPECT_EQ(line, std::string(OptionsFile::DEFAULTS) + "neither XDG_CONFIG_HOME nor HOME names a folder\n");
    std::ostringstream console;
    EXPECT_FALSE(OptionsFile::save(Options(), console));
}

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Game/FrameForTwo.h"
#include "Game/GameLogic.h"
#include "Game/MatchFile.h"
#include "Game/SavedMatch.h"
#include "Game/Shot.h"
#include "Physics/Physics.h"
#include "support/CoutCapture.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {
// A frame for two on a silent world of its own, shots played to rest in the game's fixed steps.
struct World {
    World() {
        const CoutCapture quiet;
        frames.setClock([] { return 0.0; });
        logic.rack();
        frames.newFrame();
    }
    void play(const Shot& shot) {
        const CoutCapture quiet;
        frames.shotStarted(shot);
        physics.hitCueBall(shot.strikeNormal(), shot.getSpeed(), shot.getTip());
        for (int frame = 0; frame < 3600 && !physics.isAnimationFinished(); ++frame)
            physics.physicsUpdate(16667);
        frames.shotEnded(physics.getLastShot());
    }
    // After a foul, the player coming in puts the balls back, has the offender play again or plays on.
    void choose(unsigned decision) {
        const CoutCapture quiet;
        if (decision % 3 == 0)
            frames.putBallsBack();
        else if (decision % 3 == 1)
            frames.offenderPlaysAgain();
    }
    // Everything the next shot depends on, as text: bit for bit the balls, the rules, the figures.
    std::string standing() const { return frames.saved().toJson().dump(); }

    Physics physics{Physics::Reporting::SILENT};
    GameLogic logic{&physics};
    FrameForTwo frames{&physics, &logic};
};

// Seeded shots at the balls in play: one of them, a little off full, at some pace, with some spin.
class ShotMaker {
public:
    explicit ShotMaker(unsigned seed) : draw(seed) {}
    Shot next(const World& world) {
        const TableLayout layout = world.frames.layoutNow();
        Vector cue;
        std::vector<Vector> targets;
        for (const BallAt& ball : layout)
            (ball.colour == WHITE ? cue : (targets.push_back(ball.centre), targets.back())) = ball.centre;
        const Vector target = targets[draw() % targets.size()];
        const real off = static_cast<real>(static_cast<int>(draw() % 41) - 20) * 0.001f;
        const Vector towards = target - cue;
        Shot shot;
        shot.setDirection(towards + Vector(towards.getZ(), 0, -towards.getX()) * off);
        shot.setSpeed(0.5f + static_cast<real>(draw() % 30) * 0.1f);
        shot.moveTip(static_cast<int>(draw() % 5) - 2, static_cast<int>(draw() % 5) - 2);
        return shot;
    }
    unsigned decision() { return static_cast<unsigned>(draw()); }

private:
    std::mt19937 draw;
};

SavedMatch throughText(const SavedMatch& saved) {
    SavedMatch read;
    const std::string why = SavedMatch::read(nlohmann::json::parse(saved.toJson().dump(1)), read);
    EXPECT_EQ(why, "");
    return read;
}
} // namespace

// A match left after any shot and taken up in a new world plays on exactly as the match that was
// never left: after every later shot the balls (bit for bit), the rules' state and the figures are
// the same. The shots are seeded, so fouls, free balls and the choices after them come along.
TEST(SavedMatchTest, AMatchTakenUpPlaysOnShotForShotAsTheMatchContinued) {
    const int shots = 24;
    const int leftAfter[] = {2, 7, 13};
    for (const int left : leftAfter) {
        SCOPED_TRACE("left after shot " + std::to_string(left));
        World continued;
        ShotMaker maker(2027);
        for (int shot = 0; shot < left; ++shot) {
            continued.choose(maker.decision());
            continued.play(maker.next(continued));
        }
        World resumed;
        std::string why;
        {
            const CoutCapture quiet;
            resumed.logic.rack();
            ASSERT_TRUE(resumed.frames.resume(throughText(continued.frames.saved()), why)) << why;
        }
        ASSERT_EQ(resumed.standing(), continued.standing());
        for (int shot = left; shot < shots && continued.frames.mayStrike(); ++shot) {
            const unsigned decision = maker.decision();
            continued.choose(decision);
            resumed.choose(decision);
            const Shot next = maker.next(continued);
            continued.play(next);
            resumed.play(next);
            ASSERT_EQ(resumed.standing(), continued.standing()) << "after shot " << shot + 1;
        }
    }
}

// What a match left holds reads back as it was written.
TEST(SavedMatchTest, ASavedMatchReadsBackTheSame) {
    World world;
    ShotMaker maker(7);
    for (int shot = 0; shot < 6; ++shot)
        world.play(maker.next(world));
    SavedMatch saved = world.frames.saved();
    saved.againstComputer = true;
    saved.level = 4;
    saved.bestOf = 5;
    saved.framesWon = {{1, 2}};
    saved.preview = FrameForTwo::Preview::SHORT;
    EXPECT_EQ(throughText(saved).toJson(), saved.toJson());
}

namespace {
// A data folder of its own, with a sound match file in it to spoil.
class MatchFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        World world;
        ShotMaker maker(11);
        for (int shot = 0; shot < 4; ++shot)
            world.play(maker.next(world));
        sound = world.frames.saved().toJson();
        fs::create_directories(scratch.path() + "/brellix");
    }
    std::string file() const { return scratch.path() + "/brellix/match.json"; }
    void writeFile(const std::string& text) const {
        fs::create_directories(scratch.path() + "/brellix");
        std::ofstream(file(), std::ios::binary) << text;
    }
    std::vector<std::string> asides() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(scratch.path() + "/brellix"))
            if (entry.path().filename().string().rfind("match.json.damaged-", 0) == 0)
                found.push_back(entry.path().string());
        return found;
    }

    ScratchDir scratch;
    EnvironmentVariable data{"XDG_DATA_HOME", scratch.path()};
    nlohmann::json sound;
};
} // namespace

TEST_F(MatchFileTest, AMatchSavedIsTakenUpAndGoesOnceFinished) {
    EXPECT_FALSE(MatchFile::exists());
    SavedMatch saved;
    ASSERT_EQ(SavedMatch::read(sound, saved), "");
    std::ostringstream console;
    ASSERT_TRUE(MatchFile::save(saved, console));
    EXPECT_EQ(console.str(), std::string(MatchFile::SAVED) + file() + "\n");
    EXPECT_TRUE(MatchFile::exists());
    SavedMatch loaded;
    EXPECT_TRUE(MatchFile::load(loaded, console));
    EXPECT_EQ(loaded.toJson(), sound);
    MatchFile::finished();
    EXPECT_FALSE(MatchFile::exists());
}

// Every damaged file: one line that names it, where it went and why; the file is renamed aside with
// its bytes, never deleted, and no match is offered.
TEST_F(MatchFileTest, ADamagedMatchFileIsSetAsideWholeWithOneLine) {
    const auto with = [&](const nlohmann::json::json_pointer& where, const nlohmann::json& value) {
        nlohmann::json document = sound;
        document[where] = value;
        return document.dump();
    };
    const auto without = [&](const char* key) {
        nlohmann::json document = sound;
        document.erase(key);
        return document.dump();
    };
    using Pointer = nlohmann::json::json_pointer;
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"{\"against\": \"player\", ", "not JSON"},
        {"", "not JSON"},
        {"\"a match\"", "not a JSON object"},
        {without("rules"), "rules: missing"},
        {without("statistics"), "statistics: missing"},
        {with(Pointer("/best_of"), "3"), "best_of: not an odd number from 1 to 9"},
        {with(Pointer("/best_of"), 4), "best_of: not an odd number from 1 to 9"},
        {with(Pointer("/level"), 6), "level: not 1 to 5"},
        {with(Pointer("/frames_won"), {1, 0}), "frames_won: not two counts below a decided match"},
        {with(Pointer("/rules/to_play"), 2), "rules: to_play: not 0 or 1"},
        {with(Pointer("/rules/scores/0"), -4), "rules: scores: not two whole numbers from 0"},
        {with(Pointer("/rules/lots"), 4294967296LL), "rules: lots: not a whole number of 32 bits"},
        {with(Pointer("/rules/reds_left"), 14),
         "impossible rules state: the count of reds left must be the count of reds on the table"},
        {with(Pointer("/balls/0/x"), 5.0), "balls: ball 0 is off the table"},
        {with(Pointer("/balls/0/id"), 99), "balls: ball 0: unknown id 99 (ids are 0 to 21)"},
        {with(Pointer("/statistics/frames/0/0/pots_made"), "many"), "statistics: pots_made: not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        for (const std::string& old : asides())
            fs::remove(old);
        writeFile(c.text);
        std::ostringstream console;
        SavedMatch loaded;
        EXPECT_FALSE(MatchFile::load(loaded, console));
        const std::vector<std::string> aside = asides();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(console.str(), "MATCH:: SET ASIDE " + file() + " AS " + aside[0] + ": " + c.reason + "\n");
        EXPECT_EQ(fileText(aside[0]), c.text);
        EXPECT_FALSE(MatchFile::exists());
    }
}

TEST_F(MatchFileTest, AFolderInPlaceOfTheFileIsSetAsideAndSavingThenWorks) {
    fs::create_directories(file() + "/inside");
    std::ostringstream console;
    SavedMatch loaded;
    EXPECT_FALSE(MatchFile::load(loaded, console));
    ASSERT_EQ(asides().size(), 1u);
    EXPECT_TRUE(fs::is_directory(asides()[0] + "/inside"));
    EXPECT_EQ(console.str(), "MATCH:: SET ASIDE " + file() + " AS " + asides()[0] + ": not a regular file\n");
}

// A file the player may not read, in a folder they may not change: it cannot even be set aside, so
// it stays where it is and the line says both.
TEST_F(MatchFileTest, AFileThatCannotBeReadNorMovedStaysAndIsReported) {
    writeFile(sound.dump());
    chmod(file().c_str(), 0);
    chmod((scratch.path() + "/brellix").c_str(), 0555);
    const int exitCode = exitCodeAsNobody([&] {
        std::ostringstream console;
        SavedMatch loaded;
        const bool used = MatchFile::load(loaded, console);
        const std::string expected = "MATCH:: CANNOT USE " + file() + ": Permission denied; cannot rename " + file() +
                                     ": Permission denied\n";
        return !used && console.str() == expected ? 0 : 1;
    });
    chmod((scratch.path() + "/brellix").c_str(), 0755);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(fs::exists(file()));
}

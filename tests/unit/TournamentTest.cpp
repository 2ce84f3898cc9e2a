#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Game/Tournament.h"
#include "Game/TournamentFile.h"
#include "Opponent/LevelHeadToHead.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {
// The higher level always wins a frame; of two at one level, the tie's first player.
double higherWins(int first, int second) {
    return first >= second ? 1.0 : 0.0;
}

// A tournament drawn in the order of the entrants' numbers: the person (0) against ALBA KERR (5),
// RUAIRI DOYLE (4) against MEI LIN HO (4), OWEN PRYCE (3) against TOVE LUND (3), SANJAY RAO (2)
// against NELL BRIGGS (1).
nlohmann::json inOrder() {
    nlohmann::json document = Tournament::drawn("ADA", 1, higherWins).toJson();
    document["draw"] = {0, 1, 2, 3, 4, 5, 6, 7};
    document["results"] = {{nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr}, {nullptr}};
    return document;
}

Tournament readOrFail(const nlohmann::json& document) {
    Tournament tournament;
    const std::string why = Tournament::read(document, higherWins, tournament);
    EXPECT_EQ(why, "");
    return tournament;
}

std::pair<int, int> playersOf(const Tournament& tournament, int round, int index) {
    const Tournament::Tie tie = tournament.tie(round, index);
    return {tie.first, tie.second};
}
} // namespace

// Any seed: the eight are each drawn once, the person first among the entrants under the name
// given, the computers at mixed levels; every quarter-final without the person is decided at once,
// the person's waits. The same seed draws the same tournament.
TEST(TournamentTest, TheDrawTakesEachEntrantOnceAndDecidesTheTiesWithoutThePerson) {
    std::set<std::vector<int>> draws;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const Tournament tournament = Tournament::drawn("ADA", seed, LevelHeadToHead::frameChance);
        std::vector<int> draw(tournament.getDraw().begin(), tournament.getDraw().end());
        draws.insert(draw);
        std::sort(draw.begin(), draw.end());
        EXPECT_EQ(draw, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        ASSERT_EQ(tournament.getEntrants().size(), 8u);
        EXPECT_EQ(tournament.getEntrants()[0], (Tournament::Entrant{"ADA", Tournament::PERSON_LEVEL}));
        std::set<int> levels;
        for (std::size_t i = 1; i < 8; ++i)
            levels.insert(tournament.getEntrants()[i].level);
        EXPECT_EQ(levels, (std::set<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(tournament.roundNow(), 0);
        for (int index = 0; index < 4; ++index) {
            const Tournament::Tie tie = tournament.tie(0, index);
            EXPECT_EQ(tie.result.has_value(), !tie.hasPerson()) << index;
            if (tie.result) {
                EXPECT_EQ((*tie.result)[0] + (*tie.result)[1], 1) << "best of 1";
            }
            if (tie.hasPerson()) {
                EXPECT_EQ(tournament.personsOpponent(), tie.first == 0 ? tie.second : tie.first);
            }
        }
        EXPECT_EQ(tournament.toJson(), Tournament::drawn("ADA", seed, LevelHeadToHead::frameChance).toJson());
    }
    EXPECT_GT(draws.size(), 30u) << "the seeds draw different tournaments";
}

// The person's results, round after round, and where they take the tournament: the winners meet in
// the next round, the ties the person does not play decided on the way.
TEST(TournamentTest, TheWinnersOfTwoTiesMeetInTheNextRound) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> personsResults; // the person's frames, the opponent's
        std::pair<int, int> firstSemiFinal;
        std::pair<int, int> final;
        int champion; // -1: not over
    };
    // Higher levels win: RUAIRI DOYLE (2) and OWEN PRYCE (4) win as the first of two at one level,
    // SANJAY RAO (6) beats NELL BRIGGS; OWEN PRYCE beats SANJAY RAO in the other semi-final.
    const Case cases[] = {
        {"won the quarter-final", {{1, 0}}, {0, 2}, {-1, 4}, -1},
        {"lost the quarter-final", {{0, 1}}, {1, 2}, {1, 4}, 1},
        {"won the semi-final", {{1, 0}, {2, 1}}, {0, 2}, {0, 4}, -1},
        {"lost the semi-final", {{1, 0}, {0, 2}}, {0, 2}, {2, 4}, 2},
        {"won the final", {{1, 0}, {2, 0}, {3, 2}}, {0, 2}, {0, 4}, 0},
        {"lost the final", {{1, 0}, {2, 0}, {1, 3}}, {0, 2}, {0, 4}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tournament tournament = readOrFail(inOrder());
        EXPECT_EQ(playersOf(tournament, 1, 1), std::make_pair(4, 6)) << "decided with the draw";
        int round = 0;
        for (const auto& [person, opponent] : c.personsResults) {
            EXPECT_EQ(tournament.roundNow(), round);
            ASSERT_TRUE(tournament.personsTieDecided(person, opponent, higherWins));
            ++round;
        }
        EXPECT_EQ(playersOf(tournament, 1, 0), c.firstSemiFinal);
        EXPECT_EQ(playersOf(tournament, 2, 0), c.final);
        EXPECT_EQ(tournament.champion(), c.champion);
        EXPECT_EQ(tournament.isOver(), c.champion >= 0);
        EXPECT_EQ(tournament.personsTie() < 0, c.champion >= 0);
    }
}

// Frames that do not decide the round's best of are refused and change nothing.
TEST(TournamentTest, OnlyFramesThatDecideTheTieAreTaken) {
    struct Case {
        int roundsWon; // by the person before
        int person;
        int opponent;
    };
    const Case refused[] = {{0, 2, 0}, {0, 1, 1}, {0, 0, 0}, {1, 1, 1}, {1, 3, 0}, {1, 2, 2}, {2, 4, 3}, {2, -1, 3}};
    for (const Case& c : refused) {
        SCOPED_TRACE(std::to_string(c.roundsWon) + ": " + std::to_string(c.person) + "-" + std::to_string(c.opponent));
        Tournament tournament = readOrFail(inOrder());
        const std::pair<int, int> wins[] = {{1, 0}, {2, 0}};
        for (int round = 0; round < c.roundsWon; ++round)
            ASSERT_TRUE(tournament.personsTieDecided(wins[round].first, wins[round].second, higherWins));
        const nlohmann::json before = tournament.toJson();
        EXPECT_FALSE(tournament.personsTieDecided(c.person, c.opponent, higherWins));
        EXPECT_EQ(tournament.toJson(), before);
    }
    Tournament out = readOrFail(inOrder());
    ASSERT_TRUE(out.personsTieDecided(0, 1, higherWins));
    EXPECT_FALSE(out.personsTieDecided(1, 0, higherWins)) << "no tie for a person who is out";
}

// A tie between computers: frame by frame from the seed and its place, until one has the frames to
// win; the stronger wins the share of frames its chance gives.
TEST(TournamentTest, AComputerTieIsPlayedFrameByFrameFromTheSeed) {
    EXPECT_EQ(Tournament::decide(1.0, 5, 7, 2, 0), (Tournament::Frames{{3, 0}}));
    EXPECT_EQ(Tournament::decide(0.0, 3, 7, 1, 1), (Tournament::Frames{{0, 2}}));
    int framesFirst = 0, frames = 0;
    for (std::uint64_t seed = 0; seed < 400; ++seed)
        for (int index = 0; index < 4; ++index) {
            const Tournament::Frames won = Tournament::decide(0.8, 1, seed, 0, index);
            framesFirst += won[0];
            frames += won[0] + won[1];
            EXPECT_EQ(won, Tournament::decide(0.8, 1, seed, 0, index));
        }
    EXPECT_NEAR(static_cast<double>(framesFirst) / frames, 0.8, 0.03);
}

// The chance between levels: the measured head-to-head of neighbours, the two sides adding to 1,
// rising with the gap.
TEST(TournamentTest, TheLevelsChanceFollowsTheirMeasuredHeadToHead) {
    EXPECT_NEAR(LevelHeadToHead::frameChance(5, 4), 20.5 / 21, 1e-9);
    EXPECT_NEAR(LevelHeadToHead::frameChance(2, 1), 18.5 / 21, 1e-9);
    EXPECT_NEAR(LevelHeadToHead::frameChance(3, 3), 0.5, 1e-12);
    for (int a = 1; a <= 5; ++a)
        for (int b = 1; b <= 5; ++b) {
            EXPECT_NEAR(LevelHeadToHead::frameChance(a, b) + LevelHeadToHead::frameChance(b, a), 1.0, 1e-12);
            if (a < 5) {
                EXPECT_GT(LevelHeadToHead::frameChance(a + 1, b), LevelHeadToHead::frameChance(a, b));
            }
        }
}

namespace {
// A data folder of its own.
class TournamentFileTest : public ::testing::Test {
protected:
    std::string file() const { return scratch.path() + "/brellix/tournament.json"; }
    void writeFile(const std::string& text) const {
        fs::create_directories(scratch.path() + "/brellix");
        std::ofstream(file(), std::ios::binary) << text;
    }
    std::vector<std::string> asides() const {
        std::vector<std::string> found;
        if (fs::exists(scratch.path() + "/brellix"))
            for (const fs::directory_entry& entry : fs::directory_iterator(scratch.path() + "/brellix"))
                if (entry.path().filename().string().rfind("tournament.json.damaged-", 0) == 0)
                    found.push_back(entry.path().string());
        return found;
    }

    ScratchDir scratch;
    EnvironmentVariable data{"XDG_DATA_HOME", scratch.path()};
};
} // namespace

// Kept after every step and taken up in a new run, the tournament goes on exactly as the one never
// left: the same draw, results and next ties, whatever the person does from there.
TEST_F(TournamentFileTest, ATournamentTakenUpGoesOnAsTheOneNeverLeft) {
    for (std::uint64_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(seed);
        Tournament played = Tournament::drawn("ADA", seed, LevelHeadToHead::frameChance);
        const std::pair<int, int> personsResults[] = {{1, 0}, {2, 1}, {2, 3}};
        for (const auto& [person, opponent] : personsResults) {
            std::ostringstream console;
            ASSERT_TRUE(TournamentFile::save(played, console));
            EXPECT_EQ(console.str(), std::string(TournamentFile::SAVED) + file() + "\n");
            Tournament taken;
            ASSERT_EQ(TournamentFile::load(LevelHeadToHead::frameChance, taken, console), TournamentFile::Found::LOADED);
            EXPECT_EQ(taken.toJson(), played.toJson());
            ASSERT_TRUE(played.personsTieDecided(person, opponent, LevelHeadToHead::frameChance));
            ASSERT_TRUE(taken.personsTieDecided(person, opponent, LevelHeadToHead::frameChance));
            EXPECT_EQ(taken.toJson(), played.toJson());
        }
        EXPECT_TRUE(played.isOver());
        EXPECT_EQ(played.champion(), played.tie(2, 0).first == 0 ? played.tie(2, 0).second : played.tie(2, 0).first);
    }
}

// A file with results missing for ties between computers has them decided as a new draw would.
TEST_F(TournamentFileTest, TiesWithoutThePersonLeftOutOfTheFileAreDecidedAsTheyWouldHaveBeen) {
    const Tournament drawn = Tournament::drawn("ADA", 5, LevelHeadToHead::frameChance);
    nlohmann::json document = drawn.toJson();
    document["results"] = {{nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr}, {nullptr}};
    Tournament read;
    ASSERT_EQ(Tournament::read(document, LevelHeadToHead::frameChance, read), "");
    EXPECT_EQ(read.toJson(), drawn.toJson());
}

// Every damaged file: one line that names it, where it went and why; the file is renamed aside with
// its bytes, never deleted, and there is no tournament to take up.
TEST_F(TournamentFileTest, ADamagedTournamentFileIsSetAsideWholeWithOneLine) {
    const nlohmann::json sound = inOrder();
    using Pointer = nlohmann::json::json_pointer;
    const auto with = [&](const char* where, const nlohmann::json& value) {
        nlohmann::json document = sound;
        document[Pointer(where)] = value;
        return document.dump();
    };
    const auto without = [&](const char* key) {
        nlohmann::json document = sound;
        document.erase(key);
        return document.dump();
    };
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"{\"seed\": 1, ", "not JSON"},
        {"[1, 2]", "not a JSON object"},
        {without("seed"), "seed: not a whole number from 0"},
        {with("/seed", -1), "seed: not a whole number from 0"},
        {without("entrants"), "entrants: not 8 entrants"},
        {with("/entrants/0/level", 3), "entrants: 0: level: not 0 (the person)"},
        {with("/entrants/4/level", 0), "entrants: 4: level: not 1 to 5"},
        {with("/entrants/4/level", "3"), "entrants: 4: level: not a whole number"},
        {with("/entrants/2/name", ""), "entrants: 2: name: not 1 to 16 plain characters"},
        {with("/entrants/2/name", "A NAME FAR TOO LONG TO SHOW"), "entrants: 2: name: not 1 to 16 plain characters"},
        {with("/draw", {0, 1, 2, 3, 4, 5, 6, 6}), "draw: not each of the entrants 0 to 7 once"},
        {with("/draw", {0, 1, 2, 3, 4, 5, 6}), "draw: not 8 entrants' numbers"},
        {with("/draw/3", 8), "draw: not each of the entrants 0 to 7 once"},
        {with("/results", {{nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr}}), "results: not 3 rounds"},
        {with("/results/0", {nullptr, nullptr}), "results: QUARTER-FINAL: not 4 ties"},
        {with("/results/0/0", {1, 1}), "results: QUARTER-FINAL: 0: not null or the frames that decide a best of 1"},
        {with("/results/1/1", {2, 2}), "results: SEMI-FINAL: 1: not null or the frames that decide a best of 3"},
        {with("/results/1/0", {2, 0}), "results: SEMI-FINAL: 0: decided before its players are known"},
        {with("/results/2/0", {3, 1}), "results: FINAL: 0: decided before its players are known"},
        {without("match"), "match: missing"},
        {with("/match", "left"), "match: not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        for (const std::string& old : asides())
            fs::remove(old);
        writeFile(c.text);
        std::ostringstream console;
        Tournament loaded;
        EXPECT_EQ(TournamentFile::load(LevelHeadToHead::frameChance, loaded, console), TournamentFile::Found::NONE);
        const std::vector<std::string> aside = asides();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(console.str(), "TOURNAMENT:: SET ASIDE " + file() + " AS " + aside[0] + ": " + c.reason + "\n");
        EXPECT_EQ(fileText(aside[0]), c.text);
        EXPECT_FALSE(fs::exists(file()));
    }
}

TEST_F(TournamentFileTest, NoFileIsNoTournamentAndAFinishedOneGoes) {
    std::ostringstream console;
    Tournament loaded;
    EXPECT_EQ(TournamentFile::load(LevelHeadToHead::frameChance, loaded, console), TournamentFile::Found::NONE);
    EXPECT_EQ(console.str(), "");
    ASSERT_TRUE(TournamentFile::save(Tournament::drawn("ADA", 2, LevelHeadToHead::frameChance), console));
    EXPECT_TRUE(fs::exists(file()));
    TournamentFile::finished();
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_TRUE(asides().empty());
}

// A file the player may not read, in a folder they may not change: it cannot be set aside either,
// so it stays, the line says both, and no new tournament may be written over it.
TEST_F(TournamentFileTest, AFileThatCannotBeReadNorMovedIsInTheWayOfANewOne) {
    writeFile(inOrder().dump());
    chmod(file().c_str(), 0);
    chmod((scratch.path() + "/brellix").c_str(), 0555);
    const int exitCode = exitCodeAsNobody([&] {
        std::ostringstream console;
        Tournament loaded;
        const TournamentFile::Found found = TournamentFile::load(LevelHeadToHead::frameChance, loaded, console);
        const std::string expected = "TOURNAMENT:: CANNOT USE " + file() + ": Permission denied; cannot rename " +
                                     file() + ": Permission denied\n";
        return found == TournamentFile::Found::IN_THE_WAY && console.str() == expected ? 0 : 1;
    });
    chmod((scratch.path() + "/brellix").c_str(), 0755);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(fs::exists(file()));
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "EngineRig.h"
#include "Game/FrameForTwo.h"
#include "Game/MatchFile.h"
#include "Game/Tournament.h"
#include "Game/TournamentFile.h"
#include "Session/Session.h"
#include "UI/TournamentScreen.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {
// The game with a data folder of its own; a restart is a new engine over the same folder.
class TournamentPlayTest : public ::testing::Test {
protected:
    std::string pressed(const std::string& keys) {
        const CoutCapture lines;
        rig->press(keys);
        return lines.text();
    }
    void restart() {
        rig.reset();
        rig = std::make_unique<EngineRig>();
    }
    Session& session() const { return *rig->engine->getSession(); }
    FrameForTwo& frames() const { return rig->engine->getMatch()->getFrameForTwo(); }
    GameState::State now() const { return rig->state->getCurrentState(); }
    static bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    std::string file() const { return scratch.path() + "/data/brellix/tournament.json"; }
    const Tournament& tournament() const { return *session().tournament(); }
    int opponentsLevel() const {
        return tournament().getEntrants()[static_cast<std::size_t>(tournament().personsOpponent())].level;
    }

    ScratchDir scratch;
    EnvironmentVariable config{"XDG_CONFIG_HOME", scratch.path() + "/config"};
    EnvironmentVariable data{"XDG_DATA_HOME", scratch.path() + "/data"};
    std::unique_ptr<EngineRig> rig = std::make_unique<EngineRig>();
};
} // namespace

// 'k' draws a tournament and shows it; Enter plays the person's quarter-final, a best of 1 against
// the opponent's level. Left from the pause, the tie is kept in the tournament's file (not as a
// match to resume with 'r') and the menu's own length and level come back. After a restart 'k'
// takes the tournament up and Enter the tie, as it was left; once decided, the next round is
// played at its own length against the winner of the neighbouring tie.
TEST_F(TournamentPlayTest, ATieLeftIsTakenUpAfterARestartAndItsWinnerGoesThrough) {
    pressed("fl"); // the menu's best of 3, level 4
    const int levelBefore = session().getComputer().getLevel();
    const std::string opened = pressed("k");
    EXPECT_TRUE(contains(opened, "TOURNAMENT:: DRAWN, SEED ")) << opened;
    EXPECT_TRUE(contains(opened, std::string(TournamentFile::SAVED) + file())) << opened;
    EXPECT_TRUE(contains(opened, "TOURNAMENT:: NEXT: QUARTER-FINAL AGAINST ")) << opened;
    EXPECT_TRUE(contains(opened, TournamentScreen::OPEN_LINE)) << opened;
    ASSERT_TRUE(rig->engine->getTournamentScreen()->isOpen());
    EXPECT_EQ(pressed("y"), "") << "the menu's keys wait while the screen is open";
    EXPECT_EQ(now(), GameState::MAIN_MENU);

    pressed("\r");
    ASSERT_EQ(now(), GameState::HIT_BALL);
    EXPECT_FALSE(rig->engine->getTournamentScreen()->isOpen());
    EXPECT_EQ(session().mode(), Session::Mode::AGAINST_THE_COMPUTER);
    EXPECT_EQ(frames().getBestOf(), 1);
    EXPECT_EQ(session().getComputer().getLevel(), opponentsLevel());

    rig->place(GameLogic::CUE_BALL, Vector(0.7f, 0, 0)); // runs into the middle pocket: a foul
    pressed("h");
    {
        const CoutCapture quiet;
        rig->playShot();
    }
    const FrameRules::State before = frames().getRules().state();
    ASSERT_EQ(before.scores[1], 4);
    const std::string left = pressed("pqq");
    EXPECT_TRUE(contains(left, std::string(TournamentFile::SAVED) + file())) << left;
    EXPECT_FALSE(contains(left, MatchFile::SAVED)) << left;
    EXPECT_FALSE(MatchFile::exists());
    EXPECT_EQ(now(), GameState::MAIN_MENU);
    EXPECT_EQ(frames().getBestOf(), 3);
    EXPECT_EQ(session().getComputer().getLevel(), levelBefore);

    restart();
    pressed("fl");
    const std::string takenUp = pressed("k");
    EXPECT_TRUE(contains(takenUp, "TOURNAMENT:: TAKEN UP")) << takenUp;
    ASSERT_NE(session().tournament(), nullptr);
    ASSERT_TRUE(tournament().getKeptMatch().has_value());
    EXPECT_EQ(TournamentScreen::footOf(tournament()), "ENTER: GO ON WITH YOUR QUARTER-FINAL   ESC: THE MENU");
    pressed("\r");
    ASSERT_EQ(now(), GameState::HIT_BALL);
    EXPECT_EQ(frames().getRules().state().scores, before.scores);
    EXPECT_EQ(frames().getRules().state().toPlay, before.toPlay);
    EXPECT_EQ(session().sitter(1), Session::Sitter::COMPUTER);
    EXPECT_EQ(session().getComputer().getLevel(), opponentsLevel());

    // The computer, to play, concedes: the person is through to a semi-final.
    const int quarterFinal = tournament().personsTie();
    std::string decided;
    {
        const CoutCapture lines;
        ASSERT_TRUE(session().submit(1, Command(Command::Kind::CONCEDE)));
        decided = lines.text();
    }
    EXPECT_TRUE(contains(decided, "TOURNAMENT:: QUARTER-FINAL: ")) << decided;
    EXPECT_TRUE(contains(decided, "TOURNAMENT:: NEXT: SEMI-FINAL AGAINST ")) << decided;
    EXPECT_TRUE(contains(decided, std::string(TournamentFile::SAVED) + file())) << decided;
    EXPECT_EQ(tournament().tie(0, quarterFinal).winner(), Tournament::PERSON);
    EXPECT_FALSE(tournament().getKeptMatch().has_value());
    EXPECT_EQ(tournament().roundNow(), 1);
    const Tournament::Tie semiFinal = tournament().tie(1, tournament().personsTie());
    EXPECT_EQ(semiFinal.first == Tournament::PERSON ? semiFinal.second : semiFinal.first,
              tournament().tie(0, quarterFinal ^ 1).winner());

    pressed("pq");
    EXPECT_EQ(now(), GameState::MAIN_MENU);
    EXPECT_EQ(frames().getBestOf(), 3);
    EXPECT_EQ(session().getComputer().getLevel(), levelBefore);
    pressed("k\r");
    ASSERT_EQ(now(), GameState::HIT_BALL);
    EXPECT_EQ(frames().getBestOf(), 3);
    EXPECT_EQ(frames().getFramesWon(), (std::array<int, 2>{{0, 0}}));
    EXPECT_EQ(session().getComputer().getLevel(), opponentsLevel());
}

// Out in the quarter-final: the other ties are decided at once, the winner named, the file gone;
// Enter then draws a new tournament.
TEST_F(TournamentPlayTest, APersonKnockedOutSeesTheTournamentDecidedAndMayDrawAgain) {
    pressed("k\r");
    ASSERT_EQ(now(), GameState::HIT_BALL);
    ASSERT_EQ(session().seatToPlay(), 0);
    const std::string lost = pressed("Z");
    EXPECT_TRUE(contains(lost, "TOURNAMENT:: FINAL: ")) << lost;
    EXPECT_TRUE(contains(lost, "TOURNAMENT:: WON BY ")) << lost;
    EXPECT_TRUE(tournament().isOver());
    EXPECT_NE(tournament().champion(), Tournament::PERSON);
    EXPECT_FALSE(fs::exists(file()));
    pressed("pq");
    EXPECT_EQ(frames().getBestOf(), 1) << "the menu's length back";
    pressed("k");
    EXPECT_EQ(TournamentScreen::footOf(tournament()).rfind("WON BY ", 0), 0u);
    const std::string again = pressed("\r");
    EXPECT_TRUE(contains(again, "TOURNAMENT:: DRAWN, SEED ")) << again;
    EXPECT_FALSE(tournament().isOver());
    EXPECT_EQ(now(), GameState::MAIN_MENU);
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_EQ(pressed("\x1b"), std::string(TournamentScreen::CLOSED_LINE) + "\n");
}

// A damaged file is set aside, and a new tournament is drawn in its place.
TEST_F(TournamentPlayTest, ADamagedFileIsSetAsideAndANewTournamentDrawn) {
    fs::create_directories(scratch.path() + "/data/brellix");
    std::ofstream(file()) << "{\"seed\": ";
    const std::string opened = pressed("k");
    EXPECT_TRUE(contains(opened, "TOURNAMENT:: SET ASIDE " + file() + " AS ")) << opened;
    EXPECT_TRUE(contains(opened, "TOURNAMENT:: DRAWN, SEED ")) << opened;
    int asides = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch.path() + "/data/brellix"))
        if (entry.path().filename().string().rfind("tournament.json.damaged-", 0) == 0) {
            ++asides;
            EXPECT_EQ(fileText(entry.path().string()), "{\"seed\": ");
        }
    EXPECT_EQ(asides, 1);
    EXPECT_TRUE(rig->engine->getTournamentScreen()->isOpen());
}

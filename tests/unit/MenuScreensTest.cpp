#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <filesystem>
#include <string>

#include "EngineRig.h"
#include "Game/Drill.h"
#include "Game/FrameForTwo.h"
#include "Game/MatchFile.h"
#include "Game/OptionsFile.h"
#include "Session/Session.h"
#include "UI/MenuScreens.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {
// The game with folders of its own for the options and the match.
class MenuScreensTest : public ::testing::Test {
protected:
    std::string pressed(const std::string& keys) {
        const CoutCapture lines;
        rig.press(keys);
        return lines.text();
    }
    std::string special(int key) {
        const CoutCapture lines;
        rig.engine->handleSpecialKeyEvent(key, 0, 0);
        return lines.text();
    }
    FrameForTwo& frames() const { return rig.engine->getMatch()->getFrameForTwo(); }
    GameState::State now() const { return rig.state->getCurrentState(); }
    bool contains(const std::string& text, const std::string& part) const { return text.find(part) != std::string::npos; }

    ScratchDir scratch;
    EnvironmentVariable config{"XDG_CONFIG_HOME", scratch.path() + "/config"};
    EnvironmentVariable data{"XDG_DATA_HOME", scratch.path() + "/data"};
    EngineRig rig;
};
} // namespace

// From a pause in a frame: the first 'q' asks, another key forgets the question, the second 'q' in
// a row keeps the match and leaves; 'r' in the main menu takes it up where it was left.
TEST_F(MenuScreensTest, AFrameLeftFromThePauseIsKeptAndResumedFromTheMenu) {
    pressed("2");
    rig.place(GameLogic::CUE_BALL, Vector(0.7f, 0, 0)); // runs into the middle pocket: a foul
    pressed("h");
    {
        const CoutCapture quiet;
        rig.playShot();
    }
    const FrameRules::State before = frames().getRules().state();
    ASSERT_EQ(before.scores[1], 4);
    pressed("p");
    EXPECT_EQ(pressed("q"), std::string(EventHandler::LEAVE_ASKED_LINE) + "\n");
    EXPECT_EQ(now(), GameState::PAUSE_HIT);
    pressed("w");
    EXPECT_EQ(pressed("q"), std::string(EventHandler::LEAVE_ASKED_LINE) + "\n") << "asked again after another key";
    const std::string left = pressed("q");
    EXPECT_TRUE(contains(left, std::string(MatchFile::SAVED) + scratch.path() + "/data/brellix/match.json")) << left;
    EXPECT_EQ(now(), GameState::MAIN_MENU);
    EXPECT_TRUE(rig.engine->getMatch()->isPractice());

    const std::string resumed = pressed("r");
    EXPECT_TRUE(contains(resumed, "TURN:: PLAYER 2")) << resumed;
    EXPECT_EQ(now(), GameState::HIT_BALL);
    EXPECT_EQ(frames().getRules().state().scores, before.scores);
    EXPECT_EQ(frames().getRules().state().choosing, before.choosing);
    EXPECT_TRUE(FrameRules::isInD(rig.ball(GameLogic::CUE_BALL)->getPosition()));
    EXPECT_EQ(frames().getStatistics().frames()[0][0].fouls, 1);

    // Conceded, the match (best of one) is decided: the kept match goes with it.
    EXPECT_TRUE(MatchFile::exists());
    pressed("Z");
    EXPECT_TRUE(frames().isMatchOver());
    EXPECT_FALSE(MatchFile::exists());
}

TEST_F(MenuScreensTest, NothingToResumeSaysSoAndPracticeLeavesWithoutAsking) {
    EXPECT_EQ(pressed("r"), std::string(Session::NOTHING_TO_RESUME_LINE) + "\n");
    EXPECT_EQ(now(), GameState::MAIN_MENU);
    pressed("yp");
    EXPECT_EQ(pressed("q"), "STATE:: MAIN_MENU\n");
    EXPECT_FALSE(MatchFile::exists());
}

// The options screen takes every key while it is open: the arrows choose and change, Esc leaves.
// A change is applied at once and written; nothing is written before the first change.
TEST_F(MenuScreensTest, TheOptionsScreenChangesAnOptionAppliesItAndKeepsIt) {
    EXPECT_EQ(pressed("o"), std::string(MenuScreens::OPTIONS_OPEN_LINE) + "\n");
    EXPECT_EQ(pressed("y"), "") << "the menu's keys wait while the screen is open";
    EXPECT_EQ(now(), GameState::MAIN_MENU);
    EXPECT_FALSE(fs::exists(scratch.path() + "/config/brellix/options.json"));
    for (int down = 0; down < static_cast<int>(OptionsScreen::Line::BEST_OF); ++down)
        special(GLUT_KEY_DOWN);
    const std::string changed = special(GLUT_KEY_RIGHT);
    EXPECT_EQ(changed, std::string(OptionsFile::SAVED) + scratch.path() + "/config/brellix/options.json\n");
    EXPECT_EQ(frames().getBestOf(), 3);
    EXPECT_EQ(pressed("\x1b"), std::string(MenuScreens::OPTIONS_CLOSED_LINE) + "\n");
    std::ostringstream console;
    EXPECT_EQ(OptionsFile::load(console).bestOf, 3);
    EXPECT_EQ(console.str(), "");

    // A main-menu key that sets an option keeps it too.
    const std::string level = pressed("l");
    EXPECT_TRUE(contains(level, "COMPUTER LEVEL:: 4")) << level;
    EXPECT_TRUE(contains(level, OptionsFile::SAVED)) << level;
    EXPECT_EQ(OptionsFile::load(console).level, 4);
}

TEST_F(MenuScreensTest, TheDrillsStartFromTheMenuWithTheirOwnTable) {
    const std::string started = pressed("5");
    EXPECT_TRUE(contains(started, "DRILL:: LONG POTS")) << started;
    EXPECT_EQ(&rig.engine->getMatch()->getRules(), &rig.engine->getMatch()->getDrill());
    EXPECT_EQ(rig.ballsInPlay(), 2);
    pressed("T");
    EXPECT_FALSE(rig.engine->getScreens()->isStatisticsShown()) << "no statistics in a drill";
    pressed("p");
    EXPECT_EQ(pressed("q"), "STATE:: MAIN_MENU\n") << "a drill leaves without asking";
    pressed("2T");
    EXPECT_TRUE(rig.engine->getScreens()->isStatisticsShown());
}

// With the options screen open the mouse works its lines, and each change is applied and kept;
// closed, a click in the menu changes nothing.
TEST_F(MenuScreensTest, ClicksOnTheOptionsScreenChangeAnOptionAndKeepIt) {
    const int bestOfBaseline = static_cast<int>(OptionsScreen::TOP_BASELINE_PIXELS) +
                               24 * (OptionsScreen::LINES_ABOVE + static_cast<int>(OptionsScreen::Line::BEST_OF));
    const auto click = [&](int button) {
        const CoutCapture lines;
        rig.engine->handleMouseEvent(button, GLUT_DOWN, 400, bestOfBaseline);
        rig.engine->handleMouseEvent(button, GLUT_UP, 400, bestOfBaseline);
        return lines.text();
    };
    EXPECT_EQ(click(GLUT_LEFT_BUTTON), "") << "closed: the click is not the screen's";
    pressed("o");
    EXPECT_EQ(click(GLUT_LEFT_BUTTON), "") << "chooses the line";
    EXPECT_EQ(rig.engine->getScreens()->getOptionsScreen().chosen(), OptionsScreen::Line::BEST_OF);
    EXPECT_EQ(click(GLUT_LEFT_BUTTON), std::string(OptionsFile::SAVED) + scratch.path() + "/config/brellix/options.json\n");
    EXPECT_EQ(frames().getBestOf(), 3);
    click(GLUT_LEFT_BUTTON);
    EXPECT_EQ(frames().getBestOf(), 5);
    click(GLUT_RIGHT_BUTTON);
    EXPECT_EQ(frames().getBestOf(), 3);
    std::ostringstream console;
    EXPECT_EQ(OptionsFile::load(console).bestOf, 3);
    pressed("\x1b");
    click(GLUT_LEFT_BUTTON);
    EXPECT_EQ(frames().getBestOf(), 3);
}

// The main menu's choices are options too. Each mode starts with the preview the options give it,
// whatever the other mode left: a frame for two the frames' preview, a frame against the computer
// the computer's; 'g' in the main menu steps the frames' preview and keeps it.
TEST_F(MenuScreensTest, EachModeStartsWithTheOptionsPreviewAndTheMenusPreviewKeyKeepsIt) {
    using Preview = FrameForTwo::Preview;
    {
        const CoutCapture quiet;
        rig.engine->getScreens()->change([](Options& options) {
            options.framesPreview = Preview::SHORT;
            options.computerPreview = Preview::OFF;
        });
    }
    pressed("2");
    EXPECT_EQ(frames().getPreview(), Preview::SHORT);
    pressed("pqq");
    ASSERT_EQ(now(), GameState::MAIN_MENU);
    pressed("c");
    EXPECT_EQ(frames().getPreview(), Preview::OFF);
    pressed("pqq");
    pressed("2");
    EXPECT_EQ(frames().getPreview(), Preview::SHORT) << "not the computer's, which the last frame had";
    pressed("pqq");

    const std::string stepped = pressed("g");
    EXPECT_TRUE(contains(stepped, OptionsFile::SAVED)) << stepped;
    EXPECT_EQ(rig.engine->getScreens()->getOptions().framesPreview, Preview::OFF);
    std::ostringstream console;
    EXPECT_EQ(OptionsFile::load(console).framesPreview, Preview::OFF);
}

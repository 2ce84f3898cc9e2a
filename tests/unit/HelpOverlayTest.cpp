#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Game/BreakRules.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Game/Shot.h"
#include "Physics/Physics.h"
#include "Render/Camera.h"
#include "UI/BreakBoard.h"
#include "UI/EventHandler.h"
#include "UI/HelpOverlay.h"
#include "support/CoutCapture.h"

namespace {

std::string sorted(std::string keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The list shown in each play state names exactly the keys of the table that state makes active,
// each once: a key added to a table without its line (or the other way round) shows here.
TEST(HelpOverlayTest, ListOfEachPlayStateNamesExactlyTheKeysOfItsTable) {
    Physics physics;
    Camera camera;
    GameState* state = GameState::getInstance();
    GameLogic logic(&physics);
    Match match(&physics, &logic, state);
    EventHandler handler(&match, &physics, &camera, state);
    state->subscribe(&handler);
    const CoutCapture quiet;
    state->setCurrentState(GameState::BALL_IN_HOLE);
    state->setCurrentState(GameState::INIT);
    for (const GameState::State playState :
         {GameState::HIT_BALL, GameState::ANIMATION, GameState::PAUSE_HIT, GameState::PAUSE_ANI}) {
        state->setCurrentState(playState);
        std::string listed;
        for (const HelpOverlay::Line& line : HelpOverlay::linesFor(playState))
            listed += line.keys;
        EXPECT_EQ(sorted(listed), sorted(handler.activeKeys())) << GameState::nameOf(playState);
        EXPECT_NE(handler.activeKeys().find('?'), std::string::npos) << "'?' works in every play state";
    }
    state->setCurrentState(GameState::MAIN_MENU);
    EXPECT_TRUE(HelpOverlay::linesFor(GameState::MAIN_MENU).empty());
    state->unSubscribe(&handler);
}

TEST(HelpOverlayTest, KeysAreShownAsTyped) {
    EXPECT_EQ(HelpOverlay::labelOf("ws"), "w / s");
    EXPECT_EQ(HelpOverlay::labelOf("?"), "?");
    EXPECT_EQ(HelpOverlay::labelOf("123456789"), "1-9");
    EXPECT_EQ(HelpOverlay::labelOf(std::string(1, 27)), "Esc");
    HelpOverlay help;
    EXPECT_FALSE(help.isShown());
    help.toggle();
    EXPECT_TRUE(help.isShown());
}

TEST(BreakBoardTest, ShowsTheBreakTheBestAndTheBallOnThenTheTotalOfAClearedTable) {
    BreakRules rules;
    rules.judge({RED, {RED}});
    EXPECT_EQ(BreakBoard::linesOf(rules),
              (std::vector<std::string>{"POTTING MODE", "BREAK: 1", "BEST: 1", "ON: COLOUR"}));
    rules.judge({BLACK, {BLACK}});
    rules.judge({RED, {}});
    EXPECT_EQ(BreakBoard::linesOf(rules),
              (std::vector<std::string>{"POTTING MODE", "BREAK: 0", "BEST: 8", "ON: RED"}));
    for (int red = 1; red < BreakRules::REDS; ++red)
        rules.judge({RED, {RED}}), rules.judge({YELLOW, {YELLOW}});
    for (const Color colour : {YELLOW, GREEN, BROWN, BLUE, PINK, BLACK})
        rules.judge({colour, {colour}});
    const std::vector<std::string> cleared = {"POTTING MODE", "BREAK: 69", "BEST: 69",
                                              "TABLE CLEARED, TOTAL: 77"};
    EXPECT_EQ(BreakBoard::linesOf(rules), cleared);
    rules.judge({std::nullopt, {}});
    EXPECT_EQ(BreakBoard::linesOf(rules), cleared) << "a shot on the cleared table changes nothing";
}

} // namespace

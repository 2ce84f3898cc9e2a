#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BareKeyHandler.h"
#include "Game/BreakRules.h"
#include "Game/GameState.h"
#include "Game/Shot.h"
#include "UI/BreakBoard.h"
#include "UI/EventHandler.h"
#include "UI/HelpOverlay.h"

namespace {

std::string sorted(std::string keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The keys a state makes work: those of the key table it makes active.
struct StateKeys {
    GameState::State state;
    std::string table; // its name, as the key handler calls it
    std::string keys;
};

const GameState::State STATES_WITH_KEYS[] = {GameState::MAIN_MENU, GameState::HIT_BALL, GameState::ANIMATION,
                                             GameState::PAUSE_HIT, GameState::PAUSE_ANI};

std::vector<StateKeys> keysOfEveryState() {
    BareKeyHandler game;
    std::vector<StateKeys> keys;
    for (const GameState::State current : STATES_WITH_KEYS) {
        game.state->setCurrentState(current);
        keys.push_back({current, EventHandler::tableNameFor(current), game.handler.activeKeys()});
    }
    return keys;
}

// The list shown in each play state names exactly the keys of the table that state makes active,
// each once: a key added to a table without its line (or the other way round) shows here.
TEST(HelpOverlayTest, ListOfEachPlayStateNamesExactlyTheKeysOfItsTable) {
    for (const StateKeys& active : keysOfEveryState()) {
        if (active.state == GameState::MAIN_MENU) {
            EXPECT_TRUE(HelpOverlay::linesFor(GameState::MAIN_MENU).empty());
            continue;
        }
        std::string listed;
        for (const HelpOverlay::Line& line : HelpOverlay::linesFor(active.state))
            listed += line.keys;
        EXPECT_EQ(sorted(listed), sorted(active.keys)) << GameState::nameOf(active.state);
        EXPECT_NE(active.keys.find('?'), std::string::npos) << "'?' works in every play state";
    }
}

// "w", "<", "Esc": a key as the messages below name it.
std::string keyName(unsigned char key) {
    return key == EventHandler::ESCAPE ? std::string("Esc")
                                       : "'" + std::string(1, static_cast<char>(key)) + "'";
}

// The keys of packaging/keys.txt, the list behind brellix --help and the manual page: on each line
// that is not a comment, before the tab, one key ("h", "Esc"), a pair ("< / >") or a run ("1 ... 9").
// A line naming keys that type no character ("arrows") or the mouse's actions ("L drag", "wheel")
// has no place in the key tables.
std::set<unsigned char> keysOfKeysFile() {
    std::ifstream file(BRELLIX_KEYS_FILE);
    EXPECT_TRUE(file.is_open()) << "cannot read " << BRELLIX_KEYS_FILE;
    std::set<unsigned char> keys;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream field(line.substr(0, line.find('\t')));
        std::vector<std::string> words;
        for (std::string word; field >> word;)
            if (word != "/")
                words.push_back(word);
        const bool typesCharacters = std::all_of(words.begin(), words.end(), [](const std::string& word) {
            return word.size() == 1 || word == "..." || word == "Esc";
        });
        if (!typesCharacters)
            continue;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i] == "...")
                continue;
            if (words[i] == "Esc") {
                keys.insert(EventHandler::ESCAPE);
                continue;
            }
            const bool runEnd = i >= 2 && words[i - 1] == "...";
            const unsigned char first = runEnd ? static_cast<unsigned char>(words[i - 2][0]) : words[i][0];
            for (unsigned char key = first; key <= static_cast<unsigned char>(words[i][0]); ++key)
                keys.insert(key);
        }
    }
    return keys;
}

// Every key a key table binds is in keys.txt and in the '?' list of each state in which it works,
// and keys.txt lists no key that nothing binds: a key added to a table without its documentation
// fails here, naming the key and the place its line is missing from.
TEST(KeyDocumentationTest, EveryBoundKeyIsListedInKeysTxtAndInTheHelpOfItsStates) {
    const std::set<unsigned char> documented = keysOfKeysFile();
    std::set<unsigned char> bound;
    for (const StateKeys& active : keysOfEveryState()) {
        std::string listed;
        for (const HelpOverlay::Line& line : HelpOverlay::linesFor(active.state))
            listed += line.keys;
        for (const char typed : active.keys) {
            const unsigned char key = static_cast<unsigned char>(typed);
            bound.insert(key);
            const std::string where = keyName(key) + " works in " + GameState::nameOf(active.state) +
                                      " (key table \"" + active.table + "\" of src/UI/EventHandler.cpp)";
            EXPECT_EQ(documented.count(key), 1u)
                << where << " but packaging/keys.txt, the key list of brellix --help and the manual "
                << "page, has no line for it: add one, the key, a tab, what it does";
            if (active.state != GameState::MAIN_MENU) {
                EXPECT_NE(listed.find(typed), std::string::npos)
                    << where << " but the '?' list of that state does not show it: add its line to "
                    << "LINES[\"" << active.table << "\"] in src/UI/HelpOverlay.cpp";
            }
        }
    }
    for (const unsigned char key : documented)
        EXPECT_EQ(bound.count(key), 1u) << "packaging/keys.txt lists " << keyName(key)
                                        << ", which no key table in src/UI/EventHandler.cpp binds";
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

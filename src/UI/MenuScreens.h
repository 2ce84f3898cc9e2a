#pragma once

#include <functional>

#include "Game/Options.h"
#include "Session/Command.h"
#include "UI/OptionsScreen.h"

class Session;

// The screens over the menu and the table that the key tables open: the options screen, which takes
// every key while it is open, and the statistics board shown on a key in a frame. Holds the options
// of the run: every change the player makes is applied to the game at once and kept in the options
// file; the options read at start are applied without being written.
class MenuScreens {
public:
    static const char* const OPTIONS_OPEN_LINE;
    static const char* const OPTIONS_CLOSED_LINE;

    // Applies options to the game (the computer's level, the match's length, the previews, the
    // sound, the view).
    explicit MenuScreens(std::function<void(const Options&)> apply);

    // The options read at start: applied, not written.
    void start(const Options& kept);
    const Options& getOptions() const { return options; }
    // A change the player made elsewhere (a main-menu key): applied and kept.
    void change(const std::function<void(Options&)>& edit);
    // The main menu's choices are options too: before a mode starts, the session's match takes the
    // preview the options give that mode; after a main-menu choice the session made, the choice is kept.
    void beforeMenuCommand(Session& session, Command::Kind kind);
    void afterMenuCommand(const Session& session, Command::Kind kind);

    void openOptions();
    bool isOptionsOpen() const { return optionsOpen; }
    const OptionsScreen& getOptionsScreen() const { return screen; }
    // A key while the options screen is open (every key goes to it then); GLUT's special keys (the
    // arrows) the same.
    void optionsKey(unsigned char key);
    void optionsSpecialKey(int key);
    // A press of a mouse button (GLUT's) while the options screen is open, at window pixels from the
    // top: the left and right buttons work its lines (OptionsScreen::click).
    void optionsClick(int button, int pixelsFromTop);

    void toggleStatistics() { statisticsShown = !statisticsShown; }
    bool isStatisticsShown() const { return statisticsShown; }
    void hideStatistics() { statisticsShown = false; }

private:
    void keep();

    std::function<void(const Options&)> apply;
    Options options;
    OptionsScreen screen;
    bool optionsOpen = false;
    bool statisticsShown = false;
};

#include "UI/MenuPicture.h"

#include <GL/gl.h>

#include <string>
#include <vector>

#include "Game/MatchFile.h"
#include "Render/DepthHalves.h"
#include "Render/TextOverlay.h"
#include "Render/TextureManager.h"
#include "Session/Session.h"
#include "UI/DifficultyMenu.h"
#include "UI/FrameMenu.h"
#include "UI/KeptMenu.h"
#include "UI/MenuScreens.h"
#include "UI/OpponentMenu.h"
#include "UI/TournamentScreen.h"

namespace {

// The menu's lines, one under the other: the first with its baseline at MENU_TOP of the window's
// height from the bottom, each further one MENU_LINE_PIXELS lower, so that they never touch however
// small the window.
const float MENU_X = 0.3f;
const float MENU_TOP = 0.55f;
const std::vector<std::string> MENU_LINES = {
    "Press 'y' to start game",
    "Press 'p' to pause",
    "Press 'h' to hit the ball",
    "Press 'ESC' during pause to exit application",
    "For detailed key control check documentation",
};

// The lines of frames for two stand under the menu's, one empty line between.
float frameMenuTop() {
    return MENU_TOP - pixelsHigh(MENU_LINE_PIXELS) * static_cast<float>(MENU_LINES.size() + 1);
}

// The lines of frames against the computer stand under those of frames for two, one empty line between.
float opponentMenuTop() {
    return frameMenuTop() - pixelsHigh(MENU_LINE_PIXELS) * static_cast<float>(FrameMenu::LINES + 1);
}

// The lines of the options, the drills and a match left stand above the menu's, one empty line between.
float keptMenuTop() {
    return MENU_TOP + pixelsHigh(MENU_LINE_PIXELS) * static_cast<float>(KeptMenu::LINES + 1);
}

// The line of the difficulty stands right under those of frames against the computer: an empty line
// between would take it down to where the hint of play stands.
float difficultyMenuTop() {
    return opponentMenuTop() - pixelsHigh(MENU_LINE_PIXELS) * static_cast<float>(OpponentMenu::LINES);
}

} // namespace

MenuPicture::MenuPicture(const Session& session, const MenuScreens& screens,
                         const TournamentScreen& tournament)
    : session(session), screens(screens), tournament(tournament) {}

void MenuPicture::draw(DepthHalves& depthHalves) const {
    TextureManager::getInstance()->useNearestTexels(false);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | (depthHalves.beginFrame(false) ? GL_DEPTH_BUFFER_BIT : 0));
    if (screens.isOptionsOpen()) {
        const TextOverlay overlay;
        screens.getOptionsScreen().draw();
        return;
    }
    if (tournament.isOpen()) {
        const TextOverlay overlay;
        tournament.draw();
        return;
    }
    {
        const TextOverlay mainLines;
        drawStaticTextBlock(MENU_FONT, MENU_X, MENU_TOP, pixelsHigh(MENU_LINE_PIXELS), TextAlign::LEFT,
                            MENU_LINES);
    }
    const TextOverlay overlay;
    FrameMenu::draw(session.getMatch().getFrameForTwo(), MENU_X, frameMenuTop());
    OpponentMenu::draw(session.getComputer(), MENU_X, opponentMenuTop());
    DifficultyMenu::draw(session.getHumanCue(), MENU_X, difficultyMenuTop());
    KeptMenu::draw(MatchFile::exists(), MENU_X, keptMenuTop());
}

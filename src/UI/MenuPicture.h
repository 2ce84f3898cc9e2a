#pragma once

class DepthHalves;
class MenuScreens;
class Session;
class TournamentScreen;

// The main menu's screen: its five lines in red over the cleared window, with the lines of frames
// for two, against the computer and the difficulty under them and those of what is kept above; or
// the options screen or the tournament's while it is open.
class MenuPicture {
public:
    MenuPicture(const Session& session, const MenuScreens& screens, const TournamentScreen& tournament);
    // Clears the window and draws the menu (the corner's texts are the caller's).
    void draw(DepthHalves& depthHalves) const;

private:
    const Session& session;
    const MenuScreens& screens;
    const TournamentScreen& tournament;
};

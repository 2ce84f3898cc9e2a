#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Game/Tournament.h"

class Session;

// The tournament's screen over the main menu, opened with 'k': the draw, round by round, each tie
// with its result or " v " while it is to be played, and what Enter does (the person's next tie,
// or a new tournament once it is over). It takes every key while it is open: Enter plays, Esc goes
// back to the menu.
class TournamentScreen {
public:
    static const char* const OPEN_LINE;
    static const char* const CLOSED_LINE;
    // From the top of the window to the title's baseline, pixels.
    static constexpr float TOP_BASELINE_PIXELS = 40.0f;

    // Plays through the session, from the seat at the keyboard; beforePlay is called just before a
    // tie is begun (the preview against the computer is the options' own). Not owned.
    TournamentScreen(Session* session, std::function<void()> beforePlay);

    // Opens it on the session's tournament (the kept one or a new draw); false, and it stays shut,
    // when there is none to show.
    bool open();
    bool isOpen() const { return shown; }
    void close();
    void key(unsigned char key);

    // The screen's lines: the title, then each round's name and best of, and its ties.
    static std::vector<std::string> linesOf(const Tournament& tournament);
    // What Enter does now.
    static std::string footOf(const Tournament& tournament);
    // Under a TextOverlay, centred near the top.
    void draw() const;

private:
    Session* session;
    std::function<void()> beforePlay;
    bool shown = false;
};

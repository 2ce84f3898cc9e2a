#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Game/GameState.h"
#include "Game/INotifiable.h"
#include "Session/Command.h"
#include "UI/HelpOverlay.h"
#include "UI/MouseAim.h"
#include "UI/ViewAiming.h"

class Camera;
class Session;
class ShotGuide;
class MenuScreens;
class TournamentScreen;
class SoundPlayer;

// The map of keys and mouse onto moves: a table of key rows, each bound in some of the four tables
// ("main", "game", "pause", "animation") that follow the game's state. A row either submits a command
// to the session from the seat at the keyboard, which decides whether it may be made, or moves what
// only the player sees: the camera (through the view's aiming), the help, the sound, the preview.
// The mouse goes to the mouse's aiming. A key pressed before any table is active prints "ALERT".
class EventHandler : public INotifiable {
public:
    EventHandler(Session* session, Camera* camera);
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;

    void processNotification(ISubject* subject) override;
    void handleKeyboardEvent(unsigned char key, int x, int y);
    // A special key: only the arrows while aiming do anything.
    void handleSpecialKeyEvent(int key, int x, int y);
    // The mouse (MouseAim): a button press or release, the pointer moving with a button held (fine:
    // with Shift), one step of the wheel.
    // While the options screen is open a press goes to its lines instead.
    void handleMouseEvent(int button, int state, int x, int y);
    void handleMouseMotion(int x, int y, bool fine) { mouse.motion(x, y, fine); }
    void handleMouseWheel(int direction) { mouse.wheel(direction); }
    // The mouse's clock (MouseAim::setClock), and how far a stroke of the cue is drawn back.
    void setClock(std::function<int()> milliseconds) { mouse.setClock(std::move(milliseconds)); }
    int strokeDrawnBack() const { return mouse.strokeDrawnBack(); }
    // The shot preview that 'g' shows and hides; without one the key does nothing. Not owned.
    void setShotGuide(ShotGuide* guide) { shotGuide = guide; }
    // The sounds that 'm' mutes and unmutes; without a player the key does nothing. Not owned.
    void setSoundPlayer(SoundPlayer* player) { sound = player; }
    // The options screen and the statistics board, with the options of the run. Not owned; without
    // them the keys that open them do nothing.
    void setScreens(MenuScreens* kept) { screens = kept; }
    // The tournament's screen, which 'k' opens from the main menu. Not owned; without it 'k' does nothing.
    void setTournamentScreen(TournamentScreen* screen) { tournamentScreen = screen; }
    // Printed by the first press of 'q' in a pause while a frame is in progress.
    static const char* const LEAVE_ASKED_LINE;

    // The player's aiming with the view, which the camera keys move.
    ViewAiming& getView() { return view; }
    const ViewAiming& getView() const { return view; }
    static const int KEYBINDINGS = 4;
    // The characters the escape key and the enter key type; a line feed is taken for enter too.
    static constexpr unsigned char ESCAPE = 27;
    static constexpr unsigned char ENTER = '\r';
    static constexpr unsigned char NEWLINE = '\n';

    // The name of the table a state makes active, or null for a state that keeps the current one.
    static const char* tableNameFor(GameState::State current);
    // The keys of the active table, in key order; none before a table is active.
    std::string activeKeys() const;
    // The GLUT codes of the special keys the active table knows, in order.
    std::vector<int> activeSpecialKeys() const;
    // Shown and hidden with '?'.
    const HelpOverlay& getHelp() const { return help; }

private:
    // One key of the map: the tables it is bound in (bits of TABLE_NAMES), and what it does: the
    // action, or else the command.
    struct KeyRow {
        unsigned char key;
        unsigned tables;
        void (*action)(EventHandler& handler);
        Command::Kind command;
    };
    static const KeyRow KEY_ROWS[];

    bool submit(const Command& command);
    void quickPower(int digit);
    void moveCueBallInHand(int across, int along);
    void togglePreview();
    void toggleSound();
    // The options screen, from the main menu and the pause.
    void openOptions();
    // From the pause back to the main menu; a frame in progress asks first (the same key again
    // leaves). The session keeps a match of frames not yet decided.
    void leaveToMenu();
    void openTournament();
    void toggleStatistics();
    void debug();

    Session* session;       // not owned
    ShotGuide* shotGuide;   // not owned; may be null
    SoundPlayer* sound;     // not owned; may be null
    MenuScreens* screens;   // not owned; may be null
    TournamentScreen* tournamentScreen = nullptr; // not owned; may be null
    bool leaveAsked;        // 'q' was pressed once in this pause
    bool tablesBuilt;       // since INIT
    int activeTable;        // index into the tables' names; -1 until the first is activated
    HelpOverlay help;
    ViewAiming view;
    MouseAim mouse;
};

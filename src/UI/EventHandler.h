#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Game/GameState.h"
#include "Game/INotifiable.h"
#include "Render/AimingView.h"
#include "Session/Command.h"
#include "Session/SessionListener.h"
#include "UI/BallAim.h"
#include "UI/HelpOverlay.h"

class Camera;
class HumanCue;
class Session;
class ShotGuide;
class MenuScreens;
class SoundPlayer;
class Shot;

// The map of keys and mouse onto moves: a table of key rows, each bound in some of the four tables
// ("main", "game", "pause", "animation") that follow the game's state. A row either submits a command
// to the session from the seat at the keyboard, which decides whether it may be made, or moves what
// only the player sees: the camera, the help, the sound, the preview. The view shows the session's
// aim and sets it where the player aims with the view. A key pressed before any table is active
// prints "ALERT".
class EventHandler : public INotifiable, public SessionListener {
public:
    EventHandler(Session* session, Camera* camera);
    virtual ~EventHandler();
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;

    void processNotification(ISubject* subject) override;
    void handleKeyboardEvent(unsigned char key, int x, int y);
    // A special key: only the arrows while aiming do anything.
    void handleSpecialKeyEvent(int key, int x, int y);
    // The mouse aims while the seat at the keyboard may aim and does nothing otherwise. A button press
    // or release (GLUT's buttons and states), the pointer moving with a button held (fine: with Shift),
    // and one step of the wheel (+1 away from the player, -1 towards).
    void handleMouseEvent(int button, int state, int x, int y);
    void handleMouseMotion(int x, int y, bool fine);
    void handleMouseWheel(int direction);
    // The shot preview that 'g' shows and hides; without one the key does nothing. Not owned.
    void setShotGuide(ShotGuide* guide) { shotGuide = guide; }
    // The sounds that 'm' mutes and unmutes; without a player the key does nothing. Not owned.
    void setSoundPlayer(SoundPlayer* player) { sound = player; }
    // The options screen and the statistics board, with the options of the run. Not owned; without
    // them the keys that open them do nothing.
    void setScreens(MenuScreens* kept) { screens = kept; }
    // Printed by the first press of 'q' in a pause while a frame is in progress.
    static const char* const LEAVE_ASKED_LINE;

    // The shot in hand, as the session holds it: what the strike key means to play now.
    Shot aimedShot() const;
    // The person's cue, which the session strikes the shot in hand through.
    HumanCue& getHumanCue();

    // One press of ',' or '.' turns the shot direction by this much, degrees; '[' and ']' ten times less.
    static constexpr real FINE_AIM_DEGREES = 0.1f;
    static constexpr real FINEST_AIM_DEGREES = 0.01f;
    // A pixel of a left drag turns the shot by this much, degrees; with Shift, ten times less.
    static constexpr real DRAG_DEGREES_PER_PIXEL = 0.02f;
    static constexpr real FINE_DRAG_DEGREES_PER_PIXEL = 0.002f;
    // A pixel of a right drag circles the camera by this much, degrees.
    static constexpr real CIRCLE_DEGREES_PER_PIXEL = 0.25f;

    // Gives the shot a direction (unit, in the table plane, where the cue ball goes) from the seat
    // at the keyboard: the camera goes behind the cue ball on that line (the top view turns with it).
    void aimAlong(const Vector& direction);
    // The view's backward axis: the cue ball leaves along its negative.
    Vector strikeNormal() const { return aiming.strikeNormal(); }
    const AimingView& getAiming() const { return aiming; }
    // Which balls 'b' and 'B' offer first, by ball number (the others follow); when none is given,
    // the balls on by the rules being played.
    void setBallsOn(std::function<bool(int number)> isOn) { ballAim.setBallsOn(std::move(isOn)); }
    static const int KEYBINDINGS = 4;
    // The character the escape key types.
    static constexpr unsigned char ESCAPE = 27;

    // The name of the table a state makes active, or null for a state that keeps the current one.
    static const char* tableNameFor(GameState::State current);
    // The keys of the active table, in key order; none before a table is active.
    std::string activeKeys() const;
    // The GLUT codes of the special keys the active table knows, in order.
    std::vector<int> activeSpecialKeys() const;
    // Shown and hidden with '?'.
    const HelpOverlay& getHelp() const { return help; }

    // The session's aim, shown: the view goes behind the cue ball on it.
    void aimSet(const Vector& direction) override;
    // The view the player has is the aim a person's turn begins with.
    void turnBegan(int seat) override;

private:
    typedef void (EventHandler::*Action)();
    // One key of the map: the tables it is bound in (bits of TABLE_NAMES), and what it does: the
    // action, or else the command.
    struct KeyRow {
        unsigned char key;
        unsigned tables;
        Action action;
        Command::Kind command;
    };
    static const KeyRow KEY_ROWS[];

    bool submit(const Command& command);
    bool submit(Command::Kind kind) { return submit(Command(kind)); }
    // The seat at the keyboard may aim now.
    bool mayAim() const;
    // The shot goes the way the view shows it, if the seat at the keyboard may aim.
    void aimFromView();
    // The designed camera keys, in steps of a slide or a turn: the shot goes the way the camera
    // looks after the move.
    template <int Right, int Up, int Back> void slide();
    // Camera::roll, rotate (which orbits the point looked at) or pitch, by steps of a turn.
    template <void (Camera::*Turn)(real), int Steps> void turn();
    void cameraMoved();
    // Fine aim turns about the cue ball, so a view from behind stays on the shot line; a positive
    // sign takes the shot to the left in the picture.
    template <int Sign> void fineAim();
    template <int Sign> void finestAim();
    void turnShot(real degreesLeft);
    template <int Step> void aimAtBall();
    template <int Digit> void quickPower();
    template <int Across, int Along> void moveCueBallInHand();
    // The view from behind the cue ball, or the top view, about the cue ball.
    template <void (AimingView::*Change)(const Vector&)> void changeView();
    void togglePreview();
    void toggleHelp() { help.toggle(); }
    void toggleSound();
    // The options screen, from the main menu and the pause.
    void openOptions();
    // From the pause back to the main menu; a frame in progress asks first (the same key again
    // leaves). The session keeps a match of frames not yet decided.
    void leaveToMenu();
    template <DrillRules::Kind Kind> void drill() { submit(Command::drillOf(Kind)); }
    void toggleStatistics();
    // The main menu's choices are options too: the preview a mode starts with, and the choice kept.
    void beforeMenuCommand(Command::Kind kind);
    void afterMenuCommand(Command::Kind kind);
    void debug();
    // In a frame, with the cue ball in hand, a left click on the cloth inside the D puts it there.
    // Window pixels from the top-left corner; whether the ball was placed.
    bool placeCueBallInHand(int x, int y);
    // A left click that did not drag, at window pixels from the top left: on a ball, the shot aims at
    // its centre; then on a pocket, at the ghost ball that pots that ball into it.
    void pointAt(int x, int y);
    // Where the line of sight through the middle of that pixel (from the top left) meets the balls'
    // plane; false where it never comes down to it.
    bool ballPlaneUnder(int x, int y, Vector& onPlane) const;
    // The line of sight through the middle of that pixel: from the eye, unit; false where it never
    // comes down to the balls' plane.
    bool sightThrough(int x, int y, Vector& from, Vector& along) const;

    Session* session;       // not owned
    Camera* cam;            // not owned
    ShotGuide* shotGuide;   // not owned; may be null
    SoundPlayer* sound;     // not owned; may be null
    MenuScreens* screens;   // not owned; may be null
    bool leaveAsked;        // 'q' was pressed once in this pause
    bool tablesBuilt;       // since INIT
    int activeTable;        // index into the tables' names; -1 until the first is activated
    HelpOverlay help;
    AimingView aiming;
    BallAim ballAim; // which ball 'b' and 'B' aim at
    int dragButton; // the mouse button held, or -1
    int dragLastX;  // where the pointer was at the last motion, pixels from the left
    bool dragMoved; // the pointer moved while the button was held
    int pointedBall; // the ball a click last aimed at this shot, for a pot by a click on a pocket; -1: none
};

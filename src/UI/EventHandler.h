#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Game/GameState.h"
#include "Game/INotifiable.h"
#include "Opponent/HumanCue.h"
#include "Render/AimingView.h"
#include "UI/HelpOverlay.h"

class Camera;
class ComputerTurn;
class Match;
class Physics;
class ShotGuide;
class ShotHistory;
class ShotReplay;
class SoundPlayer;
class Shot;

// Turns key presses into actions through one binding table per group of game states. The tables
// are built when the state becomes INIT and follow the state from then on; a key pressed before
// any table is active prints "ALERT". Owns its four tables.
class EventHandler : public INotifiable {
public:
    typedef void (EventHandler::*Action)();
    typedef std::map<unsigned char, Action> KeyBindings;
    // The keys that type no character (GLUT's special keys: the arrows), by GLUT key code.
    typedef std::map<int, Action> SpecialKeyBindings;

    EventHandler(Match* match, Physics* phys, Camera* camera, GameState* statek);
    virtual ~EventHandler();
    // The handler owns its tables: a copy would free them twice.
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;

    void processNotification(ISubject* subject) override;
    void handleKeyboardEvent(unsigned char key, int x, int y);
    // A special key: only the arrows while aiming do anything.
    void handleSpecialKeyEvent(int key, int x, int y);
    // The mouse aims while the game is aiming and does nothing in any other state. A button press or
    // release (GLUT's buttons and states), the pointer moving with a button held (fine: with Shift),
    // and one step of the wheel (+1 away from the player, -1 towards).
    void handleMouseEvent(int button, int state, int x, int y);
    void handleMouseMotion(int x, int y, bool fine);
    void handleMouseWheel(int direction);
    // The shot preview that 'g' shows and hides; without one the key does nothing. Not owned.
    void setShotGuide(ShotGuide* guide) { shotGuide = guide; }
    // The sounds that 'm' mutes and unmutes; without a player the key does nothing. Not owned.
    void setSoundPlayer(SoundPlayer* player) { sound = player; }
    // The frame's shots that 'r' replays, 'u' takes back and 'k' saves to a file; without them the
    // keys do nothing. Not owned.
    void setShotHistory(ShotHistory* shots, ShotReplay* replayer) {
        history = shots;
        replay = replayer;
    }

    // The computer's visits in a frame against it: while it plays, the table is its own and only the
    // camera, pause, help and sound keys work, and the strike key makes it strike at once. Not owned;
    // without one there are no frames against the computer.
    void setComputerTurn(ComputerTurn* computer) { computerTurn = computer; }
    // The keys that work while the computer plays its visit.
    static const char* const KEYS_WHILE_THE_COMPUTER_PLAYS;

    // The shot in hand, aimed as the player aimed it: what the strike key means to play now.
    Shot aimedShot() const;
    // The person's cue: the strike key plays the aimed shot through it, with the error of its
    // difficulty, which 'd' in the main menu chooses.
    HumanCue& getHumanCue() { return humanCue; }
    const HumanCue& getHumanCue() const { return humanCue; }

    // One press of ',' or '.' turns the shot direction by this much, degrees; '[' and ']' ten times less.
    static constexpr real FINE_AIM_DEGREES = 0.1f;
    static constexpr real FINEST_AIM_DEGREES = 0.01f;
    // A pixel of a left drag turns the shot by this much, degrees; with Shift, ten times less.
    static constexpr real DRAG_DEGREES_PER_PIXEL = 0.02f;
    static constexpr real FINE_DRAG_DEGREES_PER_PIXEL = 0.002f;
    // A pixel of a right drag circles the camera by this much, degrees.
    static constexpr real CIRCLE_DEGREES_PER_PIXEL = 0.25f;

    // The one way to give the shot a direction (unit, in the table plane, where the cue ball goes):
    // the camera goes behind the cue ball on that line (the top view turns with it instead).
    void aimAlong(const Vector& direction);
    // The shot's backward axis: the cue ball leaves along its negative; the camera's getN() unless
    // the camera was circled apart from the shot.
    Vector strikeNormal() const { return aiming.strikeNormal(); }
    const AimingView& getAiming() const { return aiming; }
    // Which balls 'b' and 'B' offer to aim at, by ball number; every ball in play but the cue ball
    // when none is given. The rules give the balls on.
    void setBallsOn(std::function<bool(int number)> isOn) { ballsOn = std::move(isOn); }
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

private:
    typedef KeyBindings* (EventHandler::*Builder)();
    // The four tables, by name; KEYBINDINGS of them.
    void buildKeyBindings();
    void addKeyBindings(const std::string& name, Builder builder);
    // The camera keys, the pause key and the help key, the same in the three play tables.
    static void addPlayBindings(KeyBindings& table);
    // The preview, the view from behind the cue ball, fine aim and the power digits.
    static void addAimingBindings(KeyBindings& table);
    // The choices after a foul, nominating, conceding, the cue ball in hand.
    static void addFrameBindings(KeyBindings& table);
    KeyBindings* mainMenuBindings();
    KeyBindings* gameBindings();
    KeyBindings* pauseBindings();
    KeyBindings* animationBindings();
    // The arrows move the cue tip on the ball, while aiming only.
    static SpecialKeyBindings aimingSpecialBindings();

    void slideforward();
    void slidebackward();
    void slideleft();
    void slideright();
    void slideup();
    void slidedown();
    void rollleft();
    void rollright();
    void yawleft();
    void yawright();
    void pitchup();
    void pitchdown();
    void hitball();
    void incpower();
    void decpower();
    void debug();
    void newGame();
    void pause();
    void exit_();
    void togglePreview();
    void viewFromBehind();
    void fineAimLeft();
    void fineAimRight();
    void fineAim(real angle);
    void finestAimLeft();
    void finestAimRight();
    void aimAtNextBall();
    void aimAtPreviousBall();
    void aimAtBall(int step);
    void toggleTopView();
    // The designed camera keys: the shot goes the way the camera looks after the move.
    void cameraMoved() { aiming.cameraMoved(); }
    bool isAiming() const;
    // In a frame, with the cue ball in hand, a left click on the cloth inside the D puts it there.
    // Window pixels from the top-left corner; whether the ball was placed.
    bool placeCueBallInHand(int x, int y);
    template <int Digit> void quickPower();
    void togglePotting();
    // Frames for two players: started from the main menu, with its choices; the choices after a
    // foul, nominating, conceding and the cue ball in hand while aiming.
    void practice();
    void framesForTwo();
    void playTheComputer();
    // Racks the table for the rules the match's member sets, the computer playing the second side
    // or not.
    void startPlay(void (Match::*rules)(), bool againstTheComputer);
    void nextComputerLevel();
    void nextDifficulty();
    void nextBestOf();
    void nextPreview();
    void offenderAgain();
    void putBallsBack();
    void nominate();
    void concede();
    template <int Across, int Along> void moveCueBallInHand();
    void toggleHelp();
    void tipLeft();
    void tipRight();
    void tipUp();
    void tipDown();
    void centreTip();
    void toggleSound();
    void replayLastShot();
    void undoLastShot();
    void saveLastShot();
    void coach();

    Match* match;                   // not owned
    Camera* cam;                    // not owned
    Physics* physics;               // not owned
    GameState* state;               // not owned
    ShotGuide* shotGuide;           // not owned; may be null
    SoundPlayer* sound;             // not owned; may be null
    ShotHistory* history;           // not owned; may be null
    ComputerTurn* computerTurn;     // not owned; may be null
    ShotReplay* replay;             // not owned; may be null
    real slidespeed;                // metres per slide
    real rotatespeed;               // degrees per turn
    KeyBindings* activeKeyBindings; // one of the four tables; null until the first is activated
    std::map<std::string, KeyBindings*> keyBindings; // owned: "main", "game", "pause", "animation"
    std::map<std::string, SpecialKeyBindings> specialKeyBindings; // by the same names; "game" only
    const SpecialKeyBindings* activeSpecialKeyBindings;           // of the active table's name; null if none
    HelpOverlay help;
    AimingView aiming;
    HumanCue humanCue;
    std::function<bool(int number)> ballsOn; // may be empty: every ball in play
    int aimedBall;  // the number of the ball 'b' or 'B' last aimed at; -1 for none this shot
    int dragButton; // the mouse button held, or -1
    int dragLastX;  // where the pointer was at the last motion, pixels from the left
};

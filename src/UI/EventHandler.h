#pragma once

#include <map>
#include <string>

#include "Common/Types.h"
#include "Game/GameState.h"
#include "Game/INotifiable.h"
#include "UI/HelpOverlay.h"

class Camera;
class Match;
class Physics;
class ShotGuide;
class SoundPlayer;
class Shot;

// Turns key presses into actions through one binding table per group of game states. The tables
// are built when the state becomes INIT and follow the state from then on; a key pressed before
// any table is active prints "ALERT". Owns its four tables.
class EventHandler : public INotifiable {
public:
    typedef void (EventHandler::*Action)();
    typedef std::map<unsigned char, Action> KeyBindings;

    EventHandler(Match* match, Physics* phys, Camera* camera, GameState* statek);
    virtual ~EventHandler();
    // The handler owns its tables: a copy would free them twice.
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;

    void processNotification(ISubject* subject) override;
    void handleKeyboardEvent(unsigned char key, int x, int y);
    void handleMouseEvent(int button, int state, int x, int y);
    // The shot preview that 'g' shows and hides; without one the key does nothing. Not owned.
    void setShotGuide(ShotGuide* guide) { shotGuide = guide; }
    // The sounds that 'm' mutes and unmutes; without a player the key does nothing. Not owned.
    void setSoundPlayer(SoundPlayer* player) { sound = player; }

    // The shot in hand, aimed the way the camera looks: what the strike key would play now.
    Shot aimedShot() const;

    // One press of ',' or '.' turns the shot direction by this much, degrees.
    static constexpr real FINE_AIM_DEGREES = 0.1f;
    static const int KEYBINDINGS = 4;
    // The character the escape key types.
    static constexpr unsigned char ESCAPE = 27;

    // The name of the table a state makes active, or null for a state that keeps the current one.
    static const char* tableNameFor(GameState::State current);
    // The keys of the active table, in key order; none before a table is active.
    std::string activeKeys() const;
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
    KeyBindings* mainMenuBindings();
    KeyBindings* gameBindings();
    KeyBindings* pauseBindings();
    KeyBindings* animationBindings();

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
    template <int Digit> void quickPower();
    void togglePotting();
    void toggleHelp();
    void toggleSound();

    Match* match;                   // not owned
    Camera* cam;                    // not owned
    Physics* physics;               // not owned
    GameState* state;               // not owned
    ShotGuide* shotGuide;           // not owned; may be null
    SoundPlayer* sound;             // not owned; may be null
    real slidespeed;                // metres per slide
    real rotatespeed;               // degrees per turn
    KeyBindings* activeKeyBindings; // one of the four tables; null until the first is activated
    std::map<std::string, KeyBindings*> keyBindings; // owned: "main", "game", "pause", "animation"
    HelpOverlay help;
};

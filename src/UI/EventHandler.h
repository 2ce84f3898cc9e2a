#pragma once

#include <map>
#include <string>

#include "Common/Types.h"
#include "Engine/INotifiable.h"

class Camera;
class GameState;
class Physics;

// Turns key presses into actions through one binding table per group of game states.
class EventHandler : public INotifiable {
public:
    typedef void (EventHandler::*Action)();
    typedef std::map<unsigned char, Action> KeyBindings;

    EventHandler(Physics* phys, Camera* camera, GameState* statek);
    virtual ~EventHandler();

    void processNotification(ISubject* subject) override;
    void handleKeyboardEvent(unsigned char key, int x, int y);
    void handleMouseEvent(int button, int state, int x, int y);

    static const int KEYBINDINGS = 4;

private:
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

    Camera* cam;        // not owned
    Physics* physics;   // not owned
    GameState* state;   // not owned
    real slidespeed;    // metres per slide
    real rotatespeed;   // degrees per turn
    KeyBindings* activeKeyBindings;
    std::map<std::string, KeyBindings*> keyBindings;
};

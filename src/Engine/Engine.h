#pragma once

#include "Common/Timer.h"
#include "Game/GameState.h"
#include "Game/INotifiable.h"
#include "Render/Camera.h"
#include "UI/WindowPicture.h"
#include <memory>
#include <string>
#include <vector>

class ComputerSeat;
class Cue;
class EventHandler;
class GameLogic;
class Match;
class ShotHistory;
class ShotReplay;
class ShotSounds;
class SoundPlayer;
class MenuScreens;
class TournamentScreen;
struct Options;
class PauseOrbit;
class Physics;
class PracticeRules;
class Scene;
class SceneBallFactory;
class Session;
class ShotGuide;
class TextureManager;

const float DEF_WIDTH = 800;
const float DEF_HEIGHT = 600;

// The wiring: creates and owns every component, wires them to the game state and the session, sets
// up OpenGL once, and does the per-frame work that the GLUT callbacks forward to it; what the window
// shows is drawn by its WindowPicture.
class Engine : public INotifiable {
public:
    struct WindowSuggestions {
        static const char* windowName;
    };

    Engine();
    // Unsubscribes what it subscribed; a plan the computer is thinking is waited for.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void init();
    void run();
    void idle();
    void display();
    void resize(int Width, int Height);
    void handleKeyboardEvent(unsigned char key, int x, int y);
    void handleSpecialKeyEvent(int key, int x, int y);
    void handleMouseEvent(int button, int state, int x, int y);
    // The pointer moving with a button held (fine: Shift held), and one step of the wheel (+1 or -1).
    void handleMouseMotion(int x, int y, bool fine);
    void handleMouseWheel(int direction);
    // A shot starting or going on after a pause restarts the physics clock, so that time spent
    // before it (aiming, the menu, a pause) never reaches its first step.
    void processNotification(ISubject* subject) override;
    // Whether the picture changes without any input (WindowPicture::pictureMoves).
    bool pictureMoves() const { return picture->pictureMoves(); }
    WindowPicture& getPicture() const { return *picture; }

    Physics* getPhysics() const { return physics.get(); }
    Camera* getCamera() const { return camera.get(); }
    GameLogic* getLogic() const { return logic.get(); }
    Session* getSession() const { return session.get(); }
    // The game's state, which the session owns.
    GameState* getState() const { return state; }
    Match* getMatch() const;
    EventHandler* getEventHandler() const { return eventHandler.get(); }
    ShotGuide* getShotGuide() const { return shotGuide.get(); }
    PauseOrbit* getPauseOrbit() const { return pauseOrbit.get(); }
    PracticeRules* getPractice() const;
    SoundPlayer* getSound() const { return sound.get(); }
    ShotHistory* getHistory() const;
    ComputerSeat* getComputer() const;
    MenuScreens* getScreens() const { return screens.get(); }
    TournamentScreen* getTournamentScreen() const { return tournamentScreen.get(); }
    // The player asked to leave the game, from a pause.
    bool isQuitAsked() const;
    // The shot file that run() plays once the main menu is up (brellix --replay FILE); none: "".
    void setShotFileToPlay(const std::string& path) { shotFileToPlay = path; }
    // From the main menu: racks a frame, puts the balls as the file has them and plays its shot.
    // A file that cannot be played leaves the game where it was, with one line that says why.
    void playShotFile(const std::string& path);
    Cue* getCue() const { return cue.get(); }

private:
    // What the engine itself subscribes to the game state, in subscription order.
    std::vector<INotifiable*> ownObservers() const;
    // The options of the run, put into the game: the match's length and preview, the computer's
    // level, the sound and its volume, the camera's field of view.
    void applyOptions(const Options& options);

    TextureManager* textMan; // not owned
    // Every component below is created and owned, in the order they are built.
    std::unique_ptr<Physics> physics;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<SceneBallFactory> ballFactory;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<Session> session; // the game state, the match, its mode and seats, the replay, the history
    GameState* state;                 // the game's one state, the session's
    std::unique_ptr<EventHandler> eventHandler;
    std::unique_ptr<ShotGuide> shotGuide;   // the shot preview while aiming
    std::unique_ptr<PauseOrbit> pauseOrbit; // the camera's circling while paused
    std::unique_ptr<SoundPlayer> sound;     // silent until init() opens the audio device
    std::unique_ptr<ShotSounds> shotSounds; // what the physics reports, heard
    std::unique_ptr<Cue> cue;               // behind the cue ball while aiming, and its stroke
    std::unique_ptr<MenuScreens> screens;   // the options screen and the statistics board
    std::unique_ptr<TournamentScreen> tournamentScreen; // the draw and results, over the main menu
    std::unique_ptr<WindowPicture> picture; // the menu and the frames of play
    Timer physicsTimer; // real time between two physics steps
    std::string shotFileToPlay;
    GameState::State notifiedState; // the state of the last notification, to tell a strike from a resumed shot
};

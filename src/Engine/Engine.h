#pragma once

#include "Common/Timer.h"
#include "Common/Vector.h"
#include "Engine/FrameRateCounter.h"
#include "Game/FrameForTwo.h"
#include "Game/GameState.h"
#include "Game/INotifiable.h"
#include "Render/Camera.h"
#include "Render/DepthHalves.h"
#include "Render/DirtyFrames.h"
#include "Render/FramePicture.h"
#include "Render/PixelRect.h"
#include "UI/PictureContent.h"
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

// The lamp: a positional light 5 m above the centre of the table, given under the camera's view so
// that it stays fixed in the world.
const float LAMP_POSITION[4] = {0.0f, 5.0f, 0.0f, 1.0f};
// The lamp as a point of the world, metres: where the balls' shadows are cast from.
inline Vector lampPosition() {
    return Vector(LAMP_POSITION[0], LAMP_POSITION[1], LAMP_POSITION[2]);
}

// Draws the five lines of the main-menu screen in red over the cleared window.
void displayMainMenu();

// The wiring: creates and owns every component, wires them to the game state and the session, sets
// up OpenGL once,
// and does the per-frame work that the GLUT callbacks forward to it. Its frames of play are drawn by
// rectangles while the camera stands still (DirtyFrames).
class Engine : public INotifiable, private FramePicture {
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
    // Whether the picture changes without any input: a shot runs, the pause orbit turns, or the state,
    // the view or what the picture shows (PictureContent: the computer conceded, say) is no longer
    // that of the last frame drawn. Aiming at a still table and the main menu need no new frame until
    // something happens.
    bool pictureMoves() const;

    // The fixed-function state every frame relies on: lighting with light 0, colour material
    // tracking the front diffuse colour, depth test, texturing and renormalised normals.
    static void initOpenGLState();
    // What every frame of play draws under the current camera: the lamp, the scene, the shadows.
    static void drawPlayFrame(Scene& scene);
    // Which frames of play are drawn by rectangles, and how many were.
    DirtyFrames& getFrames() { return frames; }
    // Where the last frame drew the board of the mode (the scoreboard, the break-building figures)
    // and the pockets it kept clear of, window pixels from the bottom left; empty with no board.
    PixelRect getDrawnBoard() const { return drawnBoard; }
    const std::vector<PixelRect>& getDrawnPockets() const { return drawnPockets; }
    // The frame display() would draw now, drawn whole, for comparison; changes nothing the frames
    // after it rely on, and leaves the frame-rate figure as it is.
    void drawReferenceFrame();

    Physics* getPhysics() const { return physics.get(); }
    Camera* getCamera() const { return camera.get(); }
    GameLogic* getLogic() const { return logic.get(); }
    Session* getSession() const { return session.get(); }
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
    bool isPlayState() const;
    void drawMenu();
    // The frame of play, as FramePicture: the room and the table, then the balls, their shadows,
    // the cue and the shot's preview, then the texts.
    void beginFrame(FrameKind kind) override;
    void drawStill() override;
    std::vector<Part> movingParts() override;
    void beginMovingParts() override;
    void beforeOverlays() override;
    void drawOverlays() override;
    // The board of the mode being played, where it hides no pocket the camera shows (BoardPlace).
    void drawBoard();
    void endFrame() override;
    void drawTexts();
    void drawTopLeftPanel(bool playing);
    // The preview as the frame's setting has it (none: OFF), played ahead for the shot in hand.
    FrameForTwo::Preview shotGuideShown();
    // The options of the run, put into the game: the match's length and preview, the computer's
    // level, the sound and its volume, the camera's field of view.
    void applyOptions(const Options& options);
    // Over the table: the options screen, or the statistics at the end of a frame for two and on 'T'.
    void drawScreens();
    void drawPowerBar();

    GameState* state;        // the game's one state; not owned
    TextureManager* textMan; // not owned
    // Every component below is created and owned, in the order they are built.
    std::unique_ptr<Physics> physics;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<SceneBallFactory> ballFactory;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<Session> session; // the match, its mode and seats, the replay and the shot history
    std::unique_ptr<EventHandler> eventHandler;
    std::unique_ptr<ShotGuide> shotGuide;   // the shot preview while aiming
    std::unique_ptr<PauseOrbit> pauseOrbit; // the camera's circling while paused
    std::unique_ptr<SoundPlayer> sound;     // silent until init() opens the audio device
    std::unique_ptr<ShotSounds> shotSounds; // what the physics reports, heard
    std::unique_ptr<Cue> cue;               // behind the cue ball while aiming, and its stroke
    std::unique_ptr<MenuScreens> screens;   // the options screen and the statistics board
    std::unique_ptr<TournamentScreen> tournamentScreen; // the draw and results, over the main menu
    Timer physicsTimer; // real time between two physics steps
    FrameRateCounter frameRate;
    FrameRateCounter::Clock::time_point frameStart; // when the frame being drawn was begun
    GameState::State drawnState; // what the last frame drawn showed
    Camera::View drawnView;
    PictureContent drawnContent; // the board, the balls and the shot in hand of the last frame drawn
    PixelRect drawnBoard;                 // the board's pixels in the last frame drawn
    std::vector<PixelRect> drawnPockets;  // the pockets' pixels in it
    DepthHalves depthHalves; // which half of the depth range the frames of play draw into
    DirtyFrames frames;      // which frames of play redraw only what changed
    std::string shotFileToPlay;
    GameState::State notifiedState; // the state of the last notification, to tell a strike from a resumed shot
};

#include "Engine/Engine.h"

#include <GL/freeglut.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "Audio/ShotSounds.h"
#include "Audio/SoundPlayer.h"
#include "Engine/FramePacer.h"
#include "Game/FrameForTwo.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Game/OptionsFile.h"
#include "Game/ShotArchive.h"
#include "Model/Cue.h"
#include "Model/Scene.h"
#include "Model/SceneBallFactory.h"
#include "Physics/Physics.h"
#include "Render/Camera.h"
#include "Render/GraphicDefinitions.h"
#include "Render/PauseOrbit.h"
#include "Render/ShotGuide.h"
#include "Render/TextureManager.h"
#include "Session/ComputerSeat.h"
#include "Session/Session.h"
#include "UI/EventHandler.h"
#include "UI/MenuScreens.h"
#include "UI/TournamentScreen.h"

const char* Engine::WindowSuggestions::windowName = "BRELLIX";

namespace {

// A steady clock for the computer's visits, seconds.
double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

Engine::Engine()
    : textMan(TextureManager::getInstance()), physics(new Physics()),
      scene(new Scene()), camera(new Camera()), ballFactory(new SceneBallFactory(scene.get())),
      logic(new GameLogic(physics.get(), ballFactory.get())), session(new Session(physics.get(), logic.get())),
      state(&session->getState()),
      eventHandler(new EventHandler(session.get(), camera.get())), shotGuide(new ShotGuide()),
      pauseOrbit(new PauseOrbit(camera.get())), sound(new SoundPlayer()), shotSounds(new ShotSounds(sound.get())),
      cue(new Cue()), screens(new MenuScreens([this](const Options& options) { applyOptions(options); })),
      tournamentScreen(new TournamentScreen(session.get(),
                                            [this] {
                                                getMatch()->getFrameForTwo().setPreview(
                                                    screens->getOptions().computerPreview);
                                            })),
      picture(new WindowPicture(
          PlayPicture::Sources{*state, *scene, *physics, *camera, *session, *cue, *shotGuide, *screens},
          eventHandler->getHelp(), *tournamentScreen, FramePacer::MAX_FRAMES_PER_SECOND)),
      shotFileToPlay(), notifiedState(GameState::BEFORE_GAME) {
    eventHandler->setShotGuide(shotGuide.get());
    eventHandler->setSoundPlayer(sound.get());
    eventHandler->setScreens(screens.get());
    eventHandler->setTournamentScreen(tournamentScreen.get());
    // Each observer reacts to the state on its own; none relies on another having seen it first.
    // The session subscribed itself and its shot history.
    for (INotifiable* observer : ownObservers())
        state->subscribe(observer);
}

Engine::~Engine() {
    for (INotifiable* observer : ownObservers())
        state->unSubscribe(observer);
}

std::vector<INotifiable*> Engine::ownObservers() const {
    return {const_cast<Engine*>(this), eventHandler.get(), pauseOrbit.get(), shotSounds.get()};
}

Match* Engine::getMatch() const {
    return &session->getMatch();
}

PracticeRules* Engine::getPractice() const {
    return &session->getMatch().getPractice();
}

ShotHistory* Engine::getHistory() const {
    return &session->getHistory();
}

ComputerSeat* Engine::getComputer() const {
    return &session->getComputer();
}

bool Engine::isQuitAsked() const {
    return session->isQuitAsked();
}

void Engine::init() {
    state->setCurrentState(GameState::INIT);
    textMan->loadTextures();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    picture->useFor(renderer);
    WindowPicture::initOpenGLState();
    loadGraphicDefinitions();
    sound->open();
}

void Engine::run() {
    camera->setStartView();
    screens->start(OptionsFile::load(std::cout));
    state->setCurrentState(GameState::MAIN_MENU);
    if (!shotFileToPlay.empty())
        playShotFile(shotFileToPlay);
}

void Engine::playShotFile(const std::string& path) {
    ShotFile::Setup setup;
    const std::string error = ShotArchive::load(path, setup);
    if (!error.empty()) {
        std::cout << ShotArchive::NOT_PLAYED << path << ": " << error << '\n';
        return;
    }
    session->playShotFile(setup);
}

void Engine::idle() {
    switch (state->getCurrentState()) {
    case GameState::ANIMATION: {
        physicsTimer.stop();
        const real duration = static_cast<real>(physicsTimer.getElapsedTimeInMicroSec());
        physicsTimer.start();
        shotSounds->catchUp(*physics);
        getMatch()->advance(duration);
        shotSounds->catchUp(*physics);
        cue->advance(duration * 1e-6);
        break;
    }
    case GameState::HIT_BALL:
        // Time spent aiming or paused never reaches a shot's steps: the physics clock starts again
        // whenever a shot starts or goes on (processNotification).
        session->idle(secondsNow());
        break;
    default:
        break;
    }
}

void Engine::applyOptions(const Options& options) {
    FrameForTwo& frames = getMatch()->getFrameForTwo();
    frames.setBestOf(options.bestOf);
    frames.setPreview(options.framesPreview);
    session->getComputer().setLevel(options.level);
    session->getHumanCue().setDifficulty(static_cast<HumanCue::Difficulty>(options.difficulty));
    session->setTournamentName(options.names[0]);
    sound->setMuted(!options.sound);
    sound->setVolume(static_cast<float>(options.volume) / Options::LOUDEST);
    const real angle = static_cast<real>(options.fieldOfView);
    if (camera->getViewAngle() != angle)
        camera->setViewAngle(angle);
}

// The camera of a paused game turns before the frame is drawn.
void Engine::display() {
    const GameState::State current = state->getCurrentState();
    if (current == GameState::PAUSE_HIT || current == GameState::PAUSE_ANI)
        pauseOrbit->turn(); // a paused game slowly circles the table
    picture->display();
}

// The projection follows the window's shape, so a ball stays round however the window is drawn out.
void Engine::resize(int Width, int Height) {
    glViewport(0, 0, Width, Height);
    picture->forget();
    if (Width > 0 && Height > 0)
        camera->setAspect(static_cast<real>(Width) / static_cast<real>(Height));
}

void Engine::handleKeyboardEvent(unsigned char key, int x, int y) {
    eventHandler->handleKeyboardEvent(key, x, y);
}

void Engine::handleSpecialKeyEvent(int key, int x, int y) {
    eventHandler->handleSpecialKeyEvent(key, x, y);
}

// The drawn cue follows a stroke of the mouse while one is made, and stays where the stroke that
// struck left it for the strike's own stroke.
void Engine::handleMouseEvent(int button, int buttonState, int x, int y) {
    eventHandler->handleMouseEvent(button, buttonState, x, y);
    cue->followStroke(eventHandler->strokeDrawnBack());
}

void Engine::handleMouseMotion(int x, int y, bool fine) {
    eventHandler->handleMouseMotion(x, y, fine);
    cue->followStroke(eventHandler->strokeDrawnBack());
}

void Engine::handleMouseWheel(int direction) {
    eventHandler->handleMouseWheel(direction);
}

void Engine::processNotification(ISubject* subject) {
    if (subject->getType() != ISubject::State)
        return;
    const GameState::State current = static_cast<GameState*>(subject)->getCurrentState();
    if (current == GameState::ANIMATION)
        physicsTimer.start();
    // The strike, not a shot going on after a pause: the cue ball has not moved yet.
    if (current == GameState::ANIMATION && notifiedState == GameState::HIT_BALL && physics->getCueBall() != nullptr) {
        PlayPicture::aimCue(*cue, *physics, getMatch()->lastStruck()); // the shot played, error and all
        cue->strike();
    }
    notifiedState = current;
}

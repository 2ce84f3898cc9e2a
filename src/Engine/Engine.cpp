#include "Engine/Engine.h"

#include <chrono>
#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Audio/ShotSounds.h"
#include "Audio/SoundPlayer.h"
#include "Engine/FramePacer.h"
#include "Game/Drill.h"
#include "Game/FrameForTwo.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Game/MatchFile.h"
#include "Game/OptionsFile.h"
#include "Game/PracticeRules.h"
#include "Game/Shot.h"
#include "Game/ShotArchive.h"
#include "Game/ShotHistory.h"
#include "Game/ShotReplay.h"
#include "Model/Cue.h"
#include "Model/GameObject.h"
#include "Model/Scene.h"
#include "Model/SceneBallFactory.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Render/Camera.h"
#include "Render/GraphicDefinitions.h"
#include "Render/PauseOrbit.h"
#include "Render/ScreenProjection.h"
#include "Render/ShotGuide.h"
#include "Render/TextOverlay.h"
#include "Render/TextureManager.h"
#include "Session/ComputerSeat.h"
#include "Session/Session.h"
#include "UI/BoardPlace.h"
#include "UI/DifficultyMenu.h"
#include "UI/EventHandler.h"
#include "UI/FrameMenu.h"
#include "UI/KeptMenu.h"
#include "UI/MenuScreens.h"
#include "UI/StatisticsBoard.h"
#include "UI/TournamentScreen.h"
#include "UI/OpponentMenu.h"
#include "UI/TipPicture.h"

const char* Engine::WindowSuggestions::windowName = "BRELLIX";

namespace {

// The menu's lines, one under the other: the first with its baseline at MENU_TOP of the window's
// height from the bottom, each further one MENU_LINE_PIXELS lower, so that they never touch however
// small the window.
const float MENU_X = 0.3f;
const float MENU_TOP = 0.55f;
const std::vector<std::string> MENU_LINES = {
    "Press 'y' to start game",
    "Press 'p' to pause",
    "Press 'h' to hit the ball",
    "Press 'ESC' during pause to exit application",
    "For detailed key control check documentation",
};

// The texts of play stand in the top-left corner at a fixed distance in pixels, so they keep their
// place and size whatever the window's size: the frame-rate text's baseline FIRST_BASELINE_PIXELS
// below the top and 8 from the left, and each further line TEXT_LINE_PIXELS below it, all on one panel.
const float TEXT_LEFT_PIXELS = 8.0f;
// The power bar stands beside the readout "POWER: xx.xx" (12 letters of the 9-pixel font): its full
// length is the top power, pixels.
const float POWER_BAR_LEFT_PIXELS = 128.0f;
const float POWER_BAR_LENGTH_PIXELS = 100.0f;
const float POWER_BAR_HEIGHT_PIXELS = 9.0f;

const GLfloat LIGHT_AMBIENT[] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat LIGHT_DIFFUSE[] = {0.8f, 0.8f, 0.8f, 1.0f};
const GLfloat LIGHT_SPECULAR[] = {0.5f, 0.5f, 0.5f, 1.0f};

// The lines of the top-left corner: the frame rate first, the power readout under it.
const int FPS_LINE = 0;
const int POWER_LINE = 1;

// How far the baseline of text line `line` of the top-left corner lies below the window's top, pixels.
float baselinePixels(int line) {
    return FIRST_BASELINE_PIXELS + TEXT_LINE_PIXELS * static_cast<float>(line);
}

OverlayPoint textLine(int line) {
    return fromTopLeft(TEXT_LEFT_PIXELS, baselinePixels(line));
}

// The lines of frames for two stand under the menu's, one empty line between.
float frameMenuTop() {
    return MENU_TOP - pixelsHigh(MENU_LINE_PIXELS) * static_cast<float>(MENU_LINES.size() + 1);
}

// A steady clock for the computer's visits, seconds.
double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The lines of frames against the computer stand under those of frames for two, one empty line between.
float opponentMenuTop() {
    return frameMenuTop() - pixelsHigh(MENU_LINE_PIXELS) * static_cast<float>(FrameMenu::LINES + 1);
}

// The lines of the options, the drills and a match left stand above the menu's, one empty line between.
float keptMenuTop() {
    return MENU_TOP + pixelsHigh(MENU_LINE_PIXELS) * static_cast<float>(KeptMenu::LINES + 1);
}

// The line of the difficulty stands right under those of frames against the computer: an empty line
// between would take it down to where the hint of play stands.
float difficultyMenuTop() {
    return opponentMenuTop() - pixelsHigh(MENU_LINE_PIXELS) * static_cast<float>(OpponentMenu::LINES);
}

// The centres of the balls in play but that one: what the cue keeps clear of.
std::vector<Vector> otherBallsThan(const Physics& physics, const RigidBody* ball) {
    std::vector<Vector> centres;
    for (const RigidBody* other : physics.getBodies())
        if (other != ball && other->isInPlay())
            centres.push_back(other->getPosition());
    return centres;
}

// How far round a pocket's centre on the cushion lines its hole and rim reach, metres.
const real POCKET_REACH = 0.07f;

// The window pixels of each pocket, under the camera's matrices.
std::vector<PixelRect> pocketPixels(const ScreenProjection& view) {
    std::vector<PixelRect> rects;
    for (const Spot& pocket : POCKETS) {
        std::vector<Vector> hull;
        ScreenProjection::addCubeCorners(
            hull, Vector(static_cast<real>(pocket.first), 0, static_cast<real>(pocket.second)), POCKET_REACH);
        rects.push_back(view.rectOf(hull, 0));
    }
    return rects;
}

} // namespace

void displayMainMenu() {
    const TextOverlay overlay;
    drawStaticTextBlock(MENU_FONT, MENU_X, MENU_TOP, pixelsHigh(MENU_LINE_PIXELS), TextAlign::LEFT,
                        MENU_LINES);
}

Engine::Engine()
    : state(GameState::getInstance()), textMan(TextureManager::getInstance()), physics(new Physics()),
      scene(new Scene()), camera(new Camera()), ballFactory(new SceneBallFactory(scene.get())),
      logic(new GameLogic(physics.get(), ballFactory.get())), session(new Session(physics.get(), logic.get(), state)),
      eventHandler(new EventHandler(session.get(), camera.get())), shotGuide(new ShotGuide()),
      pauseOrbit(new PauseOrbit(camera.get())), sound(new SoundPlayer()), shotSounds(new ShotSounds(sound.get())),
      cue(new Cue()), screens(new MenuScreens([this](const Options& options) { applyOptions(options); })),
      tournamentScreen(new TournamentScreen(session.get(),
                                            [this] {
                                                getMatch()->getFrameForTwo().setPreview(
                                                    screens->getOptions().computerPreview);
                                            })),
      frameRate(FramePacer::MAX_FRAMES_PER_SECOND), drawnState(GameState::BEFORE_GAME),
      drawnView(), shotFileToPlay(), notifiedState(GameState::BEFORE_GAME) {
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

void Engine::initOpenGLState() {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glColorMaterial(GL_FRONT, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glDepthFunc(GL_LESS);
    glLightfv(GL_LIGHT0, GL_AMBIENT, LIGHT_AMBIENT);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, LIGHT_DIFFUSE);
    glLightfv(GL_LIGHT0, GL_SPECULAR, LIGHT_SPECULAR);
}

void Engine::init() {
    state->setCurrentState(GameState::INIT);
    textMan->loadTextures();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    depthHalves.useFor(renderer);
    frames.useFor(renderer);
    initOpenGLState();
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

bool Engine::isPlayState() const {
    switch (state->getCurrentState()) {
    case GameState::HIT_BALL:
    case GameState::ANIMATION:
    case GameState::PAUSE_HIT:
    case GameState::PAUSE_ANI:
        return true;
    default:
        return false;
    }
}

void Engine::drawPlayFrame(Scene& scene) {
    glLightfv(GL_LIGHT0, GL_POSITION, LAMP_POSITION);
    Vector lightPosition = lampPosition();
    scene.draw();
    scene.drawShadows(lightPosition);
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

void Engine::drawScreens() {
    const FrameForTwo& frames = getMatch()->getFrameForTwo();
    if (screens->isOptionsOpen()) {
        screens->getOptionsScreen().draw();
    } else if (getMatch()->isFramesForTwo() && (screens->isStatisticsShown() || frames.getRules().state().over)) {
        const std::size_t played = frames.getStatistics().frames().size();
        StatisticsBoard::draw(frames.getStatistics(), screens->getOptions().names, played > 0 ? played - 1 : 0);
    }
}

// In a frame for two the preview is as the menu set it: whole, short or none; in practice and the
// drills as the options have it.
FrameForTwo::Preview Engine::shotGuideShown() {
    if (state->getCurrentState() != GameState::HIT_BALL || !shotGuide->isShown())
        return FrameForTwo::Preview::OFF;
    const bool alone = getMatch()->isPractice() || getMatch()->isDrill();
    const FrameForTwo::Preview setting =
        alone ? screens->getOptions().practicePreview : getMatch()->getFrameForTwo().getPreview();
    if (setting != FrameForTwo::Preview::OFF) {
        const Shot shot = session->shotInHand();
        shotGuide->update(*physics, shot.strikeNormal(), shot.getSpeed(), shot.getTip(), shot.getElevation());
    }
    return setting;
}

// Where the room fills the whole picture, every pixel of the frame before is drawn over and the
// colour buffer is not cleared, nor the depth buffer after a frame like it (DepthHalves): on a
// software renderer each clear costs about a tenth of a frame. A frame drawn by rectangles over the
// one before keeps that frame's depth set-up, since it puts back that frame's depths.
void Engine::beginFrame(FrameKind kind) {
    textMan->useNearestTexels(kind == FrameKind::MOVING);
    glClearColor(0, 0, 0, 0);
    if (kind == FrameKind::OVER_LAST) {
        depthHalves.repeatFrame(false);
    } else if (kind == FrameKind::REFERENCE) {
        glClear(GL_COLOR_BUFFER_BIT);
        depthHalves.repeatFrame(true);
    } else {
        const bool roomFillsPicture = !camera->seesOverWalls();
        const bool clearDepth = depthHalves.beginFrame(roomFillsPicture);
        glClear((roomFillsPicture ? 0 : GL_COLOR_BUFFER_BIT) | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
    }
}

void Engine::drawStill() {
    glLightfv(GL_LIGHT0, GL_POSITION, LAMP_POSITION);
    scene->drawStill();
}

// The balls, then their shadows, then the cue, then the preview: the shadows are blended over the
// balls' depths, and the cue and the lines over the shadows. While aiming the cue follows the shot
// in hand; in a shot it makes its stroke and is put away. The preview is a part in every frame,
// drawing nothing when it is not shown, so that the parts stay the same from aiming to the shot.
std::vector<FramePicture::Part> Engine::movingParts() {
    std::vector<Part> parts;
    const std::vector<GameObject*> balls = scene->movingObjects();
    for (GameObject* ball : balls)
        parts.push_back(Part{ball->hull(), [ball] { ball->draw(); }});
    const Vector lamp = lampPosition();
    for (GameObject* ball : balls)
        parts.push_back(Part{ball->shadowHull(lamp), [ball, lamp] {
                                 Vector from = lamp;
                                 ball->drawShadow(from);
                             }});
    const GameState::State current = state->getCurrentState();
    const RigidBody* cueBall = physics->getCueBall();
    if (current == GameState::HIT_BALL && cueBall != nullptr)
        cue->aim(cueBall->getPosition(), session->shotInHand(), otherBallsThan(*physics, cueBall));
    const bool cueDrawn =
        current == GameState::HIT_BALL || current == GameState::ANIMATION || current == GameState::PAUSE_ANI;
    parts.push_back(Part{cueDrawn ? cue->hull() : std::vector<Vector>(), [this, cueDrawn] {
                             if (cueDrawn)
                                 cue->draw();
                         }});
    const FrameForTwo::Preview guide = shotGuideShown();
    const bool shortGuide = guide == FrameForTwo::Preview::SHORT;
    parts.push_back(Part{guide == FrameForTwo::Preview::OFF ? std::vector<Vector>() : shotGuide->hull(shortGuide),
                         [this, guide, shortGuide] {
                             if (guide == FrameForTwo::Preview::OFF)
                                 return;
                             if (shortGuide)
                                 shotGuide->drawShort();
                             else
                                 shotGuide->draw();
                         }});
    return parts;
}

// What the still picture leaves and each rectangle starts from alike; the lamp is given under the
// camera's view.
void Engine::beginMovingParts() {
    glLightfv(GL_LIGHT0, GL_POSITION, LAMP_POSITION);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glColor3f(1, 1, 1);
}

void Engine::endFrame() {
    DepthHalves::endFrame();
}

void Engine::drawMenu() {
    frames.forget();
    textMan->useNearestTexels(false);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | (depthHalves.beginFrame(false) ? GL_DEPTH_BUFFER_BIT : 0));
    if (screens->isOptionsOpen()) {
        const TextOverlay overlay;
        screens->getOptionsScreen().draw();
    } else if (tournamentScreen->isOpen()) {
        const TextOverlay overlay;
        tournamentScreen->draw();
    } else {
        displayMainMenu();
        const TextOverlay overlay;
        FrameMenu::draw(getMatch()->getFrameForTwo(), MENU_X, frameMenuTop());
        OpponentMenu::draw(session->getComputer(), MENU_X, opponentMenuTop());
        DifficultyMenu::draw(session->getHumanCue(), MENU_X, difficultyMenuTop());
        KeptMenu::draw(MatchFile::exists(), MENU_X, keptMenuTop());
    }
    drawTexts();
    DepthHalves::endFrame();
}

// The camera of a paused game turns before the frame is drawn.
void Engine::display() {
    frameStart = FrameRateCounter::Clock::now();
    const GameState::State current = state->getCurrentState();
    const bool menu = current == GameState::MAIN_MENU || current == GameState::NEW_GAME;
    if (current == GameState::PAUSE_HIT || current == GameState::PAUSE_ANI)
        pauseOrbit->turn(); // a paused game slowly circles the table
    if (menu)
        drawMenu();
    else
        frames.draw(*this);
    drawnState = current;
    drawnView = camera->getView();
    drawnContent = PictureContent::of(*getMatch(), *physics);
}

void Engine::drawReferenceFrame() {
    frames.drawReference(*this);
}

namespace {
bool sameVector(const Vector& a, const Vector& b) {
    return a.getX() == b.getX() && a.getY() == b.getY() && a.getZ() == b.getZ();
}
bool sameView(const Camera::View& a, const Camera::View& b) {
    return sameVector(a.eye, b.eye) && sameVector(a.u, b.u) && sameVector(a.v, b.v) && sameVector(a.n, b.n);
}
} // namespace

bool Engine::pictureMoves() const {
    const GameState::State current = state->getCurrentState();
    if (current != drawnState || !sameView(camera->getView(), drawnView) ||
        PictureContent::of(*getMatch(), *physics) != drawnContent)
        return true;
    return current != GameState::HIT_BALL && current != GameState::MAIN_MENU;
}

void Engine::drawTexts() {
    beforeOverlays();
    drawOverlays();
}

void Engine::beforeOverlays() {
    const FrameRateCounter::Clock::time_point now = FrameRateCounter::Clock::now();
    frameRate.frameDrawnAt(now, now - frameStart);
}

// In the play states the power readout, the break-building figures, the cue tip's picture while
// aiming and the help texts; the frame-rate text, last of all; all in one overlay, each block on its
// panel.
void Engine::drawOverlays() {
    const ScreenProjection view; // the camera's, before the overlay's projection replaces it
    drawnPockets = pocketPixels(view);
    const TextOverlay overlay;
    const bool playing = isPlayState();
    drawTopLeftPanel(playing);
    if (playing) {
        char power[32];
        std::snprintf(power, sizeof power, "POWER: %.2f", static_cast<double>(getMatch()->shotInHand().getSpeed()));
        const OverlayPoint powerAt = textLine(POWER_LINE);
        drawText(TEXT_FONT, powerAt.x, powerAt.y, power);
        drawPowerBar();
        drawBoard();
        if (state->getCurrentState() == GameState::HIT_BALL)
            TipPicture::draw(getMatch()->shotInHand().getTip(), getMatch()->shotInHand().getElevation());
        eventHandler->getHelp().draw(state->getCurrentState());
        drawScreens();
    }
    char fps[32];
    std::snprintf(fps, sizeof fps, "FPS: %2.2f", frameRate.shown());
    const OverlayPoint fpsAt = textLine(FPS_LINE);
    drawText(TEXT_FONT, fpsAt.x, fpsAt.y, fps);
}

void Engine::drawBoard() {
    const std::vector<std::string> lines = PictureContent::boardLines(*getMatch());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const BoardPlace::Corner corner = BoardPlace::choose(lines, drawnPockets, viewport[2], viewport[3]);
    drawnBoard = BoardPlace::rectAt(corner, lines, viewport[2], viewport[3]);
    BoardPlace::draw(corner, lines, viewport[3]);
}

// Behind the frame rate and, in play, the power readout and its bar.
void Engine::drawTopLeftPanel(bool playing) {
    const OverlayPoint first = textLine(FPS_LINE);
    const OverlayPoint barEnd = fromTopLeft(POWER_BAR_LEFT_PIXELS + POWER_BAR_LENGTH_PIXELS, 0);
    const int lines = playing ? POWER_LINE + 1 : FPS_LINE + 1;
    const float width = playing ? barEnd.x - first.x : textWidth(TEXT_FONT, "FPS: 00.00");
    drawPanelBehind(TEXT_FONT, first.x, first.y, width, lines, textLineStep());
}

// An outline as long as the top power, filled as far as the power goes, on the readout's baseline.
void Engine::drawPowerBar() {
    const float baseline = baselinePixels(POWER_LINE);
    const OverlayPoint low = fromTopLeft(POWER_BAR_LEFT_PIXELS, baseline);
    const OverlayPoint high =
        fromTopLeft(POWER_BAR_LEFT_PIXELS + POWER_BAR_LENGTH_PIXELS, baseline - POWER_BAR_HEIGHT_PIXELS);
    const float filled = std::min(getMatch()->shotInHand().getSpeed() / Physics::MAX_POWER, 1.0f);
    glRectf(low.x, low.y, low.x + (high.x - low.x) * filled, high.y);
    glBegin(GL_LINE_LOOP);
    glVertex2f(low.x, low.y);
    glVertex2f(high.x, low.y);
    glVertex2f(high.x, high.y);
    glVertex2f(low.x, high.y);
    glEnd();
}

// The projection follows the window's shape, so a ball stays round however the window is drawn out.
void Engine::resize(int Width, int Height) {
    glViewport(0, 0, Width, Height);
    depthHalves.forget();
    frames.forget();
    if (Width > 0 && Height > 0)
        camera->setAspect(static_cast<real>(Width) / static_cast<real>(Height));
}

void Engine::handleKeyboardEvent(unsigned char key, int x, int y) {
    eventHandler->handleKeyboardEvent(key, x, y);
}

void Engine::handleSpecialKeyEvent(int key, int x, int y) {
    eventHandler->handleSpecialKeyEvent(key, x, y);
}

void Engine::handleMouseEvent(int button, int buttonState, int x, int y) {
    eventHandler->handleMouseEvent(button, buttonState, x, y);
}

void Engine::handleMouseMotion(int x, int y, bool fine) {
    eventHandler->handleMouseMotion(x, y, fine);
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
        const RigidBody* cueBall = physics->getCueBall();
        // The shot played, error and all.
        cue->aim(cueBall->getPosition(), getMatch()->lastStruck(), otherBallsThan(*physics, cueBall));
        cue->strike();
    }
    notifiedState = current;
}

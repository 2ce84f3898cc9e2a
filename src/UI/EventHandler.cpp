#include "UI/EventHandler.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>
#include <string>

#include "Audio/SoundPlayer.h"
#include "Common/Constants.h"
#include "Game/FrameForTwo.h"
#include "Game/GameLogic.h"
#include "Game/Shot.h"
#include "Opponent/PotGeometry.h"
#include "Opponent/Referee.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Render/Camera.h"
#include "Render/ShotGuide.h"
#include "Session/Session.h"
#include "UI/MenuScreens.h"

namespace {
// The four tables, as bits of a row's `tables`, by the index of their name.
const char* const TABLE_NAMES[EventHandler::KEYBINDINGS] = {"main", "game", "pause", "animation"};
constexpr unsigned MAIN = 1, GAME = 2, PAUSE = 4, ANIMATION = 8;
// The camera keys, pause, help and sound work in the three play tables.
constexpr unsigned PLAY = GAME | PAUSE | ANIMATION;
// Metres per slide and degrees per turn of the camera keys.
constexpr real SLIDE_METRES = 0.05f;
constexpr real TURN_DEGREES = 1.0f;

using K = Command::Kind;
using E = EventHandler;
constexpr K NONE = K::PAUSE; // a row with an action submits nothing itself

} // namespace

// Seen from the baulk end, up the table is +z and left is +x.
const E::KeyRow EventHandler::KEY_ROWS[] = {
    {'y', MAIN, nullptr, K::PLAY_PRACTICE},
    {'2', MAIN, nullptr, K::PLAY_FRAMES_FOR_TWO},
    {'f', MAIN, nullptr, K::NEXT_BEST_OF},
    {'g', MAIN, nullptr, K::NEXT_PREVIEW},
    {'c', MAIN, nullptr, K::PLAY_THE_COMPUTER},
    {'l', MAIN, nullptr, K::NEXT_COMPUTER_LEVEL},
    {'d', MAIN, nullptr, K::NEXT_DIFFICULTY},
    {'o', MAIN | PAUSE, &E::openOptions, NONE},
    {'r', MAIN, nullptr, K::RESUME_MATCH},
    {'3', MAIN, &E::drill<DrillRules::Kind::LINE_UP>, NONE},
    {'4', MAIN, &E::drill<DrillRules::Kind::COLOURS>, NONE},
    {'5', MAIN, &E::drill<DrillRules::Kind::LONG_POTS>, NONE},
    {'w', PLAY, &E::slide<0, 0, -1>, NONE}, // n points backwards
    {'s', PLAY, &E::slide<0, 0, 1>, NONE},
    {'a', PLAY, &E::slide<-1, 0, 0>, NONE},
    {'d', PLAY, &E::slide<1, 0, 0>, NONE},
    {'+', PLAY, &E::slide<0, 1, 0>, NONE},
    {'-', PLAY, &E::slide<0, -1, 0>, NONE},
    {'Q', PLAY, &E::turn<&Camera::roll, -1>, NONE},
    {'E', PLAY, &E::turn<&Camera::roll, 1>, NONE},
    {'A', PLAY, &E::turn<&Camera::rotate, 1>, NONE}, // turning orbits the point looked at
    {'D', PLAY, &E::turn<&Camera::rotate, -1>, NONE},
    {'W', PLAY, &E::turn<&Camera::pitch, 1>, NONE},
    {'S', PLAY, &E::turn<&Camera::pitch, -1>, NONE},
    {'p', PLAY, nullptr, K::PAUSE},
    {'?', PLAY, &E::toggleHelp, NONE},
    {'m', PLAY, &E::toggleSound, NONE},
    {'h', GAME, nullptr, K::STRIKE},
    {'y', GAME, &E::debug, NONE},
    {'<', GAME, nullptr, K::LOWER_POWER},
    {'>', GAME, nullptr, K::RAISE_POWER},
    {'g', GAME, &E::togglePreview, NONE},
    {'c', GAME, &E::changeView<&AimingView::lookFromBehind>, NONE},
    {',', GAME, &E::fineAim<1>, NONE},
    {'.', GAME, &E::fineAim<-1>, NONE},
    {'[', GAME, &E::finestAim<1>, NONE},
    {']', GAME, &E::finestAim<-1>, NONE},
    {'b', GAME, &E::aimAtBall<1>, NONE},
    {'B', GAME, &E::aimAtBall<-1>, NONE},
    {'t', GAME, &E::changeView<&AimingView::toggleTopView>, NONE},
    {'1', GAME, &E::quickPower<1>, NONE}, {'2', GAME, &E::quickPower<2>, NONE},
    {'3', GAME, &E::quickPower<3>, NONE}, {'4', GAME, &E::quickPower<4>, NONE},
    {'5', GAME, &E::quickPower<5>, NONE}, {'6', GAME, &E::quickPower<6>, NONE},
    {'7', GAME, &E::quickPower<7>, NONE}, {'8', GAME, &E::quickPower<8>, NONE},
    {'9', GAME, &E::quickPower<9>, NONE},
    {'x', GAME, nullptr, K::CENTRE_TIP},
    {'o', GAME, nullptr, K::TOGGLE_POTTING},
    {'i', GAME, nullptr, K::COACH},
    {'n', GAME | PAUSE, nullptr, K::RACK}, // a new frame, through the same start as the first
    {'r', GAME, nullptr, K::REPLAY},
    {'u', GAME, nullptr, K::UNDO},
    {'k', GAME, nullptr, K::SAVE},
    {'O', GAME, nullptr, K::OFFENDER_AGAIN},
    {'R', GAME, nullptr, K::PUT_BALLS_BACK},
    {'v', GAME, nullptr, K::NOMINATE},
    {'Z', GAME, nullptr, K::CONCEDE},
    {'T', GAME, &E::toggleStatistics, NONE},
    {'I', GAME, &E::moveCueBallInHand<0, 1>, NONE},
    {'K', GAME, &E::moveCueBallInHand<0, -1>, NONE},
    {'J', GAME, &E::moveCueBallInHand<1, 0>, NONE},
    {'L', GAME, &E::moveCueBallInHand<-1, 0>, NONE},
    {E::ESCAPE, PAUSE, nullptr, K::QUIT},
    {'q', PAUSE, &E::leaveToMenu, NONE},
};

const char* const EventHandler::LEAVE_ASKED_LINE = "LEAVE:: PRESS 'q' AGAIN TO LEAVE FOR THE MENU (THE MATCH IS KEPT)";

namespace {
// The arrows move the cue tip on the ball, while aiming only: as the player sees the ball from
// behind it, left and right across, up and down.
const struct {
    int key;
    int across;
    int up;
} ARROW_ROWS[] = {{GLUT_KEY_LEFT, -1, 0}, {GLUT_KEY_RIGHT, 1, 0}, {GLUT_KEY_UP, 0, 1}, {GLUT_KEY_DOWN, 0, -1}};
// Page Up and Page Down raise and lower the cue, while aiming only.
const struct {
    int key;
    Command::Kind kind;
} CUE_ROWS[] = {{GLUT_KEY_PAGE_UP, Command::Kind::RAISE_CUE}, {GLUT_KEY_PAGE_DOWN, Command::Kind::LOWER_CUE}};
} // namespace

EventHandler::EventHandler(Session* session, Camera* camera)
    : session(session), cam(camera), shotGuide(nullptr), sound(nullptr), screens(nullptr), leaveAsked(false),
      tablesBuilt(false), activeTable(-1),
      aiming(camera), ballAim(), dragButton(-1), dragLastX(0), dragMoved(false), pointedBall(-1) {
    session->addListener(this);
}

EventHandler::~EventHandler() {
    session->removeListener(this);
}

// NEW_GAME keeps the main-menu table; the states after PAUSE_ANI have no table of their own.
const char* EventHandler::tableNameFor(GameState::State current) {
    static const int TABLE_OF[] = {-1, 0, -1, 1, 3, 2, 2}; // from INIT to PAUSE_ANI
    const int index = current >= GameState::INIT && current <= GameState::PAUSE_ANI ? TABLE_OF[current] : -1;
    return index < 0 ? nullptr : TABLE_NAMES[index];
}

// The tables exist from INIT on; a state names the one it makes active.
void EventHandler::processNotification(ISubject* subject) {
    if (subject->getType() != ISubject::State)
        return;
    const GameState::State current = static_cast<GameState*>(subject)->getCurrentState();
    if (current == GameState::INIT)
        tablesBuilt = true;
    if (current == GameState::HIT_BALL) {
        ballAim.newShot();
        pointedBall = -1;
    }
    const char* name = tableNameFor(current);
    if (name == nullptr || !tablesBuilt)
        return;
    for (int table = 0; table < KEYBINDINGS; ++table)
        if (std::string(TABLE_NAMES[table]) == name)
            activeTable = table;
}

std::string EventHandler::activeKeys() const {
    std::set<unsigned char> keys;
    if (activeTable >= 0)
        for (const KeyRow& row : KEY_ROWS)
            if ((row.tables & (1u << activeTable)) != 0)
                keys.insert(row.key);
    return std::string(keys.begin(), keys.end());
}

std::vector<int> EventHandler::activeSpecialKeys() const {
    std::vector<int> keys;
    if (activeTable >= 0 && (GAME & (1u << activeTable)) != 0) {
        for (const auto& row : ARROW_ROWS)
            keys.push_back(row.key);
        for (const auto& row : CUE_ROWS)
            keys.push_back(row.key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Whatever the key did, the shot goes on the way the view shows it, where the seat may aim.
void EventHandler::handleKeyboardEvent(unsigned char key, int, int) {
    if (activeTable < 0) {
        std::cout << "ALERT" << '\n';
        return;
    }
    if (screens != nullptr && screens->isOptionsOpen()) {
        screens->optionsKey(key);
        return;
    }
    if (key != 'q')
        leaveAsked = false;
    // The row is found before it runs: a row that changes the state switches the active table.
    const unsigned table = 1u << activeTable;
    for (const KeyRow& row : KEY_ROWS) {
        if (row.key != key || (row.tables & table) == 0)
            continue;
        if (row.action != nullptr) {
            (this->*row.action)();
        } else {
            beforeMenuCommand(row.command);
            if (submit(row.command))
                afterMenuCommand(row.command);
        }
        return;
    }
}

void EventHandler::beforeMenuCommand(Command::Kind kind) {
    if (screens == nullptr || (kind != K::PLAY_FRAMES_FOR_TWO && kind != K::PLAY_THE_COMPUTER))
        return;
    const Options& options = screens->getOptions();
    session->getMatch().getFrameForTwo().setPreview(kind == K::PLAY_THE_COMPUTER ? options.computerPreview
                                                                                 : options.framesPreview);
}

void EventHandler::afterMenuCommand(Command::Kind kind) {
    if (screens == nullptr)
        return;
    const FrameForTwo& frames = session->getMatch().getFrameForTwo();
    const int level = session->getComputer().getLevel();
    if (kind == K::NEXT_BEST_OF)
        screens->change([&](Options& options) { options.bestOf = frames.getBestOf(); });
    else if (kind == K::NEXT_PREVIEW)
        screens->change([&](Options& options) { options.framesPreview = frames.getPreview(); });
    else if (kind == K::NEXT_COMPUTER_LEVEL)
        screens->change([&](Options& options) { options.level = level; });
    else if (kind == K::NEXT_DIFFICULTY)
        screens->change([&](Options& options) {
            options.difficulty = static_cast<int>(session->getHumanCue().getDifficulty());
        });
}

void EventHandler::openOptions() {
    if (screens != nullptr)
        screens->openOptions();
}

void EventHandler::leaveToMenu() {
    if (session->isFrameInProgress() && !leaveAsked) {
        leaveAsked = true;
        std::cout << LEAVE_ASKED_LINE << '\n';
        return;
    }
    leaveAsked = false;
    if (screens != nullptr)
        screens->hideStatistics();
    submit(K::LEAVE);
}

void EventHandler::toggleStatistics() {
    if (screens != nullptr && session->getMatch().isFramesForTwo())
        screens->toggleStatistics();
}

void EventHandler::handleSpecialKeyEvent(int key, int, int) {
    if (screens != nullptr && screens->isOptionsOpen()) {
        screens->optionsSpecialKey(key);
        return;
    }
    if (activeTable < 0 || ((1u << activeTable) & GAME) == 0)
        return;
    for (const auto& row : ARROW_ROWS)
        if (row.key == key)
            submit(Command::tip(row.across, row.up));
    for (const auto& row : CUE_ROWS)
        if (row.key == key)
            submit(Command(row.kind));
}

bool EventHandler::submit(const Command& command) {
    return session->submit(session->keyboardSeat(), command);
}

bool EventHandler::mayAim() const {
    return session->allows(session->keyboardSeat(), Command::Kind::AIM) &&
           session->getPhysics().getCueBall() != nullptr;
}

void EventHandler::aimFromView() {
    if (mayAim())
        submit(Command::aim(-aiming.strikeNormal(), true));
}

Shot EventHandler::aimedShot() const {
    return session->shotInHand();
}

HumanCue& EventHandler::getHumanCue() {
    return session->getHumanCue();
}

void EventHandler::aimSet(const Vector& direction) {
    if (const RigidBody* cue = session->getPhysics().getCueBall())
        aiming.aimAlong(cue->getPosition(), direction);
    aimFromView();
}

void EventHandler::turnBegan(int) {
    aimFromView();
}

void EventHandler::aimAlong(const Vector& direction) {
    if (!mayAim())
        return;
    aiming.aimAlong(session->getPhysics().getCueBall()->getPosition(), direction);
    aimFromView();
}

// A drag belongs to the button that began it; a press while the seat may not aim begins none, so a
// drag begun in the menu, during a shot or on the computer's turn does nothing when aiming starts
// under it.
void EventHandler::handleMouseEvent(int button, int buttonState, int x, int y) {
    if (buttonState == GLUT_UP) {
        if (button == dragButton) {
            dragButton = -1;
            if (button == GLUT_LEFT_BUTTON && !dragMoved && mayAim())
                pointAt(x, y);
        }
        return;
    }
    if (!mayAim() || (button != GLUT_LEFT_BUTTON && button != GLUT_RIGHT_BUTTON))
        return;
    // A click that places the cue ball in hand begins no drag.
    if (button == GLUT_LEFT_BUTTON && placeCueBallInHand(x, y))
        return;
    dragButton = button;
    dragLastX = x;
    dragMoved = false;
}

bool EventHandler::placeCueBallInHand(int x, int y) {
    Vector onCloth;
    return ballPlaneUnder(x, y, onCloth) && submit(Command::placeCueBall(onCloth));
}

bool EventHandler::ballPlaneUnder(int x, int y, Vector& onPlane) const {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return false;
    // The middle of the pixel, from the middle of the picture.
    const double across = 2.0 * (x + 0.5) / viewport[2] - 1;
    const double up = 1 - 2.0 * (y + 0.5) / viewport[3];
    return cam->ballPlaneAt(across, up, onPlane);
}

bool EventHandler::sightThrough(int x, int y, Vector& from, Vector& along) const {
    Vector onPlane;
    if (!ballPlaneUnder(x, y, onPlane))
        return false;
    from = cam->getEye();
    along = (onPlane - from).unit();
    return true;
}

namespace {
// How far along the line of sight it first meets the ball round centre, metres; negative: never.
double sightMeetsBall(const Vector& from, const Vector& along, const Vector& centre) {
    const Vector to = centre - from;
    const double ahead = to * along;
    const double missSquared = to.squareMagnitude() - ahead * ahead;
    const double r = BALLRADIUS;
    if (ahead <= 0 || missSquared > r * r)
        return -1;
    return ahead - std::sqrt(r * r - missSquared);
}

// A click within this of a pocket's middle on the balls' plane (metres) points at the pocket.
const double POCKET_CLICK_REACH = 0.08;
} // namespace

void EventHandler::pointAt(int x, int y) {
    Vector from, along;
    if (!sightThrough(x, y, from, along))
        return;
    const Physics& physics = session->getPhysics();
    const RigidBody* cue = physics.getCueBall();
    const RigidBody* hit = nullptr;
    double nearest = 0;
    for (const RigidBody* ball : physics.getBodies()) {
        const double at = ball != cue && ball->isInPlay() ? sightMeetsBall(from, along, ball->getPosition()) : -1;
        if (at >= 0 && (hit == nullptr || at < nearest)) {
            hit = ball;
            nearest = at;
        }
    }
    if (hit != nullptr) {
        pointedBall = hit->getNumber();
        aimAlong(hit->getPosition() - cue->getPosition());
        return;
    }
    const auto pointed = std::find_if(physics.getBodies().begin(), physics.getBodies().end(),
                                      [this](const RigidBody* ball) { return ball->getNumber() == pointedBall; });
    if (pointed == physics.getBodies().end() || !(*pointed)->isInPlay())
        return;
    const RigidBody* object = *pointed;
    const Vector onPlane = from + along * static_cast<real>(-from.getY() / along.getY());
    for (int pocket = 0; pocket < POCKETCOUNT; ++pocket) {
        const Vector middle = onTable(POCKETS[pocket]);
        if ((onPlane - middle).magnitude() < POCKET_CLICK_REACH) {
            const Vector ghost = PotGeometry::ghostBall(object->getPosition(), PotGeometry::pocketAim(pocket));
            aimAlong(ghost - cue->getPosition());
            return;
        }
    }
}

// Dragging to the right takes the shot (or the camera) to the right.
void EventHandler::handleMouseMotion(int x, int, bool fine) {
    if (dragButton < 0 || !mayAim())
        return;
    const real pixels = static_cast<real>(x - dragLastX);
    dragMoved = dragMoved || pixels != 0;
    dragLastX = x;
    const Vector cue = session->getPhysics().getCueBall()->getPosition();
    if (dragButton == GLUT_LEFT_BUTTON)
        aiming.turnShot(cue, -pixels * (fine ? FINE_DRAG_DEGREES_PER_PIXEL : DRAG_DEGREES_PER_PIXEL));
    else
        aiming.circleCamera(cue, -pixels * CIRCLE_DEGREES_PER_PIXEL);
    aimFromView();
}

void EventHandler::handleMouseWheel(int direction) {
    if (direction != 0 && mayAim())
        submit(direction > 0 ? Command::Kind::RAISE_POWER : Command::Kind::LOWER_POWER);
}

template <int Right, int Up, int Back> void EventHandler::slide() {
    cam->slide(Right * SLIDE_METRES, Up * SLIDE_METRES, Back * SLIDE_METRES);
    cameraMoved();
}
template <void (Camera::*Turn)(real), int Steps> void EventHandler::turn() {
    (cam->*Turn)(Steps * TURN_DEGREES);
    cameraMoved();
}
void EventHandler::cameraMoved() {
    aiming.cameraMoved();
    aimFromView();
}

template <void (AimingView::*Change)(const Vector&)> void EventHandler::changeView() {
    if (mayAim())
        (aiming.*Change)(session->getPhysics().getCueBall()->getPosition());
    aimFromView();
}

template <int Sign> void EventHandler::fineAim() {
    turnShot(Sign * FINE_AIM_DEGREES);
}
template <int Sign> void EventHandler::finestAim() {
    turnShot(Sign * FINEST_AIM_DEGREES);
}
void EventHandler::turnShot(real degreesLeft) {
    if (mayAim())
        aiming.turnShot(session->getPhysics().getCueBall()->getPosition(), degreesLeft);
    aimFromView();
}

template <int Step> void EventHandler::aimAtBall() {
    if (!mayAim())
        return;
    const std::unique_ptr<Referee> rules = session->referee();
    const auto rulesOn = [&rules](int number) { return rules->isOn(GameLogic::colourOf(number)); };
    if (const RigidBody* aimed = ballAim.step(session->getPhysics(), Step, rulesOn)) {
        const Vector from = session->getPhysics().getCueBall()->getPosition();
        aiming.aimAlong(from, aimed->getPosition() - from);
        aimFromView();
    }
}

template <int Digit> void EventHandler::quickPower() {
    submit(Command::power(Shot::speedOfDigit(Digit)));
}

template <int Across, int Along> void EventHandler::moveCueBallInHand() {
    submit(Command::moveCueBall(Across * FrameForTwo::IN_HAND_STEP, Along * FrameForTwo::IN_HAND_STEP));
}

// The preview and the physics' listing are the player's own, on the turn of the seat at the keyboard.
void EventHandler::togglePreview() {
    if (shotGuide != nullptr && session->allows(session->keyboardSeat(), Command::Kind::AIM))
        shotGuide->toggle();
}

void EventHandler::debug() {
    if (session->allows(session->keyboardSeat(), Command::Kind::AIM))
        session->getPhysics().debug();
}

void EventHandler::toggleSound() {
    if (sound != nullptr)
        sound->toggleMute();
}

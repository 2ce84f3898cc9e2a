#include "UI/EventHandler.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "Audio/SoundPlayer.h"
#include "Common/Vector.h"
#include "Game/FrameForTwo.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Game/PracticeRules.h"
#include "Game/Shot.h"
#include "Game/ShotArchive.h"
#include "Game/ShotHistory.h"
#include "Game/ShotReplay.h"
#include "Opponent/BreakReferee.h"
#include "Opponent/FrameReferee.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Render/Camera.h"
#include "Render/ShotGuide.h"
#include "UI/Coach.h"
#include "UI/ComputerTurn.h"

// The camera keys, pause, help, sound and the strike key, which makes the computer strike at once.
const char* const EventHandler::KEYS_WHILE_THE_COMPUTER_PLAYS = "wsad+-QEADWSp?mh";

EventHandler::EventHandler(Match* match, Physics* phys, Camera* camera, GameState* statek)
    : match(match), cam(camera), physics(phys), state(statek), shotGuide(nullptr), sound(nullptr),
      history(nullptr), computerTurn(nullptr), replay(nullptr), slidespeed(0.05f), rotatespeed(1.0f),
      activeKeyBindings(nullptr), activeSpecialKeyBindings(nullptr), aiming(camera), aimedBall(-1), dragButton(-1),
      dragLastX(0) {}

EventHandler::~EventHandler() {
    for (auto& named : keyBindings)
        delete named.second;
}

void EventHandler::processNotification(ISubject* subject) {
    if (subject->getType() != ISubject::State)
        return;
    const GameState::State current = static_cast<GameState*>(subject)->getCurrentState();
    if (current == GameState::INIT) {
        buildKeyBindings();
        return;
    }
    if (current == GameState::HIT_BALL)
        aimedBall = -1; // each shot offers the nearest ball first
    const char* name = tableNameFor(current);
    if (name == nullptr)
        return;
    const auto found = keyBindings.find(name);
    if (found == keyBindings.end())
        return;
    activeKeyBindings = found->second;
    const auto special = specialKeyBindings.find(name);
    activeSpecialKeyBindings = special != specialKeyBindings.end() ? &special->second : nullptr;
}

void EventHandler::buildKeyBindings() {
    addKeyBindings("main", &EventHandler::mainMenuBindings);
    addKeyBindings("game", &EventHandler::gameBindings);
    addKeyBindings("pause", &EventHandler::pauseBindings);
    addKeyBindings("animation", &EventHandler::animationBindings);
    specialKeyBindings["game"] = aimingSpecialBindings();
}

// A table already built is kept; building it again would only leak the new one.
void EventHandler::addKeyBindings(const std::string& name, Builder builder) {
    if (keyBindings.count(name) == 0)
        keyBindings[name] = (this->*builder)();
}

const char* EventHandler::tableNameFor(GameState::State current) {
    switch (current) {
    case GameState::MAIN_MENU:
        return "main";
    case GameState::HIT_BALL:
        return "game";
    case GameState::PAUSE_HIT:
    case GameState::PAUSE_ANI:
        return "pause";
    case GameState::ANIMATION:
        return "animation";
    default:
        // NEW_GAME keeps the main-menu table; the others have no table of their own.
        return nullptr;
    }
}

void EventHandler::handleKeyboardEvent(unsigned char key, int, int) {
    if (activeKeyBindings == nullptr) {
        std::cout << "ALERT" << '\n';
        return;
    }
    // The action is found before it runs: an action that changes the state switches the active
    // table while it runs, and the tables live as long as the handler.
    if (computerTurn != nullptr && computerTurn->isComputersTurn() && state->getCurrentState() == GameState::HIT_BALL &&
        std::strchr(KEYS_WHILE_THE_COMPUTER_PLAYS, key) == nullptr)
        return;
    const auto found = activeKeyBindings->find(key);
    if (found != activeKeyBindings->end())
        (this->*(found->second))();
}

void EventHandler::handleSpecialKeyEvent(int key, int, int) {
    if (activeSpecialKeyBindings == nullptr)
        return;
    const auto found = activeSpecialKeyBindings->find(key);
    if (found != activeSpecialKeyBindings->end())
        (this->*(found->second))();
}

bool EventHandler::isAiming() const {
    return state->getCurrentState() == GameState::HIT_BALL && physics->getCueBall() != nullptr;
}

// A drag belongs to the button that began it; a press outside aiming begins none, so a drag begun
// in the menu or during a shot does nothing when aiming starts under it.
void EventHandler::handleMouseEvent(int button, int buttonState, int x, int y) {
    if (buttonState == GLUT_UP) {
        if (button == dragButton)
            dragButton = -1;
        return;
    }
    if (!isAiming() || (button != GLUT_LEFT_BUTTON && button != GLUT_RIGHT_BUTTON))
        return;
    // A click that places the cue ball in hand begins no drag.
    if (button == GLUT_LEFT_BUTTON && placeCueBallInHand(x, y))
        return;
    dragButton = button;
    dragLastX = x;
}

bool EventHandler::placeCueBallInHand(int x, int y) {
    if (match->isPractice() || !match->getFrameForTwo().isBallInHand())
        return false;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return false;
    // The middle of the pixel, from the middle of the picture.
    const double across = 2.0 * (x + 0.5) / viewport[2] - 1;
    const double up = 1 - 2.0 * (y + 0.5) / viewport[3];
    Vector onCloth;
    return cam->ballPlaneAt(across, up, onCloth) && match->getFrameForTwo().placeCueBallAt(onCloth);
}

// Dragging to the right takes the shot (or the camera) to the right.
void EventHandler::handleMouseMotion(int x, int, bool fine) {
    if (dragButton < 0 || !isAiming())
        return;
    const real pixels = static_cast<real>(x - dragLastX);
    dragLastX = x;
    const Vector cue = physics->getCueBall()->getPosition();
    if (dragButton == GLUT_LEFT_BUTTON)
        aiming.turnShot(cue, -pixels * (fine ? FINE_DRAG_DEGREES_PER_PIXEL : DRAG_DEGREES_PER_PIXEL));
    else
        aiming.circleCamera(cue, -pixels * CIRCLE_DEGREES_PER_PIXEL);
}

void EventHandler::handleMouseWheel(int direction) {
    if (!isAiming())
        return;
    if (direction > 0)
        incpower();
    else if (direction < 0)
        decpower();
}

std::string EventHandler::activeKeys() const {
    std::string keys;
    if (activeKeyBindings != nullptr)
        for (const auto& binding : *activeKeyBindings)
            keys += static_cast<char>(binding.first);
    return keys;
}

std::vector<int> EventHandler::activeSpecialKeys() const {
    std::vector<int> keys;
    if (activeSpecialKeyBindings != nullptr)
        for (const auto& binding : *activeSpecialKeyBindings)
            keys.push_back(binding.first);
    return keys;
}

EventHandler::KeyBindings* EventHandler::mainMenuBindings() {
    KeyBindings* table = new KeyBindings;
    (*table)['y'] = &EventHandler::practice;
    (*table)['2'] = &EventHandler::framesForTwo;
    (*table)['f'] = &EventHandler::nextBestOf;
    (*table)['g'] = &EventHandler::nextPreview;
    (*table)['c'] = &EventHandler::playTheComputer;
    (*table)['l'] = &EventHandler::nextComputerLevel;
    (*table)['d'] = &EventHandler::nextDifficulty;
    return table;
}

void EventHandler::addPlayBindings(KeyBindings& table) {
    table['w'] = &EventHandler::slideforward;
    table['s'] = &EventHandler::slidebackward;
    table['a'] = &EventHandler::slideleft;
    table['d'] = &EventHandler::slideright;
    table['+'] = &EventHandler::slideup;
    table['-'] = &EventHandler::slidedown;
    table['Q'] = &EventHandler::rollleft;
    table['E'] = &EventHandler::rollright;
    table['A'] = &EventHandler::yawleft;
    table['D'] = &EventHandler::yawright;
    table['W'] = &EventHandler::pitchup;
    table['S'] = &EventHandler::pitchdown;
    table['p'] = &EventHandler::pause;
    table['?'] = &EventHandler::toggleHelp;
    table['m'] = &EventHandler::toggleSound;
}

EventHandler::KeyBindings* EventHandler::gameBindings() {
    KeyBindings* table = new KeyBindings;
    addPlayBindings(*table);
    (*table)['h'] = &EventHandler::hitball;
    (*table)['y'] = &EventHandler::debug;
    (*table)['<'] = &EventHandler::decpower;
    (*table)['>'] = &EventHandler::incpower;
    addAimingBindings(*table);
    (*table)['o'] = &EventHandler::togglePotting;
    (*table)['i'] = &EventHandler::coach;
    (*table)['n'] = &EventHandler::newGame; // a new frame, through the same start as the first
    (*table)['r'] = &EventHandler::replayLastShot;
    (*table)['u'] = &EventHandler::undoLastShot;
    (*table)['k'] = &EventHandler::saveLastShot;
    addFrameBindings(*table);
    return table;
}

// Seen from the baulk end, up the table is +z and left is +x.
void EventHandler::addFrameBindings(KeyBindings& table) {
    table['O'] = &EventHandler::offenderAgain;
    table['R'] = &EventHandler::putBallsBack;
    table['v'] = &EventHandler::nominate;
    table['Z'] = &EventHandler::concede;
    table['I'] = &EventHandler::moveCueBallInHand<0, 1>;
    table['K'] = &EventHandler::moveCueBallInHand<0, -1>;
    table['J'] = &EventHandler::moveCueBallInHand<1, 0>;
    table['L'] = &EventHandler::moveCueBallInHand<-1, 0>;
}

void EventHandler::addAimingBindings(KeyBindings& table) {
    table['g'] = &EventHandler::togglePreview;
    table['c'] = &EventHandler::viewFromBehind;
    table[','] = &EventHandler::fineAimLeft;
    table['.'] = &EventHandler::fineAimRight;
    table['['] = &EventHandler::finestAimLeft;
    table[']'] = &EventHandler::finestAimRight;
    table['b'] = &EventHandler::aimAtNextBall;
    table['B'] = &EventHandler::aimAtPreviousBall;
    table['t'] = &EventHandler::toggleTopView;
    table['1'] = &EventHandler::quickPower<1>;
    table['2'] = &EventHandler::quickPower<2>;
    table['3'] = &EventHandler::quickPower<3>;
    table['4'] = &EventHandler::quickPower<4>;
    table['5'] = &EventHandler::quickPower<5>;
    table['6'] = &EventHandler::quickPower<6>;
    table['7'] = &EventHandler::quickPower<7>;
    table['8'] = &EventHandler::quickPower<8>;
    table['9'] = &EventHandler::quickPower<9>;
    table['x'] = &EventHandler::centreTip;
}

EventHandler::SpecialKeyBindings EventHandler::aimingSpecialBindings() {
    return {{GLUT_KEY_LEFT, &EventHandler::tipLeft},
            {GLUT_KEY_RIGHT, &EventHandler::tipRight},
            {GLUT_KEY_UP, &EventHandler::tipUp},
            {GLUT_KEY_DOWN, &EventHandler::tipDown}};
}

EventHandler::KeyBindings* EventHandler::pauseBindings() {
    KeyBindings* table = new KeyBindings;
    addPlayBindings(*table);
    (*table)[ESCAPE] = &EventHandler::exit_;
    (*table)['n'] = &EventHandler::newGame;
    return table;
}

EventHandler::KeyBindings* EventHandler::animationBindings() {
    KeyBindings* table = new KeyBindings;
    addPlayBindings(*table);
    return table;
}

// A negative n moves the camera towards where it looks: n points backwards.
void EventHandler::slideforward() {
    cam->slide(0, 0, -slidespeed);
    cameraMoved();
}
void EventHandler::slidebackward() {
    cam->slide(0, 0, slidespeed);
    cameraMoved();
}
void EventHandler::slideleft() {
    cam->slide(-slidespeed, 0, 0);
    cameraMoved();
}
void EventHandler::slideright() {
    cam->slide(slidespeed, 0, 0);
    cameraMoved();
}
void EventHandler::slideup() {
    cam->slide(0, slidespeed, 0);
    cameraMoved();
}
void EventHandler::slidedown() {
    cam->slide(0, -slidespeed, 0);
    cameraMoved();
}
void EventHandler::rollleft() {
    cam->roll(-rotatespeed);
    cameraMoved();
}
void EventHandler::rollright() {
    cam->roll(rotatespeed);
    cameraMoved();
}
// Turning orbits the point looked at, so the table stays in view while the player walks round it.
void EventHandler::yawleft() {
    cam->rotate(rotatespeed);
    cameraMoved();
}
void EventHandler::yawright() {
    cam->rotate(-rotatespeed);
    cameraMoved();
}
void EventHandler::pitchup() {
    cam->pitch(rotatespeed);
    cameraMoved();
}
void EventHandler::pitchdown() {
    cam->pitch(-rotatespeed);
    cameraMoved();
}

// The ball leaves horizontally, the way the camera looks (or the way the shot was held while the
// camera circled apart from it).
Shot EventHandler::aimedShot() const {
    Shot shot = match->shotInHand();
    shot.setDirection(-aiming.strikeNormal());
    return shot;
}

// On the computer's turn the strike key skips its wait. The person's cue plays the aimed shot with
// the error of its difficulty, drawn from the frame's own seed.
void EventHandler::hitball() {
    if (computerTurn != nullptr && computerTurn->isComputersTurn()) {
        computerTurn->skipWait(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
        return;
    }
    match->strike(humanCue.strike(aimedShot(), match->getFrameNumber()));
}

void EventHandler::incpower() {
    match->shotInHand().raiseSpeed();
}
void EventHandler::decpower() {
    match->shotInHand().lowerSpeed();
}
void EventHandler::debug() {
    physics->debug();
}
void EventHandler::newGame() {
    match->rack();
}

void EventHandler::pause() {
    switch (state->getCurrentState()) {
    case GameState::HIT_BALL:
        state->setCurrentState(GameState::PAUSE_HIT);
        break;
    case GameState::PAUSE_HIT:
        state->setCurrentState(GameState::HIT_BALL);
        break;
    case GameState::ANIMATION:
        state->setCurrentState(GameState::PAUSE_ANI);
        break;
    case GameState::PAUSE_ANI:
        state->setCurrentState(GameState::ANIMATION);
        break;
    default:
        break;
    }
}

void EventHandler::togglePreview() {
    if (shotGuide != nullptr)
        shotGuide->toggle();
}

void EventHandler::viewFromBehind() {
    if (const RigidBody* cue = physics->getCueBall())
        aiming.lookFromBehind(cue->getPosition());
}

void EventHandler::toggleTopView() {
    if (const RigidBody* cue = physics->getCueBall())
        aiming.toggleTopView(cue->getPosition());
}

// Fine aim turns about the cue ball, so a view from behind stays on the shot line; ',' takes the
// shot to the left in the picture, '.' to the right.
void EventHandler::fineAimLeft() {
    fineAim(FINE_AIM_DEGREES);
}
void EventHandler::fineAimRight() {
    fineAim(-FINE_AIM_DEGREES);
}
void EventHandler::finestAimLeft() {
    fineAim(FINEST_AIM_DEGREES);
}
void EventHandler::finestAimRight() {
    fineAim(-FINEST_AIM_DEGREES);
}
void EventHandler::fineAim(real degreesLeft) {
    if (const RigidBody* cue = physics->getCueBall())
        aiming.turnShot(cue->getPosition(), degreesLeft);
}

void EventHandler::aimAlong(const Vector& direction) {
    if (const RigidBody* cue = physics->getCueBall())
        aiming.aimAlong(cue->getPosition(), direction);
}

void EventHandler::aimAtNextBall() {
    aimAtBall(1);
}
void EventHandler::aimAtPreviousBall() {
    aimAtBall(-1);
}

// The balls on, nearest the cue ball first; a step from the ball last aimed at this shot, or the
// nearest (going on) or farthest (going back) when there is none.
void EventHandler::aimAtBall(int step) {
    const RigidBody* cue = physics->getCueBall();
    if (cue == nullptr)
        return;
    const Vector from = cue->getPosition();
    std::vector<const RigidBody*> offered;
    for (const RigidBody* ball : physics->getBodies())
        if (ball != cue && ball->isInPlay() && (!ballsOn || ballsOn(ball->getNumber())))
            offered.push_back(ball);
    if (offered.empty())
        return;
    std::stable_sort(offered.begin(), offered.end(), [&from](const RigidBody* a, const RigidBody* b) {
        return (a->getPosition() - from).squareMagnitude() < (b->getPosition() - from).squareMagnitude();
    });
    const auto last = std::find_if(offered.begin(), offered.end(),
                                   [this](const RigidBody* ball) { return ball->getNumber() == aimedBall; });
    const int count = static_cast<int>(offered.size());
    int index = step > 0 ? 0 : count - 1;
    if (last != offered.end())
        index = (static_cast<int>(last - offered.begin()) + step + count) % count;
    aimedBall = offered[static_cast<std::size_t>(index)]->getNumber();
    aiming.aimAlong(from, offered[static_cast<std::size_t>(index)]->getPosition() - from);
}

template <int Digit> void EventHandler::quickPower() {
    match->shotInHand().setSpeed(Shot::speedOfDigit(Digit));
}

// The world keeps the mode, so that it holds for every shot and a copy of the world keeps it too.
// A frame for two is always played with the pockets open.
void EventHandler::togglePotting() {
    if (!match->isPractice())
        return;
    physics->setPottingMode(!physics->isPottingMode());
    std::cout << "POTTING:: " << (physics->isPottingMode() ? "ON" : "OFF") << '\n';
}

// The computer's choice for the player's position becomes the aim: direction, power and tip, which
// the preview then shows.
void EventHandler::coach() {
    const RigidBody* cue = physics->getCueBall();
    if (cue == nullptr || !cue->isInPlay())
        return;
    const std::unique_ptr<Referee> referee =
        match->isPractice() ? std::unique_ptr<Referee>(new BreakReferee(match->getPractice().getRules()))
                            : std::unique_ptr<Referee>(new FrameReferee(match->getFrameForTwo().getRules().state()));
    const Player::Choice advice = Coach::advise(*physics, *referee);
    Shot& shot = match->shotInHand();
    shot.setSpeed(advice.shot.getSpeed());
    shot.setTip(advice.shot.getTip());
    aimAlong(advice.shot.getDirection());
    std::cout << Coach::describe(advice) << '\n';
}

void EventHandler::practice() {
    startPlay(&Match::playPractice, false);
}

void EventHandler::framesForTwo() {
    startPlay(&Match::playFramesForTwo, false);
}

// A frame for two in which the computer is the second player.
void EventHandler::playTheComputer() {
    if (computerTurn != nullptr)
        startPlay(&Match::playFramesForTwo, true);
}

void EventHandler::startPlay(void (Match::*rules)(), bool againstTheComputer) {
    if (computerTurn != nullptr)
        computerTurn->setPlaying(againstTheComputer);
    (match->*rules)();
    match->rack();
}

void EventHandler::nextComputerLevel() {
    if (computerTurn == nullptr)
        return;
    computerTurn->nextLevel();
    std::cout << "COMPUTER LEVEL:: " << computerTurn->getLevel() << '\n';
}

void EventHandler::nextDifficulty() {
    humanCue.setDifficulty(HumanCue::next(humanCue.getDifficulty()));
    std::cout << "DIFFICULTY:: " << HumanCue::nameOf(humanCue.getDifficulty()) << '\n';
}

void EventHandler::nextBestOf() {
    FrameForTwo& frames = match->getFrameForTwo();
    frames.setBestOf(FrameForTwo::nextBestOf(frames.getBestOf()));
    std::cout << "BEST OF:: " << frames.getBestOf() << '\n';
}

void EventHandler::nextPreview() {
    FrameForTwo& frames = match->getFrameForTwo();
    frames.setPreview(FrameForTwo::nextPreview(frames.getPreview()));
    std::cout << "PREVIEW:: " << FrameForTwo::nameOf(frames.getPreview()) << '\n';
}

// The keys of a frame for two do nothing in practice.
void EventHandler::offenderAgain() {
    if (!match->isPractice())
        match->getFrameForTwo().offenderPlaysAgain();
}
void EventHandler::putBallsBack() {
    if (!match->isPractice())
        match->getFrameForTwo().putBallsBack();
}
void EventHandler::nominate() {
    if (!match->isPractice())
        match->getFrameForTwo().nominateNext();
}
void EventHandler::concede() {
    if (!match->isPractice())
        match->getFrameForTwo().concede();
}
template <int Across, int Along> void EventHandler::moveCueBallInHand() {
    if (!match->isPractice())
        match->getFrameForTwo().moveCueBallInHand(Across * FrameForTwo::IN_HAND_STEP, Along * FrameForTwo::IN_HAND_STEP);
}

void EventHandler::toggleHelp() {
    help.toggle();
}

void EventHandler::toggleSound() {
    if (sound != nullptr)
        sound->toggleMute();
}

void EventHandler::replayLastShot() {
    if (history == nullptr || replay == nullptr)
        return;
    if (const ShotFile::Setup* last = history->lastShot())
        replay->playAgain(*last);
    else
        std::cout << ShotReplay::NOTHING_TO_REPLAY_LINE << '\n';
}

void EventHandler::undoLastShot() {
    if (history != nullptr)
        history->undo();
}

void EventHandler::saveLastShot() {
    if (history == nullptr)
        return;
    const ShotFile::Setup* last = history->lastShot();
    if (last == nullptr) {
        std::cout << ShotArchive::NOTHING_TO_SAVE_LINE << '\n';
        return;
    }
    std::string error;
    const std::string path = ShotArchive::save(*last, std::time(nullptr), error);
    std::cout << (path.empty() ? ShotArchive::NOT_SAVED + error : ShotArchive::SAVED + path) << '\n';
}

// The tip moves as the player sees the ball from behind it: left and right across, up and down. It
// stays in the shot in hand from shot to shot until it is moved again.
void EventHandler::tipLeft() {
    match->shotInHand().moveTip(-1, 0);
}
void EventHandler::tipRight() {
    match->shotInHand().moveTip(1, 0);
}
void EventHandler::tipUp() {
    match->shotInHand().moveTip(0, 1);
}
void EventHandler::tipDown() {
    match->shotInHand().moveTip(0, -1);
}
void EventHandler::centreTip() {
    match->shotInHand().centreTip();
}

// The one way out of the game. Lines already written stay in the stream and exit() writes them.
void EventHandler::exit_() {
    std::exit(1);
}

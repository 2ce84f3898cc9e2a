#include "UI/EventHandler.h"

#include <cstdlib>
#include <iostream>

#include "Audio/SoundPlayer.h"
#include "Common/Vector.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Game/Shot.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Render/Camera.h"
#include "Render/ShotGuide.h"

EventHandler::EventHandler(Match* match, Physics* phys, Camera* camera, GameState* statek)
    : match(match), cam(camera), physics(phys), state(statek), shotGuide(nullptr), sound(nullptr), slidespeed(0.05f),
      rotatespeed(1.0f), activeKeyBindings(nullptr) {}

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
    const char* name = tableNameFor(current);
    if (name == nullptr)
        return;
    const auto found = keyBindings.find(name);
    if (found != keyBindings.end())
        activeKeyBindings = found->second;
}

void EventHandler::buildKeyBindings() {
    addKeyBindings("main", &EventHandler::mainMenuBindings);
    addKeyBindings("game", &EventHandler::gameBindings);
    addKeyBindings("pause", &EventHandler::pauseBindings);
    addKeyBindings("animation", &EventHandler::animationBindings);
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
    const auto found = activeKeyBindings->find(key);
    if (found != activeKeyBindings->end())
        (this->*(found->second))();
}

void EventHandler::handleMouseEvent(int, int, int, int) {}

std::string EventHandler::activeKeys() const {
    std::string keys;
    if (activeKeyBindings != nullptr)
        for (const auto& binding : *activeKeyBindings)
            keys += static_cast<char>(binding.first);
    return keys;
}

EventHandler::KeyBindings* EventHandler::mainMenuBindings() {
    KeyBindings* table = new KeyBindings;
    (*table)['y'] = &EventHandler::newGame;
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
    (*table)['n'] = &EventHandler::newGame; // a new frame, through the same start as the first
    return table;
}

void EventHandler::addAimingBindings(KeyBindings& table) {
    table['g'] = &EventHandler::togglePreview;
    table['c'] = &EventHandler::viewFromBehind;
    table[','] = &EventHandler::fineAimLeft;
    table['.'] = &EventHandler::fineAimRight;
    table['1'] = &EventHandler::quickPower<1>;
    table['2'] = &EventHandler::quickPower<2>;
    table['3'] = &EventHandler::quickPower<3>;
    table['4'] = &EventHandler::quickPower<4>;
    table['5'] = &EventHandler::quickPower<5>;
    table['6'] = &EventHandler::quickPower<6>;
    table['7'] = &EventHandler::quickPower<7>;
    table['8'] = &EventHandler::quickPower<8>;
    table['9'] = &EventHandler::quickPower<9>;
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
}
void EventHandler::slidebackward() {
    cam->slide(0, 0, slidespeed);
}
void EventHandler::slideleft() {
    cam->slide(-slidespeed, 0, 0);
}
void EventHandler::slideright() {
    cam->slide(slidespeed, 0, 0);
}
void EventHandler::slideup() {
    cam->slide(0, slidespeed, 0);
}
void EventHandler::slidedown() {
    cam->slide(0, -slidespeed, 0);
}
void EventHandler::rollleft() {
    cam->roll(-rotatespeed);
}
void EventHandler::rollright() {
    cam->roll(rotatespeed);
}
// Turning orbits the point looked at, so the table stays in view while the player walks round it.
void EventHandler::yawleft() {
    cam->rotate(rotatespeed);
}
void EventHandler::yawright() {
    cam->rotate(-rotatespeed);
}
void EventHandler::pitchup() {
    cam->pitch(rotatespeed);
}
void EventHandler::pitchdown() {
    cam->pitch(-rotatespeed);
}

// The ball leaves horizontally, the way the camera looks.
Shot EventHandler::aimedShot() const {
    Shot shot = match->shotInHand();
    shot.setDirection(-cam->getN());
    return shot;
}

void EventHandler::hitball() {
    match->strike(aimedShot());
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
        cam->lookFromBehind(cue->getPosition());
}

// Fine aim turns in the senses of 'A' and 'D', but about the cue ball, so the camera stays on the
// shot line of a view from behind.
void EventHandler::fineAimLeft() {
    fineAim(FINE_AIM_DEGREES);
}
void EventHandler::fineAimRight() {
    fineAim(-FINE_AIM_DEGREES);
}
void EventHandler::fineAim(real angle) {
    if (const RigidBody* cue = physics->getCueBall())
        cam->orbitAbout(cue->getPosition(), angle);
}

template <int Digit> void EventHandler::quickPower() {
    match->shotInHand().setSpeed(Shot::speedOfDigit(Digit));
}

// The world keeps the mode, so that it holds for every shot and a copy of the world keeps it too.
void EventHandler::togglePotting() {
    physics->setPottingMode(!physics->isPottingMode());
    std::cout << "POTTING:: " << (physics->isPottingMode() ? "ON" : "OFF") << '\n';
}

void EventHandler::toggleHelp() {
    help.toggle();
}

void EventHandler::toggleSound() {
    if (sound != nullptr)
        sound->toggleMute();
}

// The one way out of the game. Lines already written stay in the stream and exit() writes them.
void EventHandler::exit_() {
    std::exit(1);
}

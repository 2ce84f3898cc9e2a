#include "UI/EventHandler.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>

#include "Audio/SoundPlayer.h"
#include "Game/FrameForTwo.h"
#include "Game/Shot.h"
#include "Physics/Physics.h"
#include "Render/Camera.h"
#include "Render/ShotGuide.h"
#include "Session/Session.h"
#include "UI/MenuScreens.h"
#include "UI/TournamentScreen.h"

namespace {
// The four tables, as bits of a row's `tables`, by the index of their name.
const char* const TABLE_NAMES[EventHandler::KEYBINDINGS] = {"main", "game", "pause", "animation"};
constexpr unsigned MAIN = 1, GAME = 2, PAUSE = 4, ANIMATION = 8;
// The camera keys, pause, help and sound work in the three play tables.
constexpr unsigned PLAY = GAME | PAUSE | ANIMATION;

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
    {'o', MAIN | PAUSE, [](E& e) { e.openOptions(); }, NONE},
    {'r', MAIN, nullptr, K::RESUME_MATCH},
    {'3', MAIN, [](E& e) { e.submit(Command::drillOf(DrillRules::Kind::LINE_UP)); }, NONE},
    {'4', MAIN, [](E& e) { e.submit(Command::drillOf(DrillRules::Kind::COLOURS)); }, NONE},
    {'5', MAIN, [](E& e) { e.submit(Command::drillOf(DrillRules::Kind::LONG_POTS)); }, NONE},
    {'k', MAIN, [](E& e) { e.openTournament(); }, NONE},
    {'w', PLAY, [](E& e) { e.view.slideCamera(0, 0, -1); }, NONE}, // n points backwards
    {'s', PLAY, [](E& e) { e.view.slideCamera(0, 0, 1); }, NONE},
    {'a', PLAY, [](E& e) { e.view.slideCamera(-1, 0, 0); }, NONE},
    {'d', PLAY, [](E& e) { e.view.slideCamera(1, 0, 0); }, NONE},
    {'+', PLAY, [](E& e) { e.view.slideCamera(0, 1, 0); }, NONE},
    {'-', PLAY, [](E& e) { e.view.slideCamera(0, -1, 0); }, NONE},
    {'Q', PLAY, [](E& e) { e.view.turnCamera(AimingView::Turn::ROLL, -1); }, NONE},
    {'E', PLAY, [](E& e) { e.view.turnCamera(AimingView::Turn::ROLL, 1); }, NONE},
    // A and D orbit the point looked at.
    {'A', PLAY, [](E& e) { e.view.turnCamera(AimingView::Turn::CIRCLE, 1); }, NONE},
    {'D', PLAY, [](E& e) { e.view.turnCamera(AimingView::Turn::CIRCLE, -1); }, NONE},
    {'W', PLAY, [](E& e) { e.view.turnCamera(AimingView::Turn::TILT, 1); }, NONE},
    {'S', PLAY, [](E& e) { e.view.turnCamera(AimingView::Turn::TILT, -1); }, NONE},
    {'p', PLAY, nullptr, K::PAUSE},
    {'?', PLAY, [](E& e) { e.help.toggle(); }, NONE},
    {'m', PLAY, [](E& e) { e.toggleSound(); }, NONE},
    {'h', GAME, nullptr, K::STRIKE},
    {'y', GAME, [](E& e) { e.debug(); }, NONE},
    {'<', GAME, nullptr, K::LOWER_POWER},
    {'>', GAME, nullptr, K::RAISE_POWER},
    {'g', GAME, [](E& e) { e.togglePreview(); }, NONE},
    {'c', GAME, [](E& e) { e.view.lookFromBehind(); }, NONE},
    {',', GAME, [](E& e) { e.view.turnShot(ViewAiming::FINE_AIM_DEGREES); }, NONE},
    {'.', GAME, [](E& e) { e.view.turnShot(-ViewAiming::FINE_AIM_DEGREES); }, NONE},
    {'[', GAME, [](E& e) { e.view.turnShot(ViewAiming::FINEST_AIM_DEGREES); }, NONE},
    {']', GAME, [](E& e) { e.view.turnShot(-ViewAiming::FINEST_AIM_DEGREES); }, NONE},
    {'b', GAME, [](E& e) { e.view.aimAtBall(1); }, NONE},
    {'B', GAME, [](E& e) { e.view.aimAtBall(-1); }, NONE},
    {'t', GAME, [](E& e) { e.view.toggleTopView(); }, NONE},
    {'1', GAME, [](E& e) { e.quickPower(1); }, NONE}, {'2', GAME, [](E& e) { e.quickPower(2); }, NONE},
    {'3', GAME, [](E& e) { e.quickPower(3); }, NONE}, {'4', GAME, [](E& e) { e.quickPower(4); }, NONE},
    {'5', GAME, [](E& e) { e.quickPower(5); }, NONE}, {'6', GAME, [](E& e) { e.quickPower(6); }, NONE},
    {'7', GAME, [](E& e) { e.quickPower(7); }, NONE}, {'8', GAME, [](E& e) { e.quickPower(8); }, NONE},
    {'9', GAME, [](E& e) { e.quickPower(9); }, NONE},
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
    {'T', GAME, [](E& e) { e.toggleStatistics(); }, NONE},
    {'I', GAME, [](E& e) { e.moveCueBallInHand(0, 1); }, NONE},
    {'K', GAME, [](E& e) { e.moveCueBallInHand(0, -1); }, NONE},
    {'J', GAME, [](E& e) { e.moveCueBallInHand(1, 0); }, NONE},
    {'L', GAME, [](E& e) { e.moveCueBallInHand(-1, 0); }, NONE},
    {E::ESCAPE, PAUSE, nullptr, K::QUIT},
    {'q', PAUSE, [](E& e) { e.leaveToMenu(); }, NONE},
};

const char* const EventHandler::LEAVE_ASKED_LINE =
    "LEAVE:: PRESS 'q' AGAIN TO LEAVE FOR THE MENU (THE MATCH IS KEPT)";

namespace {
// The arrows move the cue tip on the ball, while aiming only: as the player sees the ball from
// behind it, left and right across, up and down.
const struct {
    int key;
    int across;
    int up;
} ARROW_ROWS[] = {
    {GLUT_KEY_LEFT, -1, 0}, {GLUT_KEY_RIGHT, 1, 0}, {GLUT_KEY_UP, 0, 1}, {GLUT_KEY_DOWN, 0, -1}};
// Page Up and Page Down raise and lower the cue, while aiming only.
const struct {
    int key;
    Command::Kind kind;
} CUE_ROWS[] = {{GLUT_KEY_PAGE_UP, Command::Kind::RAISE_CUE}, {GLUT_KEY_PAGE_DOWN, Command::Kind::LOWER_CUE}};
} // namespace

EventHandler::EventHandler(Session* session, Camera* camera)
    : session(session), shotGuide(nullptr), sound(nullptr), screens(nullptr), leaveAsked(false),
      tablesBuilt(false), activeTable(-1), view(session, camera), mouse(session, camera, &view) {}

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
        view.newShot();
        mouse.newShot();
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

// While the options screen is open it takes every key; otherwise the active table's row runs.
void EventHandler::handleKeyboardEvent(unsigned char key, int, int) {
    if (activeTable < 0) {
        std::cout << "ALERT" << '\n';
        return;
    }
    if (screens != nullptr && screens->isOptionsOpen()) {
        screens->optionsKey(key);
        return;
    }
    if (tournamentScreen != nullptr && tournamentScreen->isOpen()) {
        tournamentScreen->key(key);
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
            row.action(*this);
        } else {
            if (screens != nullptr)
                screens->beforeMenuCommand(*session, row.command);
            if (submit(Command(row.command)) && screens != nullptr)
                screens->afterMenuCommand(*session, row.command);
        }
        return;
    }
}

void EventHandler::openOptions() {
    if (screens != nullptr)
        screens->openOptions();
}

void EventHandler::handleMouseEvent(int button, int buttonState, int x, int y) {
    if (screens != nullptr && screens->isOptionsOpen()) {
        if (buttonState == GLUT_DOWN)
            screens->optionsClick(button, y);
        return;
    }
    mouse.button(button, buttonState, x, y);
}

void EventHandler::openTournament() {
    if (tournamentScreen != nullptr)
        tournamentScreen->open();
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
    submit(Command(K::LEAVE));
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

// The preview and the physics' listing are the player's own, on the turn of the seat at the keyboard.
void EventHandler::togglePreview() {
    if (shotGuide != nullptr && session->allows(session->keyboardSeat(), Command::Kind::AIM))
        shotGuide->toggle();
}

void EventHandler::debug() {
    if (session->allows(session->keyboardSeat(), Command::Kind::AIM))
        session->getPhysics().debug();
}

void EventHandler::quickPower(int digit) {
    submit(Command::power(Shot::speedOfDigit(digit)));
}

void EventHandler::moveCueBallInHand(int across, int along) {
    submit(Command::moveCueBall(across * FrameForTwo::IN_HAND_STEP, along * FrameForTwo::IN_HAND_STEP));
}

void EventHandler::toggleSound() {
    if (sound != nullptr)
        sound->toggleMute();
}

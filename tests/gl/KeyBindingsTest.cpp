#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Vector.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Game/Shot.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Render/Camera.h"
#include "Session/Session.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"
#include "support/StateRecorder.h"

// The camera moves issue GL calls, so these tests run with the shared window's context current.

namespace {

bool sameVector(const Vector& a, const Vector& b) {
    return a.getX() == b.getX() && a.getY() == b.getY() && a.getZ() == b.getZ();
}

// The tip as a key reference reads it: side and height to a tenth of a radius.
std::string tipText(const Vector& tip) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(tip.getX()),
                  static_cast<double>(tip.getY()));
    return text;
}

bool sameCamera(const Camera& a, const Camera& b) {
    return sameVector(a.getEye(), b.getEye()) && sameVector(a.getU(), b.getU()) &&
           sameVector(a.getV(), b.getV()) && sameVector(a.getNAxis(), b.getNAxis());
}

std::string stateName(GameState::State state) {
    // Both pauses print "PAUSE"; the tests need to tell them apart.
    if (state == GameState::PAUSE_HIT)
        return "PAUSE_HIT";
    if (state == GameState::PAUSE_ANI)
        return "PAUSE_ANI";
    return GameState::nameOf(state);
}

// Standard output without the state lines, which the state change itself already shows.
std::string withoutStateLines(const std::string& printed) {
    std::istringstream lines(printed);
    std::string line, rest;
    while (std::getline(lines, line)) {
        if (line.rfind("STATE:: ", 0) != 0)
            rest += line + (lines.eof() ? "" : "\n");
    }
    return rest;
}

// A handler with a real camera, physics world and match, a racked frame, and the session's game
// state brought to the state under test.
class KeyBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera.setStartView();
        logic.rack();
        state->subscribe(&handler);
        state->subscribe(&recorder);
    }
    void TearDown() override {
        state->unSubscribe(&recorder);
        state->unSubscribe(&handler);
    }
    const RigidBody& cue() const { return *physics.getCueBall(); }
    std::string ballListing() {
        const CoutCapture capture;
        physics.debug();
        return capture.text();
    }

    // Moves the state to `target` so that the handler is told of it, even if it is current.
    void enter(GameState::State target) {
        const CoutCapture quiet;
        if (state->getCurrentState() == target)
            state->setCurrentState(GameState::BALL_IN_HOLE);
        state->setCurrentState(target);
    }
    // The handler builds its tables on INIT, then takes the table of the state. Each key is tried
    // in practice, whatever mode a key tried before started.
    void startIn(GameState::State target) {
        enter(GameState::MAIN_MENU);
        {
            const CoutCapture quiet;
            session.submit(0, Command(Command::Kind::PLAY_PRACTICE));
        }
        physics.setPottingMode(false); // a frame for two opens the pockets, and practice keeps them so
        enter(GameState::INIT);
        enter(target);
        // Off the centre and raised, so that a key that centres the tip or levels the cue shows.
        match.shotInHand().setTip(Vector(0.2f, 0.1f, 0));
        match.shotInHand().setElevation(10);
    }

    struct Snapshot {
        Camera camera;
        real power;
        const RigidBody* cueBall; // a rack makes a new one
        Vector cueVelocity;
        GameState::State state;
        bool helpShown;
        Vector tip;
        real elevation;
    };
    Snapshot snapshot() const {
        return {camera,
                match.shotInHand().getSpeed(),
                &cue(),
                cue().getVelocity(),
                state->getCurrentState(),
                handler.getHelp().isShown(),
                match.shotInHand().getTip(),
                match.shotInHand().getElevation()};
    }

    // What one key press did, in words: the test tables below read as the key reference.
    std::string press(unsigned char key) {
        return describe([&] { handler.handleKeyboardEvent(key, 0, 0); });
    }
    std::string pressSpecial(int key) {
        return describe([&] { handler.handleSpecialKeyEvent(key, 0, 0); });
    }
    std::string describe(const std::function<void()>& pressing) {
        const Snapshot before = snapshot();
        const std::string listing = ballListing();
        recorder.seen.clear();
        std::string printed;
        {
            const CoutCapture capture;
            pressing();
            printed = withoutStateLines(capture.text());
        }
        std::vector<std::string> effects;
        for (const GameState::State passed : recorder.seen)
            effects.push_back("state " + stateName(passed));
        if (!sameCamera(camera, before.camera))
            effects.push_back("camera");
        if (match.shotInHand().getSpeed() > before.power)
            effects.push_back("power up");
        if (match.shotInHand().getSpeed() < before.power)
            effects.push_back("power down");
        // A rack makes a new cue ball, which may take the old one's place in memory.
        const bool racked =
            std::find(recorder.seen.begin(), recorder.seen.end(), GameState::NEW_GAME) != recorder.seen.end();
        if (!racked && &cue() == before.cueBall && !sameVector(cue().getVelocity(), before.cueVelocity))
            effects.push_back("strike");
        if (!sameVector(match.shotInHand().getTip(), before.tip))
            effects.push_back("tip " + tipText(match.shotInHand().getTip()));
        if (match.shotInHand().getElevation() != before.elevation)
            effects.push_back("elevation " + std::to_string(static_cast<int>(match.shotInHand().getElevation())));
        if (handler.getHelp().isShown() != before.helpShown)
            effects.push_back(handler.getHelp().isShown() ? "help shown" : "help hidden");
        if (printed == listing)
            effects.push_back("lists the balls");
        else if (!printed.empty())
            effects.push_back("prints " + printed);
        std::string described;
        for (const std::string& effect : effects)
            described += (described.empty() ? "" : ", ") + effect;
        return described.empty() ? "nothing" : described;
    }

    Physics physics;
    Camera camera;
    GameLogic logic{&physics};
    Session session{&physics, &logic};
    GameState* state = &session.getState();
    Match& match = session.getMatch();
    EventHandler handler{&session, &camera};
    StateRecorder recorder;
};

const GameState::State STATES[] = {GameState::MAIN_MENU, GameState::HIT_BALL, GameState::PAUSE_HIT,
                                   GameState::ANIMATION, GameState::PAUSE_ANI};

struct KeyRow {
    unsigned char key;
    const char* inState[5]; // in the order of STATES
};

const char* const CAM = "camera";
const char* const NOTHING = "nothing";

// Every bound key, and keys that look like them but are bound nowhere. The escape key ends the
// process, so its own test runs it in a child process.
const KeyRow KEY_TABLE[] = {
    // key, then what it does in MAIN_MENU, HIT_BALL, PAUSE_HIT, ANIMATION, PAUSE_ANI
    {'w', {NOTHING, CAM, CAM, CAM, CAM}},
    {'s', {NOTHING, CAM, CAM, CAM, CAM}},
    {'a', {NOTHING, CAM, CAM, CAM, CAM}},
    {'d', {"prints DIFFICULTY:: CLUB\n", CAM, CAM, CAM, CAM}},
    {'+', {NOTHING, CAM, CAM, CAM, CAM}},
    {'-', {NOTHING, CAM, CAM, CAM, CAM}},
    {'Q', {NOTHING, CAM, CAM, CAM, CAM}},
    {'E', {NOTHING, CAM, CAM, CAM, CAM}},
    {'A', {NOTHING, CAM, CAM, CAM, CAM}},
    {'D', {NOTHING, CAM, CAM, CAM, CAM}},
    {'W', {NOTHING, CAM, CAM, CAM, CAM}},
    {'S', {NOTHING, CAM, CAM, CAM, CAM}},
    {'h', {NOTHING, "state ANIMATION, strike", NOTHING, NOTHING, NOTHING}},
    // A rack passes through NEW_GAME on its way to aiming; a frame against the computer names the
    // player to break.
    {'c', {"state NEW_GAME, state HIT_BALL, prints TURN:: PLAYER 1\n", CAM, NOTHING, NOTHING, NOTHING}},
    {'y', {"state NEW_GAME, state HIT_BALL", "lists the balls", NOTHING, NOTHING, NOTHING}},
    {'p', {NOTHING, "state PAUSE_HIT", "state HIT_BALL", "state PAUSE_ANI", "state ANIMATION"}},
    {'<', {NOTHING, "power down", NOTHING, NOTHING, NOTHING}},
    {'>', {NOTHING, "power up", NOTHING, NOTHING, NOTHING}},
    // Aiming: the view from behind the cue ball, fine aim, and the power digits (from 1.0 m/s).
    {',', {NOTHING, CAM, NOTHING, NOTHING, NOTHING}},
    {'.', {NOTHING, CAM, NOTHING, NOTHING, NOTHING}},
    {'1', {NOTHING, "power up", NOTHING, NOTHING, NOTHING}},
    {'9', {NOTHING, "power up", NOTHING, NOTHING, NOTHING}},
    {'o', {NOTHING, "prints POTTING:: ON\n", NOTHING, NOTHING, NOTHING}},
    // The coach: the computer's shot for the racked table becomes the aim, its tip (the centre) too.
    {'i',
     {NOTHING, "camera, power down, tip 0.0 0.0, elevation 0, prints COACH:: SAFETY ON 3, SPEED 1.40\n", NOTHING, NOTHING,
      NOTHING}},
    // The cue tip, from (0.2, 0.1) radii, back to the centre.
    {'x', {NOTHING, "tip 0.0 0.0, elevation 0", NOTHING, NOTHING, NOTHING}},
    {'n',
     {NOTHING, "state NEW_GAME, state HIT_BALL", "state NEW_GAME, state HIT_BALL", NOTHING,
      "state NEW_GAME, state HIT_BALL"}},
    // One list, shown and hidden in turn from state to state.
    {'?', {NOTHING, "help shown", "help hidden", "help shown", "help hidden"}},
    // From a pause in practice straight back to the main menu (a frame in progress would ask first).
    {'q', {NOTHING, NOTHING, "state MAIN_MENU", NOTHING, "state MAIN_MENU"}},
    // Case matters: these are bound nowhere.
    {'e', {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
    {'H', {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
    {'N', {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
    {'O', {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
    {'/', {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
    {'Y', {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
    {'P', {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
    {'0', {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
    {'C', {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
    {'=', {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
    {'_', {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
    {' ', {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
    {'\r', {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
};

TEST_F(KeyBindingsTest, EachStateActsOnItsOwnKeysAndIgnoresEveryOther) {
    for (int s = 0; s < 5; ++s) {
        for (const KeyRow& row : KEY_TABLE) {
            startIn(STATES[s]);
            EXPECT_EQ(row.inState[s], press(row.key))
                << "key '" << row.key << "' (" << int(row.key) << ") in " << stateName(STATES[s]);
        }
    }
}

// The arrows move the cue tip a tenth of a radius, from (0.2, 0.1), and Page Up and Page Down raise
// and lower the cue 5 degrees, from 10, while aiming only; the other special keys do nothing anywhere.
TEST_F(KeyBindingsTest, ArrowsMoveTheCueTipAndPageKeysRaiseTheCueWhileAimingAndNoOtherSpecialKeyDoesAnything) {
    const struct {
        int key;
        const char* whileAiming;
    } rows[] = {{GLUT_KEY_LEFT, "tip 0.1 0.1"}, {GLUT_KEY_RIGHT, "tip 0.3 0.1"},
                {GLUT_KEY_UP, "tip 0.2 0.2"},   {GLUT_KEY_DOWN, "tip 0.2 0.0"},
                {GLUT_KEY_PAGE_UP, "elevation 15"}, {GLUT_KEY_PAGE_DOWN, "elevation 5"},
                {GLUT_KEY_F1, NOTHING},         {GLUT_KEY_HOME, NOTHING},
                {GLUT_KEY_END, NOTHING},        {'x', NOTHING}};
    for (int s = 0; s < 5; ++s)
        for (const auto& row : rows) {
            startIn(STATES[s]);
            const char* expected = STATES[s] == GameState::HIT_BALL ? row.whileAiming : NOTHING;
            EXPECT_EQ(expected, pressSpecial(row.key))
                << "special key " << row.key << " in " << stateName(STATES[s]);
        }
}

// Each camera key against the camera move it stands for, done on a copy of the camera: this is
// where 'w' (slide) and 'W' (pitch) differ, and where turning orbits rather than yaws.
TEST_F(KeyBindingsTest, CameraKeysMakeTheirOwnMoveInEveryPlayState) {
    const real s = 0.05f; // metres per slide
    const real r = 1.0f;  // degrees per turn
    const struct {
        unsigned char key;
        std::function<void(Camera&)> move;
    } moves[] = {
        {'w', [=](Camera& c) { c.slide(0, 0, -s); }}, {'s', [=](Camera& c) { c.slide(0, 0, s); }},
        {'a', [=](Camera& c) { c.slide(-s, 0, 0); }}, {'d', [=](Camera& c) { c.slide(s, 0, 0); }},
        {'+', [=](Camera& c) { c.slide(0, s, 0); }},  {'-', [=](Camera& c) { c.slide(0, -s, 0); }},
        {'Q', [=](Camera& c) { c.roll(-r); }},        {'E', [=](Camera& c) { c.roll(r); }},
        {'A', [=](Camera& c) { c.rotate(r); }},       {'D', [=](Camera& c) { c.rotate(-r); }},
        {'W', [=](Camera& c) { c.pitch(r); }},        {'S', [=](Camera& c) { c.pitch(-r); }},
    };
    for (GameState::State playState : {GameState::HIT_BALL, GameState::PAUSE_HIT, GameState::ANIMATION}) {
        for (const auto& move : moves) {
            startIn(playState);
            // Pitch the camera first, so that no move can pass by leaving a symmetric view alone.
            camera.pitch(7);
            camera.roll(3);
            Camera expected = camera;
            move.move(expected);
            press(move.key);
            EXPECT_TRUE(sameCamera(expected, camera))
                << "key '" << move.key << "' in " << stateName(playState);
        }
    }
}

TEST_F(KeyBindingsTest, KeyBeforeAnyTableIsActivePrintsAlert) {
    GameLogic logic(&physics);
    Session session(&physics, &logic);
    GameState& itsState = session.getState();
    EventHandler neverTold(&session, &camera);
    // Tables are built on INIT, but none is active until the main menu is shown.
    EventHandler builtOnly(&session, &camera);
    itsState.subscribe(&builtOnly);
    {
        const CoutCapture quiet;
        itsState.setCurrentState(GameState::INIT);
    }
    itsState.unSubscribe(&builtOnly);

    for (EventHandler* early : {&neverTold, &builtOnly}) {
        const CoutCapture capture;
        early->handleKeyboardEvent('y', 0, 0);
        early->handleKeyboardEvent('x', 0, 0);
        EXPECT_EQ("ALERT\nALERT\n", capture.text());
    }
}

// The state changes first: every observer learns that a shot is running while the cue ball is
// still at rest, and the animation table is already active when the ball starts to move.
TEST_F(KeyBindingsTest, StrikeEntersAnimationBeforeTheCueBallMoves) {
    struct CueWatcher : INotifiable {
        const RigidBody* cue = nullptr;
        bool sawAnimation = false;
        Vector cueVelocityThen;
        void processNotification(ISubject* subject) override {
            if (subject->getType() != ISubject::State)
                return;
            if (static_cast<GameState*>(subject)->getCurrentState() != GameState::ANIMATION)
                return;
            sawAnimation = true;
            cueVelocityThen = cue->getVelocity();
        }
    } watcher;
    startIn(GameState::HIT_BALL);
    watcher.cue = &cue();
    for (int i = 0; i < 3; ++i)
        press('>');
    state->subscribe(&watcher);
    EXPECT_EQ("state ANIMATION, strike", press('h'));
    state->unSubscribe(&watcher);

    ASSERT_TRUE(watcher.sawAnimation);
    EXPECT_EQ(0, watcher.cueVelocityThen.magnitude());
    // From (0, 1, -2) looking at the centre the camera looks along +z: the cue ball leaves that
    // way, horizontally, at the power set.
    const Vector v = cue().getVelocity();
    std::cout << "cue ball velocity [" << v.getX() << " " << v.getY() << " " << v.getZ() << "] at power "
              << match.shotInHand().getSpeed() << '\n';
    EXPECT_FLOAT_EQ(0, v.getX());
    EXPECT_FLOAT_EQ(0, v.getY());
    EXPECT_FLOAT_EQ(match.shotInHand().getSpeed(), v.getZ());
    EXPECT_EQ("nothing", press('h')) << "a second 'h' during the shot";
}

} // namespace

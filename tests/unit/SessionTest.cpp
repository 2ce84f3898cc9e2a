#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/FrameForTwo.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Session/Session.h"
#include "Session/SessionListener.h"
#include "support/CoutCapture.h"

namespace {

// Writes down what the session told, one word (and seat) an event.
struct EventLog : SessionListener {
    std::vector<std::string> heard;
    void frameRacked() override { heard.push_back("racked"); }
    void turnBegan(int seat) override { heard.push_back("turn " + std::to_string(seat)); }
    void shotStruck(const Shot&) override { heard.push_back("struck"); }
    void shotJudged() override { heard.push_back("judged"); }
    void frameOver() override { heard.push_back("frame over"); }
    void matchOver() override { heard.push_back("match over"); }
    void aimSet(const Vector&) override { heard.push_back("aim set"); }
    void quitAsked() override { heard.push_back("quit"); }
    std::string take() {
        std::string all;
        for (const std::string& event : heard)
            all += (all.empty() ? "" : ", ") + event;
        heard.clear();
        return all;
    }
};

// A session over a bare game (no window, no view), driven by commands alone, from the main menu.
class SessionTest : public ::testing::Test {
protected:
    SessionTest() {
        state->setCurrentState(GameState::INIT);
        state->setCurrentState(GameState::MAIN_MENU);
        session.addListener(&log);
    }
    ~SessionTest() override { session.removeListener(&log); }
    bool submit(int seat, const Command& command) { return session.submit(seat, command); }
    bool submit(int seat, Command::Kind kind) { return submit(seat, Command(kind)); }
    // Steps of 1/60 s until every ball is at rest; a shot ends well within a simulated minute.
    void playShot() {
        for (int step = 0; step < 60 * 60 && state->getCurrentState() == GameState::ANIMATION; ++step)
            session.getMatch().advance(16667);
        ASSERT_EQ(state->getCurrentState(), GameState::HIT_BALL);
    }
    // The seat to play strikes gently into the reds: a fair shot that pots nothing.
    void playGently(int seat) {
        const Vector cue = physics.getCueBall()->getPosition();
        ASSERT_TRUE(submit(seat, Command::aim(logic.ballNumbered(10)->getPosition() - cue, true)));
        ASSERT_TRUE(submit(seat, Command::power(Shot::speedOfDigit(1))));
        ASSERT_TRUE(submit(seat, Command::Kind::STRIKE));
        playShot();
    }
    const FrameRules::State& frame() const { return session.getMatch().getFrameForTwo().getRules().state(); }

    const CoutCapture quiet;
    Physics physics;
    GameLogic logic{&physics};
    Session session{&physics, &logic};
    GameState* const state = &session.getState();
    EventLog log;
};

} // namespace

TEST_F(SessionTest, PracticeRacksStrikesAndJudgesEveryShotWithTheOnePlayerToPlay) {
    ASSERT_TRUE(submit(0, Command::Kind::PLAY_PRACTICE));
    EXPECT_EQ(session.mode(), Session::Mode::PRACTICE);
    EXPECT_EQ(state->getCurrentState(), GameState::HIT_BALL);
    EXPECT_EQ(log.take(), "racked, turn 0");
    playGently(0);
    EXPECT_EQ(log.take(), "struck, judged, turn 0");
    EXPECT_EQ(session.getHistory().shotsPlayed(), 1u);
    ASSERT_TRUE(submit(0, Command::Kind::UNDO));
    EXPECT_EQ(session.getHistory().shotsPlayed(), 0u);
    EXPECT_FALSE(submit(0, Command::Kind::CONCEDE)) << "practice has no frame to concede";
    ASSERT_TRUE(submit(0, Command::Kind::RACK));
    EXPECT_EQ(log.take(), "racked, turn 0");
}

// Each session plays on a state of its own: a second game's rack and strike leave this one at the
// menu, where its gate still refuses what only aiming allows.
TEST_F(SessionTest, ASessionsStateIsItsOwn) {
    Physics otherPhysics;
    GameLogic otherLogic{&otherPhysics};
    Session other{&otherPhysics, &otherLogic};
    other.getState().setCurrentState(GameState::INIT);
    other.getState().setCurrentState(GameState::MAIN_MENU);
    ASSERT_TRUE(other.submit(0, Command(Command::Kind::PLAY_PRACTICE)));
    ASSERT_TRUE(other.submit(0, Command(Command::Kind::STRIKE)));
    EXPECT_EQ(other.getState().getCurrentState(), GameState::ANIMATION);
    EXPECT_EQ(state->getCurrentState(), GameState::MAIN_MENU);
    EXPECT_FALSE(submit(0, Command::Kind::STRIKE));
    EXPECT_EQ(log.take(), "") << "this session heard nothing of the other's game";
}

TEST_F(SessionTest, AFrameForTwoGoesFromTheRackThroughBothTurnsToTheFrameAndTheMatchOver) {
    ASSERT_TRUE(submit(0, Command::Kind::NEXT_BEST_OF)); // best of 3
    ASSERT_TRUE(submit(0, Command::Kind::PLAY_FRAMES_FOR_TWO));
    EXPECT_EQ(session.mode(), Session::Mode::FRAMES_FOR_TWO);
    EXPECT_EQ(session.sitter(1), Session::Sitter::PERSON);
    EXPECT_EQ(log.take(), "racked, turn 0");
    playGently(0);
    EXPECT_EQ(log.take(), "struck, judged, turn 1");
    EXPECT_EQ(session.keyboardSeat(), 1) << "both players sit at the keyboard";
    ASSERT_TRUE(submit(1, Command::Kind::CONCEDE));
    EXPECT_EQ(log.take(), "frame over");
    EXPECT_TRUE(frame().over);
    ASSERT_TRUE(submit(0, Command::Kind::RACK)) << "the next frame is racked from the first seat";
    EXPECT_EQ(log.take(), "racked, turn 1") << "the players break in turn";
    ASSERT_TRUE(submit(1, Command::Kind::CONCEDE));
    EXPECT_EQ(log.take(), "frame over, match over");
}

TEST_F(SessionTest, AReplayIsAModeOfItsOwnWhileItRunsAndHandsThePlayBack) {
    ASSERT_TRUE(submit(0, Command::Kind::PLAY_PRACTICE));
    playGently(0);
    log.take();
    ASSERT_TRUE(submit(0, Command::Kind::REPLAY));
    EXPECT_EQ(session.mode(), Session::Mode::REPLAY);
    EXPECT_EQ(state->getCurrentState(), GameState::ANIMATION);
    EXPECT_FALSE(submit(0, Command::Kind::STRIKE)) << "nothing is struck during a replay";
    playShot();
    EXPECT_EQ(session.mode(), Session::Mode::PRACTICE);
    EXPECT_EQ(session.getHistory().shotsPlayed(), 1u) << "a shot played again is not a new one";
}

// The wrong seat's commands, each with what it would change: none is carried out, and the table,
// the shot in hand, the frame and the state stay as they were.
TEST_F(SessionTest, ACommandFromTheSeatNotToPlayIsRefusedAndChangesNothing) {
    ASSERT_TRUE(submit(0, Command::Kind::PLAY_FRAMES_FOR_TWO));
    ASSERT_EQ(session.seatToPlay(), 0);
    const Command commands[] = {
        Command::aim(Vector(1, 0, 0), false),
        Command(Command::Kind::RAISE_POWER),
        Command(Command::Kind::LOWER_POWER),
        Command::power(9),
        Command::tip(1, 0),
        Command::paceAndTip(Shot(Vector(0, 0, 1), 5, Vector(0.3f, 0, 0))),
        Command(Command::Kind::STRIKE),
        Command::strike(Shot(Vector(0, 0, 1), 5)),
        Command(Command::Kind::COACH),
        Command(Command::Kind::NOMINATE),
        Command(Command::Kind::CONCEDE),
        Command::moveCueBall(0.01f, 0),
        Command::placeCueBall(Vector(0.1f, 0, -1.0f)),
        Command(Command::Kind::RACK),
        Command(Command::Kind::REPLAY),
        Command(Command::Kind::UNDO),
        Command(Command::Kind::TOGGLE_POTTING),
        Command(Command::Kind::QUIT),
        Command(Command::Kind::PLAY_PRACTICE),
    };
    const Shot inHand = session.shotInHand();
    const TableLayout layout = logic.layout();
    const int frameNumber = session.getMatch().getFrameNumber();
    log.take();
    for (const Command& command : commands) {
        EXPECT_FALSE(submit(1, command)) << "command " << static_cast<int>(command.kind);
        EXPECT_FALSE(submit(2, command)) << "no such seat, command " << static_cast<int>(command.kind);
        EXPECT_FALSE(submit(-1, command)) << "no such seat, command " << static_cast<int>(command.kind);
    }
    EXPECT_EQ(state->getCurrentState(), GameState::HIT_BALL);
    EXPECT_EQ(session.getMatch().getFrameNumber(), frameNumber);
    EXPECT_EQ(session.mode(), Session::Mode::FRAMES_FOR_TWO);
    EXPECT_FALSE(frame().over);
    EXPECT_EQ(session.shotInHand().getSpeed(), inHand.getSpeed());
    EXPECT_EQ(session.shotInHand().getTip().getX(), inHand.getTip().getX());
    EXPECT_EQ(session.shotInHand().getDirection().getX(), inHand.getDirection().getX());
    EXPECT_EQ(session.shotInHand().getDirection().getZ(), inHand.getDirection().getZ());
    EXPECT_EQ(logic.layout().size(), layout.size());
    for (std::size_t i = 0; i < layout.size(); ++i)
        EXPECT_EQ(logic.layout()[i].centre.getX(), layout[i].centre.getX()) << "ball " << layout[i].number;
    EXPECT_EQ(log.take(), "");
    EXPECT_FALSE(session.isQuitAsked());
    EXPECT_TRUE(submit(0, Command::Kind::RAISE_POWER)) << "the seat to play may";
}

// What each state allows, for the seat to play: the menu's commands in the menu, the shot's while
// aiming, pausing in play, the rack while aiming and in a pause, and leaving only from a pause.
TEST_F(SessionTest, EachStateAllowsItsOwnCommands) {
    using K = Command::Kind;
    const GameState::State states[] = {GameState::MAIN_MENU, GameState::HIT_BALL, GameState::ANIMATION,
                                       GameState::PAUSE_HIT, GameState::PAUSE_ANI};
    const struct {
        K kind;
        bool allowed[5]; // in the order of states
    } rows[] = {
        {K::PLAY_PRACTICE, {true, false, false, false, false}},
        {K::NEXT_BEST_OF, {true, false, false, false, false}},
        {K::AIM, {false, true, false, false, false}},
        {K::STRIKE, {false, true, false, false, false}},
        {K::COACH, {false, true, false, false, false}},
        {K::PAUSE, {false, true, true, true, true}},
        {K::RACK, {false, true, false, true, true}},
        {K::QUIT, {false, false, false, true, true}},
    };
    for (int s = 0; s < 5; ++s) {
        state->setCurrentState(states[s]);
        for (const auto& row : rows)
            EXPECT_EQ(session.allows(0, row.kind), row.allowed[s])
                << "command " << static_cast<int>(row.kind) << " in " << GameState::nameOf(states[s]);
    }
}

TEST_F(SessionTest, TheCoachsAimIsSetForTheViewToFollow) {
    ASSERT_TRUE(submit(0, Command::Kind::PLAY_PRACTICE));
    log.take();
    ASSERT_TRUE(submit(0, Command::Kind::COACH));
    EXPECT_EQ(log.take(), "aim set");
    ASSERT_TRUE(submit(0, Command::aim(Vector(0, 0, 1), true)));
    EXPECT_EQ(log.take(), "") << "an aim the view already shows is not told back to it";
}

TEST_F(SessionTest, LeavingIsAskedFromAPause) {
    ASSERT_TRUE(submit(0, Command::Kind::PLAY_PRACTICE));
    EXPECT_FALSE(submit(0, Command::Kind::QUIT));
    ASSERT_TRUE(submit(0, Command::Kind::PAUSE));
    log.take();
    ASSERT_TRUE(submit(0, Command::Kind::QUIT));
    EXPECT_TRUE(session.isQuitAsked());
    EXPECT_EQ(log.take(), "quit");
}

namespace {

// A frame against the computer at its quickest level, best of three, with the first frame conceded
// so that the computer breaks the second: its visits come at once after a rack.
class AgainstTheComputer {
public:
    AgainstTheComputer() {
        state->setCurrentState(GameState::INIT);
        state->setCurrentState(GameState::MAIN_MENU);
        while (session.getComputer().getLevel() != 1)
            session.submit(0, Command(Command::Kind::NEXT_COMPUTER_LEVEL));
        session.submit(0, Command(Command::Kind::NEXT_BEST_OF));
        session.submit(0, Command(Command::Kind::PLAY_THE_COMPUTER));
        session.submit(0, Command(Command::Kind::CONCEDE));
        session.submit(0, Command(Command::Kind::RACK));
    }
    ComputerSeat& computer() { return session.getComputer(); }
    // The person's strike key hurries the computer: it strikes as soon as it has chosen.
    void computerStrikesAtOnce() {
        session.submit(0, Command(Command::Kind::STRIKE));
        playShot();
    }
    void playShot() {
        for (int step = 0; step < 60 * 60 && state->getCurrentState() == GameState::ANIMATION; ++step)
            session.getMatch().advance(16667);
    }
    // Plays on, the person gently into the nearest ball, until the computer is to play mid-frame.
    bool untilTheComputersVisit() {
        for (int shot = 0; shot < 20; ++shot) {
            if (computer().isComputersTurn())
                return true;
            const Vector cue = physics.getCueBall()->getPosition();
            session.submit(0, Command::aim(logic.ballNumbered(0)->getPosition() - cue, true));
            session.submit(0, Command::power(Shot::speedOfDigit(2)));
            session.submit(0, Command(Command::Kind::STRIKE));
            playShot();
        }
        return false;
    }

    const CoutCapture quiet;
    Physics physics;
    GameLogic logic{&physics};
    Session session{&physics, &logic};
    GameState* const state = &session.getState();
};

// The computer's break after a pause and a rack, with or without a plan of its being thought when
// the person paused.
Shot breakAfterARackOnItsTurn(bool thinkingWhenPaused) {
    AgainstTheComputer game;
    EXPECT_TRUE(game.computer().isComputersTurn()) << "the computer breaks the second frame";
    game.computerStrikesAtOnce();
    EXPECT_TRUE(game.untilTheComputersVisit());
    if (thinkingWhenPaused) {
        game.session.idle(100);
        EXPECT_TRUE(game.computer().isThinking());
    }
    EXPECT_FALSE(game.session.submit(0, Command(Command::Kind::RACK))) << "not the person's turn";
    EXPECT_TRUE(game.session.submit(0, Command(Command::Kind::PAUSE)));
    EXPECT_TRUE(game.session.submit(0, Command(Command::Kind::RACK)));
    EXPECT_FALSE(game.computer().isThinking()) << "the rack cancels the plan";
    EXPECT_TRUE(game.computer().isComputersTurn());
    game.session.submit(0, Command(Command::Kind::STRIKE));
    return game.session.getMatch().lastStruck();
}

} // namespace

// The plan the computer was thinking for the layout of its visit is never struck on the new rack:
// its break is the one it makes with no plan in hand.
TEST(SessionComputerTest, APauseAndARackCancelTheComputersPlan) {
    const Shot fresh = breakAfterARackOnItsTurn(false);
    const Shot afterAPlan = breakAfterARackOnItsTurn(true);
    EXPECT_EQ(afterAPlan.getDirection().getX(), fresh.getDirection().getX());
    EXPECT_EQ(afterAPlan.getDirection().getZ(), fresh.getDirection().getZ());
    EXPECT_EQ(afterAPlan.getSpeed(), fresh.getSpeed());
    EXPECT_EQ(afterAPlan.getTip().getX(), fresh.getTip().getX());
    EXPECT_EQ(afterAPlan.getTip().getY(), fresh.getTip().getY());
}

// On the computer's turn the person's moves of the shot in hand are refused, and a concession or a
// re-rack from aiming too; the plan goes on being thought.
TEST(SessionComputerTest, ThePersonsCommandsWaitOnTheComputersTurn) {
    AgainstTheComputer game;
    game.session.idle(100);
    ASSERT_TRUE(game.computer().isThinking());
    const Shot before = game.session.shotInHand();
    for (const Command& command : {Command::aim(Vector(1, 0, 0), true), Command(Command::Kind::RAISE_POWER),
                                   Command::tip(0, 1), Command::placeCueBall(Vector(0, 0, -1.0f)),
                                   Command(Command::Kind::CONCEDE), Command(Command::Kind::RACK),
                                   Command(Command::Kind::COACH), Command(Command::Kind::TOGGLE_POTTING)})
        EXPECT_FALSE(game.session.submit(game.session.keyboardSeat(), command))
            << static_cast<int>(command.kind);
    EXPECT_TRUE(game.computer().isThinking());
    EXPECT_EQ(game.session.shotInHand().getSpeed(), before.getSpeed());
    EXPECT_EQ(game.session.shotInHand().getTip().getY(), before.getTip().getY());
    EXPECT_FALSE(game.session.getMatch().getFrameForTwo().getRules().state().over);
}

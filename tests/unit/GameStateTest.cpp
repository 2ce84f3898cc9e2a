/*
 * Checks how GameState announces a change: it takes on the new state, prints a line, then calls
 * its observers in order before setCurrentState returns. Observers are not handed the state but
 * read it from the subject, so a change made inside a notification alters what those later in line
 * see. Most tests drive a bare GameState owned by the fixture; one puts a Session around it and
 * plays a rack, a strike and a pause. All observers of a test write to one shared record, whose
 * order is the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Physics/Physics.h"
#include "Session/Session.h"
#include "support/CoutCapture.h"

namespace {

// One entry per notification: the observer's id and the state it read at that moment.
typedef std::vector<std::pair<int, GameState::State>> Record;

// Writes down which observer saw which state; the observer numbered `racker` answers NEW_GAME by
// moving on to HIT_BALL from inside the notification, as the rack does.
class RecordingObserver : public INotifiable {
public:
    RecordingObserver(int id, Record& record, int racker) : id(id), record(record), racker(racker) {}
    void processNotification(ISubject* subject) override {
        if (subject->getType() != ISubject::State)
            return;
        // Valid only because the type check above has turned other subjects away.
        GameState* gameState = static_cast<GameState*>(subject);
        // Must come before the nested change below; otherwise this observer's NEW_GAME entry would
        // be missing or land after the nested ones.
        record.emplace_back(id, gameState->getCurrentState());
        // The nested call comes back here with HIT_BALL, fails this test and so ends the
        // recursion.
        if (id == racker && gameState->getCurrentState() == GameState::NEW_GAME)
            gameState->setCurrentState(GameState::HIT_BALL);
    }

private:
    int id;
    Record& record;
    // Ids start at 1, so a racker of 0 matches nobody and every observer only records.
    int racker;
};

class GameStateTest : public ::testing::Test {
protected:
    void addObservers(int count, int racker) {
        // The state is given the address of each element, so the vector must not move them while
        // it grows. Call this once per test: a second call could reallocate and leave earlier
        // addresses dangling.
        observers.reserve(count);
        for (int id = 1; id <= count; ++id) {
            observers.emplace_back(id, record, racker);
            state->subscribe(&observers.back());
        }
    }

    GameState own;
    GameState* state = &own; // a session's own, in a game
    Record record;
    std::vector<RecordingObserver> observers;
};

// What the state does in a game: the session's rack, strike and pause take it through the designed
// states in order, each printed as the console shows it and told to the observers as it happens.
TEST_F(GameStateTest, AGamesRackShotAndPausePassThroughTheDesignedStatesInOrder) {
    Physics physics;
    GameLogic logic(&physics);
    // Capturing starts before the session is built, so anything printed by building it would fail
    // the comparison below.
    CoutCapture out;
    Session session(&physics, &logic);
    // Has to precede addObservers, which subscribes to whatever state points at.
    state = &session.getState();
    addObservers(1, 0);
    state->setCurrentState(GameState::MAIN_MENU);
    session.submit(0, Command(Command::Kind::PLAY_PRACTICE));
    session.submit(0, Command(Command::Kind::STRIKE));
    session.submit(0, Command(Command::Kind::PAUSE));
    session.getMatch().advance(16667); // a paused shot stands still
    session.submit(0, Command(Command::Kind::PAUSE));
    // The bound keeps a shot that never comes to rest from hanging the test; the closing HIT_BALL
    // would then be missing and the comparison fail.
    for (int step = 0; step < 3600 && state->getCurrentState() == GameState::ANIMATION; ++step)
        session.getMatch().advance(16667);
    EXPECT_EQ(out.text(), "STATE:: MAIN_MENU\nSTATE:: NEW_GAME\nSTATE:: HIT_BALL\nSTATE:: ANIMATION\n"
                          "STATE:: PAUSE\nSTATE:: ANIMATION\nSTATE:: HIT_BALL\n");
    // The record tells PAUSE_ANI from PAUSE_HIT, which the printed text cannot, as both show as
    // PAUSE.
    const Record expected = {{1, GameState::MAIN_MENU}, {1, GameState::NEW_GAME}, {1, GameState::HIT_BALL},
                             {1, GameState::ANIMATION}, {1, GameState::PAUSE_ANI}, {1, GameState::ANIMATION},
                             {1, GameState::HIT_BALL}};
    EXPECT_EQ(record, expected);
}

TEST_F(GameStateTest, EveryChangeIsPrintedWithItsNameAndBothPausesPrintPause) {
    // Each state must differ from the one before it, because setting the current state again
    // prints nothing.
    const struct {
        GameState::State state;
        const char* line;
    } cases[] = {
        {GameState::INIT, "STATE:: INIT\n"},
        {GameState::MAIN_MENU, "STATE:: MAIN_MENU\n"},
        {GameState::NEW_GAME, "STATE:: NEW_GAME\n"},
        {GameState::HIT_BALL, "STATE:: HIT_BALL\n"},
        {GameState::ANIMATION, "STATE:: ANIMATION\n"},
        {GameState::PAUSE_HIT, "STATE:: PAUSE\n"},
        {GameState::PAUSE_ANI, "STATE:: PAUSE\n"},
        {GameState::BALL_IN_HOLE, "STATE:: BALL_IN_HOLE\n"},
        {GameState::BEFORE_GAME, "STATE:: BEFORE_GAME\n"},
    };
    addObservers(1, 0);
    for (const auto& c : cases) {
        // A new capture for each case, so the text holds the line of this change alone.
        CoutCapture out;
        state->setCurrentState(c.state);
        EXPECT_EQ(out.text(), c.line);
        EXPECT_EQ(state->getCurrentState(), c.state);
        ASSERT_FALSE(record.empty());
        EXPECT_EQ(record.back(), std::make_pair(1, c.state));
    }
    // One entry per case shows that no change was announced twice.
    EXPECT_EQ(record.size(), std::size(cases));
}

TEST_F(GameStateTest, SettingTheCurrentStateAgainPrintsNothingAndNotifiesNobody) {
    addObservers(2, 0);
    state->setCurrentState(GameState::HIT_BALL);
    // Drops the two entries of the first change, so whatever is recorded later can only come from
    // the repeated setting.
    record.clear();
    CoutCapture out;
    state->setCurrentState(GameState::HIT_BALL);
    EXPECT_EQ(out.text(), "");
    EXPECT_TRUE(record.empty());
}

TEST_F(GameStateTest, AnObserverSubscribedTwiceIsNotifiedTwice) {
    addObservers(1, 0);
    // The same address goes in a second time and is kept, so both entries below carry id 1.
    state->subscribe(&observers.front());
    CoutCapture out;
    state->setCurrentState(GameState::ANIMATION);
    EXPECT_EQ(record, (Record{{1, GameState::ANIMATION}, {1, GameState::ANIMATION}}));
}

TEST_F(GameStateTest, NestedChangeCompletesItsPassBeforeTheOuterPassGoesOn) {
    // With the racker last, observers 1 to 3 have heard NEW_GAME before 4 moves on, and the outer
    // pass has nobody left to call after the nested one.
    addObservers(4, 4);
    CoutCapture out;
    state->setCurrentState(GameState::NEW_GAME);
    EXPECT_EQ(out.text(), "STATE:: NEW_GAME\nSTATE:: HIT_BALL\n");
    const Record expected = {
        {1, GameState::NEW_GAME}, {2, GameState::NEW_GAME}, {3, GameState::NEW_GAME},
        {4, GameState::NEW_GAME}, {1, GameState::HIT_BALL}, {2, GameState::HIT_BALL},
        {3, GameState::HIT_BALL}, {4, GameState::HIT_BALL},
    };
    EXPECT_EQ(record, expected);
    EXPECT_EQ(state->getCurrentState(), GameState::HIT_BALL);
}

TEST_F(GameStateTest, ObserversAfterANestedChangeReadTheNewState) {
    // With the racker in second place, the observers after it see only the nested state.
    addObservers(3, 2);
    CoutCapture out;
    state->setCurrentState(GameState::NEW_GAME);
    // Observers 1 and 2 record NEW_GAME, then 2 moves on and the nested pass tells 1, 2 and 3
    // HIT_BALL. The outer pass resumes at 3, which reads HIT_BALL a second time and never sees
    // NEW_GAME.
    const Record expected = {
        {1, GameState::NEW_GAME}, {2, GameState::NEW_GAME}, {1, GameState::HIT_BALL},
        {2, GameState::HIT_BALL}, {3, GameState::HIT_BALL}, {3, GameState::HIT_BALL},
    };
    EXPECT_EQ(record, expected);
}

TEST_F(GameStateTest, UnsubscribedObserverHearsNoMore) {
    addObservers(2, 0);
    // Removal goes by address and takes out id 1, leaving 2 as the only listener.
    state->unSubscribe(&observers.front());
    CoutCapture out;
    state->setCurrentState(GameState::PAUSE_HIT);
    EXPECT_EQ(record, (Record{{2, GameState::PAUSE_HIT}}));
}

} // namespace

#include <gtest/gtest.h>

#include <vector>

#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Game/Rules.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "support/CoutCapture.h"
#include "support/StateRecorder.h"

namespace {

// Rules that only note what the match hands them, and the state the game was in at the time.
class NotingRules : public Rules {
public:
    explicit NotingRules(const GameState* state) : state(state) {}
    void newFrame() override { ++frames; }
    void shotEnded(const ShotRecord& record) override {
        judged.push_back(record);
        statesWhenJudged.push_back(state->getCurrentState());
    }
    int playerToPlay() const override { return 0; }

    int frames = 0;
    std::vector<ShotRecord> judged;
    std::vector<GameState::State> statesWhenJudged;

private:
    const GameState* state; // not owned
};

class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CoutCapture quiet;
        state->setCurrentState(GameState::MAIN_MENU);
        match.setRules(&rules);
        state->subscribe(&log);
        match.rack();
    }
    // Frames of about 60 Hz until the shot ends, within a simulated minute.
    void playOut() {
        for (int frame = 0; frame < 3600 && state->getCurrentState() == GameState::ANIMATION; ++frame)
            match.advance(16667);
    }

    GameState own;
    GameState* state = &own;
    Physics physics{Physics::Reporting::SILENT};
    GameLogic logic{&physics};
    Match match{&physics, &logic, state};
    NotingRules rules{state};
    StateRecorder log;
};

// An observer subscribed last still sees the whole rack, NEW_GAME then HIT_BALL, and nothing twice.
TEST_F(MatchTest, RackPassesThroughNewGameToAimingForEveryObserver) {
    EXPECT_EQ(log.seen, (std::vector<GameState::State>{GameState::NEW_GAME, GameState::HIT_BALL}));
    EXPECT_EQ(rules.frames, 1);
    EXPECT_EQ(logic.getBalls().size(), 22u);
}

// The rules judge each shot once, with the physics' own record, while the shot is still running;
// only then does the game go back to aiming.
TEST_F(MatchTest, EveryShotIsJudgedOnceWhenItsBallsRestAndBeforeAimingResumes) {
    const Shot shot(Vector(0.0064f, 0, 1), 13.0f);
    const CoutCapture quiet;
    match.strike(shot);
    ASSERT_EQ(state->getCurrentState(), GameState::ANIMATION);
    playOut();
    ASSERT_EQ(state->getCurrentState(), GameState::HIT_BALL);
    ASSERT_EQ(rules.judged.size(), 1u);
    EXPECT_EQ(rules.statesWhenJudged[0], GameState::ANIMATION);
    EXPECT_GE(rules.judged[0].firstStruck, 0);
    EXPECT_LT(rules.judged[0].firstStruck, 15) << "the break strikes a red first";
    EXPECT_EQ(rules.judged[0].events.size(), physics.getLastShot().events.size());

    // Aiming, paused or at rest, nothing more is judged however often the match is advanced.
    for (const GameState::State idle : {GameState::HIT_BALL, GameState::PAUSE_HIT, GameState::PAUSE_ANI}) {
        state->setCurrentState(idle);
        match.advance(16667);
    }
    EXPECT_EQ(rules.judged.size(), 1u);
}

// A strike counts only from aiming: a second strike while the shot runs, or one from a pause, does
// nothing.
TEST_F(MatchTest, StrikeOnlyFromAiming) {
    const Shot shot(Vector(0, 0, 1), 2.0f);
    const CoutCapture quiet;
    state->setCurrentState(GameState::PAUSE_HIT);
    match.strike(shot);
    EXPECT_EQ(state->getCurrentState(), GameState::PAUSE_HIT);
    EXPECT_FALSE(logic.getBalls().back()->isAwake());
    state->setCurrentState(GameState::HIT_BALL);
    match.strike(shot);
    const Vector velocity = logic.getBalls().back()->getVelocity();
    match.strike(Shot(Vector(1, 0, 0), 13.0f));
    EXPECT_EQ(logic.getBalls().back()->getVelocity().getX(), velocity.getX());
    EXPECT_EQ(logic.getBalls().back()->getVelocity().getZ(), velocity.getZ());
}

} // namespace

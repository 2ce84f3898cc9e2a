#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EngineRig.h"
#include "PhysicsTestBodies.h"

namespace {

std::vector<std::string> stateLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t at = line.find("STATE:: ");
        if (at != std::string::npos)
            lines.push_back(line.substr(at));
    }
    return lines;
}

// The engine's components walk every transition of the state machine through their real triggers:
// keys and the physics at rest.
TEST(EngineStateMachine, RealComponentsWalkEveryTransitionInOrder) {
    EngineRig rig;
    CoutCapture out;
    rig.press("ypphpp");
    ASSERT_EQ(rig.state->getCurrentState(), GameState::ANIMATION);
    rig.playShot();

    const std::vector<std::string> expected = {
        "STATE:: NEW_GAME",  "STATE:: HIT_BALL", "STATE:: PAUSE",     "STATE:: HIT_BALL",
        "STATE:: ANIMATION", "STATE:: PAUSE",    "STATE:: ANIMATION", "STATE:: HIT_BALL",
    };
    EXPECT_EQ(stateLines(out.text()), expected);
    EXPECT_EQ(rig.engine->getLogic()->getBalls().size(), 22u);
}

// 'n' while aiming and in both pauses racks a new frame through the start the main menu uses: all 22
// balls back on their places, aiming again, the potting mode and the power kept.
TEST(EngineStateMachine, NewFrameFromAimingAndFromEitherPauseRacksThroughTheDesignedStart) {
    EngineRig rig;
    CoutCapture out;
    rig.press("yo>");
    const real power = rig.engine->getMatch()->shotInHand().getSpeed();
    const std::vector<std::pair<const char*, std::vector<std::string>>> ways = {
        {"n", {"STATE:: NEW_GAME", "STATE:: HIT_BALL"}},
        {"pn", {"STATE:: PAUSE", "STATE:: NEW_GAME", "STATE:: HIT_BALL"}},
        {"hpn", {"STATE:: ANIMATION", "STATE:: PAUSE", "STATE:: NEW_GAME", "STATE:: HIT_BALL"}},
    };
    for (const auto& [keys, lines] : ways) {
        SCOPED_TRACE(keys);
        rig.place(20, Vector(0.5f, 0, 0.5f));
        const std::size_t before = stateLines(out.text()).size();
        rig.press(keys);
        const std::vector<std::string> all = stateLines(out.text());
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), lines);
        EXPECT_EQ(rig.state->getCurrentState(), GameState::HIT_BALL);
        ASSERT_EQ(rig.engine->getLogic()->getBalls().size(), 22u);
        const std::vector<GameLogic::BallPlacement> layout = GameLogic::frameLayout();
        for (std::size_t i = 0; i < layout.size(); ++i)
            expectVectorNear(rig.ball(static_cast<int>(i))->getPosition(), layout[i].position, 0);
        EXPECT_TRUE(rig.engine->getPhysics()->isPottingMode());
        EXPECT_EQ(rig.engine->getMatch()->shotInHand().getSpeed(), power);
        EXPECT_TRUE(rig.engine->getPhysics()->isAnimationFinished()) << "the new frame rests";
    }
}

} // namespace

namespace {

// Keys that arrive together, 'y' and 'h' in one batch of events, start the shot before any idle
// turn: the first step still measures only the time since the strike, not since the engine began.
TEST(EngineStateMachine, FirstStepOfAShotCountsOnlyTheTimeSinceTheStrike) {
    EngineRig rig;
    Timer sinceStart;
    sinceStart.start();
    while (sinceStart.getElapsedTimeInMilliSec() < 300)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const CoutCapture quiet;
    rig.press("yh");
    const Vector before = rig.ball(21)->getPosition();
    rig.engine->idle();
    const double moved = (rig.ball(21)->getPosition() - before).magnitude();
    std::cout << "first step moved the cue ball " << moved << " m\n";
    // At 1 m/s, 0.3 s since the engine began would be 0.25 m (a stalled frame's limit).
    EXPECT_LT(moved, 0.05);
}

} // namespace

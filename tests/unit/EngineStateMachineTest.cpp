#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Engine/Engine.h"
#include "Engine/GameLogic.h"
#include "Engine/GameState.h"
#include "Physics/Physics.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"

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

// The engine's components, built and subscribed as in the game but without a window, walk every
// transition of the state machine through their real triggers: keys and the physics at rest.
TEST(EngineStateMachine, RealComponentsWalkEveryTransitionInOrder) {
    GameState* state = GameState::getInstance();
    state->setCurrentState(GameState::BALL_IN_HOLE); // a state no component reacts to
    // Never destroyed, like the game's engine; kept reachable for the leak checker.
    static Engine* engine = new Engine();

    CoutCapture out;
    state->setCurrentState(GameState::INIT);      // what init() does to the state
    state->setCurrentState(GameState::MAIN_MENU); // what run() does to the state
    const char keys[] = {'y', 'p', 'p', 'h', 'p', 'p'};
    for (const char key : keys)
        engine->handleKeyboardEvent(static_cast<unsigned char>(key), 0, 0);
    ASSERT_EQ(state->getCurrentState(), GameState::ANIMATION);

    // Real frames of about 60 Hz until every ball rests; a shot ends well within a simulated minute.
    for (int frame = 0; frame < 60 * 60 && state->getCurrentState() == GameState::ANIMATION; ++frame)
        engine->getPhysics()->physicsUpdate(16667);

    const std::vector<std::string> expected = {
        "STATE:: INIT",     "STATE:: MAIN_MENU", "STATE:: NEW_GAME", "STATE:: HIT_BALL",  "STATE:: PAUSE",
        "STATE:: HIT_BALL", "STATE:: ANIMATION", "STATE:: PAUSE",    "STATE:: ANIMATION", "STATE:: HIT_BALL",
    };
    EXPECT_EQ(stateLines(out.text()), expected);
    EXPECT_EQ(engine->getLogic()->getBalls().size(), 22u);

    for (INotifiable* observer : std::vector<INotifiable*>{engine, engine->getEventHandler(),
                                                           engine->getPhysics(), engine->getLogic()})
        state->unSubscribe(observer);
}

} // namespace

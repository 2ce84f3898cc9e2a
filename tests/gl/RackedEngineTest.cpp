#include <gtest/gtest.h>

#include "Engine/Engine.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

namespace {

// An engine freed (as the game's is once its main loop returns) is off the shared game state: the
// next engine's rack, shot and pause reach only the next engine's parts. Were a part of the freed one
// still subscribed, its notification would touch freed memory, which the sanitizer build reports.
TEST(RackedEngineTest, AFreedEngineNoLongerHearsTheGameState) {
    const SavedGlState savedGl;
    const CoutCapture quiet; // state lines and texture reports
    { const RackedEngine first; }
    const RackedEngine second; // racks a frame of its own with 'y'
    for (const unsigned char key : {'p', 'p', 'h', 'p', 'n'})
        second->handleKeyboardEvent(key, 0, 0);
    EXPECT_EQ(GameState::getInstance()->getCurrentState(), GameState::HIT_BALL);
    EXPECT_EQ(second->getMatch()->getFrameNumber(), 2);
}

} // namespace

#include <gtest/gtest.h>

#include "Engine/Engine.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

namespace {

// An engine freed (as the game's is once its main loop returns) leaves nothing behind that the next
// engine reaches: the next one, with the game state its own session owns, racks, shoots and pauses.
// Were a part of the freed one still reached, it would touch freed memory, which the sanitizer build
// reports.
TEST(RackedEngineTest, AFreedEngineNoLongerHearsTheGameState) {
    const SavedGlState savedGl;
    const CoutCapture quiet; // state lines and texture reports
    { const RackedEngine first; }
    const RackedEngine second; // racks a frame of its own with 'y'
    for (const unsigned char key : {'p', 'p', 'h', 'p', 'n'})
        second->handleKeyboardEvent(key, 0, 0);
    EXPECT_EQ(second->getState()->getCurrentState(), GameState::HIT_BALL);
    EXPECT_EQ(second->getMatch()->getFrameNumber(), 2);
}

} // namespace

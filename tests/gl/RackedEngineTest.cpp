#include <gtest/gtest.h>

#include "Engine/Engine.h"
#include "Game/GameLogic.h"
#include "Model/Ball.h"
#include "Physics/Physics.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

namespace {

// A test's engine lives on to the end of the process, as the game's does; once its test is over it
// must not act on the shared game state. Were its game logic still subscribed, the next engine's
// rack would rack its frame too, putting a red moved aside back in the triangle.
TEST(RackedEngineTest, AnEngineWhoseTestIsOverNoLongerRacksOnLaterNewGames) {
    const SavedGlState savedGl;
    const CoutCapture quiet; // state lines and texture reports
    const Vector movedAside(0.3f, 0, -0.4f);
    Engine* earlier = nullptr;
    {
        const RackedEngine first;
        earlier = first.get();
        earlier->getPhysics()->returnToPlay(earlier->getLogic()->getBalls().at(0), movedAside);
    }
    const RackedEngine second; // racks a frame of its own with 'y'
    const Vector red = earlier->getLogic()->getBalls().at(0)->getPosition();
    EXPECT_EQ(red.getX(), movedAside.getX()) << "the earlier engine racked again: red 0 at " << red;
    EXPECT_EQ(red.getZ(), movedAside.getZ()) << "the earlier engine racked again: red 0 at " << red;
}

} // namespace

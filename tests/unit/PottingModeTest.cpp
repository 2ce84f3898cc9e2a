#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Common/Constants.h"
#include "Common/PocketGeometry.h"
#include "Physics/ShotPreview.h"
#include "PhysicsTestBodies.h"
#include "support/CoutCapture.h"

namespace {

// The pocket reports among the lines printed.
std::vector<std::string> pocketLines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("IS IN POCKET: ", 0) == 0)
            lines.push_back(line);
    return lines;
}

real towardsCentre(double coordinate) {
    return coordinate > 0 ? -0.4f : (coordinate < 0 ? 0.4f : 0.0f);
}

// Steps a world at 60 frames a second until every ball rests, within a simulated minute.
void playOut(Physics& world) {
    for (int frame = 0; frame < 60 * 60 && !world.isAnimationFinished(); ++frame)
        world.physicsUpdate(16667);
}

// A ball rolled at 1.5 m/s from 0.4 m inside the table straight at a pocket centre, and a resting
// ball far from it.
struct PocketShot {
    explicit PocketShot(const Spot& pocket, bool potting)
        : target(onTable(pocket)),
          start(target + Vector(towardsCentre(pocket.first), 0, towardsCentre(pocket.second))),
          rolled(start, (target - start).unit() * 1.5f, 3), resting(Vector(0, 0, 0.3f), Vector(), 9) {
        world.add(&resting);
        world.add(&rolled);
        world.setPottingMode(potting);
    }
    Vector target;
    Vector start;
    SimBall rolled;
    SimBall resting;
    Physics world;
};

// Each pocket in turn: the ball leaves play where its centre reached the pocket, stopped, reported
// once, and is the one ball the shot potted; the other ball is untouched.
TEST(PottingModeTest, BallSentIntoEachPocketLeavesPlayAndIsReportedOnce) {
    for (const Spot& pocket : POCKETS) {
        PocketShot shot(pocket, true);
        CoutCapture out;
        playOut(shot.world);
        EXPECT_EQ(pocketLines(out.text()), std::vector<std::string>{"IS IN POCKET: 3"}) << shot.target;
        EXPECT_FALSE(shot.rolled.isInPlay());
        EXPECT_FALSE(shot.rolled.isAwake());
        EXPECT_LT((shot.rolled.getPosition() - shot.target).magnitude(), POCKETSIZE);
        EXPECT_EQ(shot.world.getLastShot().potted, std::vector<int>{3});
        EXPECT_TRUE(shot.resting.isInPlay());
        expectVectorNear(shot.resting.getPosition(), Vector(0, 0, 0.3f), 0);
    }
}

// Out of potting mode the same shots keep the ball in play, reported on every call that finds its
// centre in the pocket.
TEST(PottingModeTest, WithTheModeOffTheBallStaysInPlayAndRollsOn) {
    for (const Spot& pocket : POCKETS) {
        PocketShot shot(pocket, false);
        CoutCapture out;
        playOut(shot.world);
        const std::vector<std::string> reports = pocketLines(out.text());
        std::cout << shot.target << ": reported " << reports.size() << " times, rests at "
                  << shot.rolled.getPosition() << '\n';
        EXPECT_GE(reports.size(), 1u);
        EXPECT_EQ(reports, std::vector<std::string>(reports.size(), "IS IN POCKET: 3"));
        EXPECT_TRUE(shot.rolled.isInPlay());
        EXPECT_TRUE(shot.world.getLastShot().potted.empty());
    }
}

// A ball that has left play is no obstacle: a second ball into the same pocket drops too, and
// nothing touches the first.
TEST(PottingModeTest, BallInAPocketIsNoObstacleToTheNextOne) {
    PocketShot shot(POCKETS[4], true);
    {
        CoutCapture quiet;
        playOut(shot.world);
    }
    const Vector dropped = shot.rolled.getPosition();
    SimBall next(Vector(0.4f, 0, 0), Vector(1.5f, 0, 0), 5);
    shot.world.add(&next);
    CoutCapture out;
    playOut(shot.world);
    EXPECT_EQ(pocketLines(out.text()), std::vector<std::string>{"IS IN POCKET: 5"});
    EXPECT_FALSE(next.isInPlay());
    expectVectorNear(shot.rolled.getPosition(), dropped, 0);
}

// The shot's record starts again with each strike: the first ball the cue ball touches, and which
// dropped.
TEST(PottingModeTest, StrikeRecordsTheFirstBallTheCueBallTouches) {
    RackedTable table;
    table.physics.setPottingMode(true);
    const int blue = 18;
    table.physics.returnToPlay(table.balls[RackedTable::CUE_BALL].get(), Vector(0, 0, -0.5f));
    table.physics.hitCueBall(Vector(0, 0, -1), 1, Vector());
    EXPECT_EQ(table.physics.getLastShot().firstStruck, -1);
    CoutCapture quiet;
    playOut(table.physics);
    EXPECT_EQ(table.physics.getLastShot().firstStruck, blue);
    table.physics.hitCueBall(Vector(0, 0, 1), 1, Vector());
    EXPECT_EQ(table.physics.getLastShot().firstStruck, -1);
}

TEST(PottingModeTest, ModeIsOffInANewWorldAndPuttingBackRestoresPlay) {
    Physics world;
    EXPECT_FALSE(world.isPottingMode());
    SimBall ball(Vector(0.1f, 0, 0.1f), Vector(1, 0, 0), 2);
    ball.leavePlay();
    EXPECT_FALSE(ball.isAwake());
    world.add(&ball);
    world.returnToPlay(&ball, Vector(0.2f, 0, 0.3f));
    EXPECT_TRUE(ball.isInPlay());
    EXPECT_FALSE(ball.isAwake());
    expectVectorNear(ball.getPosition(), Vector(0.2f, 0, 0.3f), 0);
}

// The preview plays the shot as the game's world would: in potting mode the cue ball's path ends in
// the pocket it drops into, and a ball that has left play is no obstacle; out of it, the cue ball
// comes back off the cushion.
TEST(PottingModeTest, PreviewFollowsThePottingModeAndTheBallsInPlay) {
    const Vector pocket = onTable(POCKETS[4]); // the middle pocket at x = +0.889
    for (const bool potting : {true, false}) {
        Physics world;
        world.setPottingMode(potting);
        SimBall cue(Vector(0.3f, 0, 0), Vector(), 21);
        SimBall dropped(Vector(0.6f, 0, 0), Vector(), 4); // on the cue ball's line, out of play
        dropped.leavePlay();
        world.add(&dropped);
        world.add(&cue);
        world.setCueBall(&cue);
        ShotPreview preview;
        preview.compute(world, Vector(-1, 0, 0), 1.0f, Vector()); // at the starting power, 1 m/s
        ASSERT_FALSE(preview.cuePath().places.empty());
        const Vector end = preview.cuePath().places.back().position;
        std::cout << (potting ? "potting" : "not potting") << ": the cue ball's path ends at " << end << '\n';
        EXPECT_FALSE(preview.hasGhostBall()) << "a ball out of play is struck";
        if (potting) {
            EXPECT_LT((end - pocket).magnitude(), POCKETSIZE);
        } else {
            EXPECT_LT(end.getX(), pocket.getX() - POCKETSIZE) << "back off the cushion";
        }
        EXPECT_TRUE(cue.isInPlay()) << "the preview plays on copies";
        EXPECT_FALSE(dropped.isInPlay());
    }
}

} // namespace

namespace {

// A ball left lying in a pocket before potting mode was switched on is not potted by a shot that
// never moves it; struck, it drops like any other.
TEST(PottingModeTest, BallLyingInAPocketDropsOnlyOnceSomethingMovesIt) {
    // Against both cushions in the top-right corner of the practice table, which is beyond the potting
    // table's fall line there.
    const Vector corner(static_cast<real>(TABLEWIDTH / 2 - BALLRADIUS - 0.002), 0,
                        static_cast<real>(TABLELENGTH / 2 - BALLRADIUS - 0.002));
    ASSERT_TRUE(PocketGeometry::table().isBeyondFall(corner.getX(), corner.getZ()));
    SimBall lying(corner, Vector(), 0);
    SimBall cue(Vector(0, 0, -1), Vector(), 21);
    SimBall other(Vector(0, 0, -0.5f), Vector(), 1);
    Physics world;
    world.add(&lying);
    world.add(&other);
    world.add(&cue);
    world.setCueBall(&cue);
    world.setPottingMode(true);
    {
        const CoutCapture quiet;
        world.hitCueBall(Vector(0, 0, -1), 1.0f, Vector());
        playOut(world);
    }
    EXPECT_TRUE(world.getLastShot().potted.empty());
    EXPECT_TRUE(lying.isInPlay());

    // The cue ball sent at it along the diagonal, with the screw that stuns it there, so that it does
    // not follow the ball in.
    cue.returnToPlay(corner + Vector(-0.3f, 0, -0.3f));
    {
        const CoutCapture quiet;
        world.hitCueBall(Vector(-1, 0, -1).unit(), 1.0f, Vector(0, -0.5f, 0));
        playOut(world);
    }
    EXPECT_EQ(world.getLastShot().potted, std::vector<int>{0});
    EXPECT_FALSE(lying.isInPlay());
}

} // namespace

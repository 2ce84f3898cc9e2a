#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Physics/ContactGenerator.h"
#include "PhysicsTestBodies.h"

namespace {
const real DIAMETER = static_cast<real>(2 * BALLRADIUS);

// A cluster around the pushed ball b at the origin. b moves along +z at speed s and a resting ball
// touches it from behind, so the contact (behind, b) closes at nothing and only its group step acts:
// that step sees exactly "b moving at (0, 0, s)".
class Cluster {
public:
    explicit Cluster(real speed) {
        balls.push_back(std::make_unique<SimBall>(Vector(), Vector(0, 0, speed)));
        balls.push_back(std::make_unique<SimBall>(Vector(0, 0, -DIAMETER)));
    }
    // A resting ball touching b at the given angle from +z, positive angles towards -x (the left side).
    SimBall& addAt(double degreesLeft) {
        const double radians = degreesLeft * M_PI / 180;
        balls.push_back(std::make_unique<SimBall>(Vector(static_cast<real>(-DIAMETER * std::sin(radians)), 0,
                                                         static_cast<real>(DIAMETER * std::cos(radians)))));
        return *balls.back();
    }
    SimBall& addAt(const Vector& place) {
        balls.push_back(std::make_unique<SimBall>(place));
        return *balls.back();
    }
    void push() {
        std::vector<RigidBody*> bodies;
        for (auto& ball : balls)
            bodies.push_back(ball.get());
        ContactGenerator().findNeighbors(bodies);
        Contact(Vector(0, 0, -1), behind(), &pushed()).resolve(0);
    }
    SimBall& pushed() { return *balls[0]; }
    SimBall* behind() { return balls[1].get(); }

    std::vector<std::unique_ptr<SimBall>> balls;
};

// Speed along the line of centres from b (at the origin) to the ball.
real speedAwayFromOrigin(const SimBall& ball) {
    return ball.getVelocity() * ball.getPosition().unit();
}

void expectVector(const Vector& actual, const Vector& expected, real tolerance = 1e-5f) {
    expectVectorNear(actual, expected, tolerance);
}
} // namespace

TEST(GroupVelocityTest, PushIntoTwoTouchingBallsAheadSplitsIntoSpeedOverRootThreeEach) {
    const real s = 2;
    Cluster cluster(s);
    SimBall& left = cluster.addAt(30);
    SimBall& right = cluster.addAt(-30);
    cluster.push();
    std::cout << "split: b " << cluster.pushed().getVelocity() << " left " << left.getVelocity() << " right "
              << right.getVelocity() << '\n';
    expectVector(cluster.pushed().getVelocity(), Vector());
    EXPECT_NEAR(speedAwayFromOrigin(left), 0.995f * s / std::sqrt(3.0f), 1e-5f);
    EXPECT_NEAR(speedAwayFromOrigin(right), 0.995f * s / std::sqrt(3.0f), 1e-5f);
    EXPECT_NEAR(left.getVelocity().getZ() + right.getVelocity().getZ(), 0.995f * s, 1e-5f);
    EXPECT_NEAR(left.getVelocity().getX() + right.getVelocity().getX(), 0.0f, 1e-6f);
    EXPECT_TRUE(left.isAwake());
    EXPECT_TRUE(right.isAwake());
}

TEST(GroupVelocityTest, BallStraightAheadTakesTheWholePushEvenWithBallsAheadOnEitherSide) {
    for (const bool withSideBalls : {false, true}) {
        const real s = 1.5f;
        Cluster cluster(s);
        SimBall& ahead = cluster.addAt(0);
        SimBall* sides[2] = {nullptr, nullptr};
        if (withSideBalls) {
            sides[0] = &cluster.addAt(60);
            sides[1] = &cluster.addAt(-60);
        }
        cluster.push();
        std::cout << "straight ahead: b " << cluster.pushed().getVelocity() << " ahead "
                  << ahead.getVelocity() << '\n';
        expectVector(cluster.pushed().getVelocity(), Vector());
        expectVector(ahead.getVelocity(), Vector(0, 0, 0.995f * s));
        for (SimBall* side : sides)
            if (side != nullptr) {
                EXPECT_FALSE(side->isAwake());
            }
    }
}

TEST(GroupVelocityTest, OneBallThirtyDegreesAsideTakesTheLineOfCentresPartOfThePush) {
    const real s = 1;
    for (const double angle : {30.0, -30.0}) {
        Cluster cluster(s);
        SimBall& aside = cluster.addAt(angle);
        cluster.push();
        const real sideSign = angle > 0 ? 1.0f : -1.0f;
        std::cout << "aside at " << angle << ": b " << cluster.pushed().getVelocity() << " neighbour "
                  << aside.getVelocity() << '\n';
        expectVector(cluster.pushed().getVelocity(), Vector(sideSign * 0.4330127f, 0, 0.25f) * s);
        EXPECT_NEAR(speedAwayFromOrigin(aside), 0.995f * 0.8660254f * s, 1e-5f);
    }
}

TEST(GroupVelocityTest, NeighboursBehindOrExactlyBesideTakeNothing) {
    Cluster cluster(1);
    SimBall& leftBeside = cluster.addAt(Vector(-DIAMETER, 0, 0));
    SimBall& rightBehind = cluster.addAt(-120);
    cluster.push();
    expectVector(cluster.pushed().getVelocity(), Vector(0, 0, 1), 0);
    EXPECT_FALSE(leftBeside.isAwake());
    EXPECT_FALSE(rightBehind.isAwake());
}

// Neighbours already leaving faster than b closes on them take nothing, and b keeps its motion: a
// push is only handed on where it meets a ball.
TEST(GroupVelocityTest, NeighboursLeavingFasterThanThePushTakeNothingAndThePushedBallKeepsItsMotion) {
    Cluster cluster(1);
    SimBall& left = cluster.addAt(30);
    SimBall& right = cluster.addAt(-30);
    left.setAwake(true);
    left.setVelocity(left.getPosition().unit() * 5);
    right.setAwake(true);
    right.setVelocity(right.getPosition().unit() * 5);
    cluster.push();
    expectVector(cluster.pushed().getVelocity(), Vector(0, 0, 1));
    EXPECT_NEAR(speedAwayFromOrigin(left), 5.0f, 1e-5f);
    EXPECT_NEAR(speedAwayFromOrigin(right), 5.0f, 1e-5f);
}

namespace {
real squaredSpeeds(const Cluster& cluster) {
    real sum = 0;
    for (const auto& ball : cluster.balls)
        sum += ball->calculateEnergy();
    return sum;
}
} // namespace

// The pushed ball between two neighbours ahead, moving at various angles off the push (positive
// angles towards the left neighbour). Between the rack's neighbours 60 degrees apart it passes its
// whole motion on when it moves between them, and the whole of it to the left one when it moves
// straight at it. Moving outside the angle between them, or with neighbours more than a right angle
// apart, it passes each only the part of its motion that meets it, as one impact after another:
// however it moves, the cluster never ends with more energy than it had.
TEST(GroupVelocityTest, PushInAnyDirectionBetweenTwoNeighboursAheadHandsOnNoMoreThanCameIn) {
    struct Case {
        double neighboursAt; // degrees either side of the push
        double movingAt;     // degrees off the push, towards the left neighbour
    };
    const Case cases[] = {{30, 0}, {30, 30}, {30, 60}, {30, 90}, {30, 120}, {30, -90}, {60, 0}, {60, 45}};
    for (const Case& c : cases) {
        const double radians = c.movingAt * M_PI / 180;
        const real s = 1;
        Cluster cluster(s);
        cluster.pushed().setVelocity(
            Vector(static_cast<real>(-std::sin(radians)), 0, static_cast<real>(std::cos(radians))) * s);
        SimBall& left = cluster.addAt(c.neighboursAt);
        SimBall& right = cluster.addAt(-c.neighboursAt);
        const real before = squaredSpeeds(cluster);
        cluster.push();
        const real after = squaredSpeeds(cluster);
        std::cout << "neighbours at +-" << c.neighboursAt << ", moving at " << c.movingAt << ": b "
                  << cluster.pushed().getVelocity() << " left " << left.getVelocity() << " right "
                  << right.getVelocity() << " behind " << cluster.behind()->getVelocity()
                  << "; squared speeds " << before << " -> " << after << '\n';
        EXPECT_LE(after, before) << c.neighboursAt << ", " << c.movingAt;
        if (c.neighboursAt == 30 && c.movingAt == 0) {
            expectVector(cluster.pushed().getVelocity(), Vector());
            EXPECT_NEAR(speedAwayFromOrigin(left), 0.995f * s / std::sqrt(3.0f), 1e-5f);
            EXPECT_NEAR(speedAwayFromOrigin(right), 0.995f * s / std::sqrt(3.0f), 1e-5f);
        }
        if (c.neighboursAt == 30 && c.movingAt == 30) {
            expectVector(cluster.pushed().getVelocity(), Vector());
            EXPECT_NEAR(speedAwayFromOrigin(left), 0.995f * s, 1e-5f);
            expectVector(right.getVelocity(), Vector());
        }
    }
}

TEST(GroupVelocityTest, BallWithOneNeighbourIsNoGroupAndPassesNothingOn) {
    SimBall striker{Vector(0, 0, -DIAMETER), Vector(0, 0, 1)};
    SimBall lone{Vector()};
    SimBall beyond{Vector(0, 0, DIAMETER + 0.01f)}; // not quite touching: no neighbour of the lone red
    std::vector<RigidBody*> bodies{&striker, &lone, &beyond};
    ContactGenerator().findNeighbors(bodies);
    ASSERT_FALSE(lone.isPartOfGroup());
    Contact(Vector(0, 0, -1), &striker, &lone).resolve(0);
    expectVector(lone.getVelocity(), Vector(0, 0, 0.995f));
    EXPECT_FALSE(beyond.isAwake());
}

// A row of touching balls passes a push along one ball per hand-over. The walk stops after
// MAX_GROUP_DEPTH hand-overs: the ball reached last keeps the push, and the next step's ordinary
// contacts carry it on.
TEST(GroupVelocityTest, PushAlongARowStopsAfterTheHandOverBound) {
    const int depth = Contact::MAX_GROUP_DEPTH;
    for (const int rowLength : {depth, depth + 6}) {
        std::vector<std::unique_ptr<SimBall>> row;
        row.push_back(std::make_unique<SimBall>(Vector(0, 0, -DIAMETER), Vector(0, 0, 1)));
        for (int i = 0; i < rowLength; ++i)
            row.push_back(std::make_unique<SimBall>(Vector(0, 0, static_cast<real>(i * 0.0525))));
        std::vector<RigidBody*> bodies;
        for (auto& ball : row)
            bodies.push_back(ball.get());
        ContactGenerator().findNeighbors(bodies);
        Contact(Vector(0, 0, -1), row[0].get(), row[1].get()).resolve(0);

        int moving = -1;
        int movingCount = 0;
        // Rounding of the positions leaves each ball that passed the push on with a trace of it.
        for (int i = 0; i <= rowLength; ++i)
            if (row[i]->getVelocity().magnitude() > 1e-4f) {
                moving = i;
                ++movingCount;
            }
        const int expected = std::min(rowLength, depth + 1);
        std::cout << "row of " << rowLength << ": ball " << moving << " carries "
                  << row[moving]->getVelocity().getZ() << " m/s\n";
        EXPECT_EQ(movingCount, 1);
        EXPECT_EQ(moving, expected);
        EXPECT_NEAR(row[moving]->getVelocity().getZ(), std::pow(0.995f, static_cast<float>(expected)), 1e-5f);
    }
}

// In a ring of six touching balls each ball's next neighbour lies 60 degrees ahead, so a push sent
// round the ring comes back to where it started. The hand-over bound ends the walk, every velocity
// stays finite and the ring gains no energy.
TEST(GroupVelocityTest, PushSentRoundARingEndsWithFiniteVelocitiesAndNoEnergyGained) {
    const real s = 3;
    std::vector<std::unique_ptr<SimBall>> balls;
    for (int k = 0; k < 6; ++k) {
        const double radians = k * M_PI / 3;
        balls.push_back(std::make_unique<SimBall>(Vector(static_cast<real>(DIAMETER * std::cos(radians)), 0,
                                                         static_cast<real>(DIAMETER * std::sin(radians)))));
    }
    const Vector along = (balls[1]->getPosition() - balls[0]->getPosition()).unit();
    balls.push_back(std::make_unique<SimBall>(balls[0]->getPosition() - along * DIAMETER, along * s));
    std::vector<RigidBody*> bodies;
    for (auto& ball : balls)
        bodies.push_back(ball.get());
    ContactGenerator().findNeighbors(bodies);
    Contact(-along, balls.back().get(), balls[0].get()).resolve(0);

    real energy = 0;
    for (auto& ball : balls) {
        EXPECT_TRUE(std::isfinite(ball->getVelocity().squareMagnitude()));
        energy += ball->getVelocity().squareMagnitude();
    }
    std::cout << "ring: sum of squared speeds " << energy << " from " << s * s << '\n';
    EXPECT_LE(energy, s * s);
}

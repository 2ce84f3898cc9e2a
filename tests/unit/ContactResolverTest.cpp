#include <gtest/gtest.h>

#include <vector>

#include "Physics/ContactGenerator.h"
#include "Physics/ContactResolver.h"
#include "PhysicsTestBodies.h"

namespace {
const real DIAMETER = static_cast<real>(2 * BALLRADIUS);

void expectVector(const Vector& actual, const Vector& expected, real tolerance = 1e-6f) {
    expectVectorNear(actual, expected, tolerance);
}
} // namespace

TEST(ContactResolverTest, CushionMirrorsTheBallAndKeepsSevenTenthsOfItsWholeVelocity) {
    struct Case {
        Vector velocity;
        Vector normal;
        Vector after;
    };
    const Case cases[] = {
        {Vector(-1, 0, 0.5f), Vector(1, 0, 0), Vector(0.7f, 0, 0.35f)},
        {Vector(2, 0, 0), Vector(-1, 0, 0), Vector(-1.4f, 0, 0)},
        {Vector(0.3f, 0, 4), Vector(0, 0, -1), Vector(0.21f, 0, -2.8f)},
        // Already leaving the cushion: untouched.
        {Vector(1, 0, 0.5f), Vector(1, 0, 0), Vector(1, 0, 0.5f)},
    };
    for (const Case& c : cases) {
        SimBall ball{Vector(), c.velocity};
        Contact(c.normal, &ball, nullptr).resolve(0);
        std::cout << c.velocity << " off cushion " << c.normal << " -> " << ball.getVelocity() << '\n';
        expectVector(ball.getVelocity(), c.after);
    }
}

TEST(ContactResolverTest, StrikerStopsDeadAndStruckBallTakes995OfClosingSpeed) {
    for (const real speed : {0.1f, 1.0f, 13.0f}) {
        SimBall striker{Vector(0, 0, -DIAMETER), Vector(0, 0, speed)};
        SimBall struck{Vector()};
        Contact(Vector(0, 0, -1), &striker, &struck).resolve(0);
        std::cout << "head-on at " << speed << ": striker " << striker.getVelocity() << " struck "
                  << struck.getVelocity() << '\n';
        expectVector(striker.getVelocity(), Vector());
        EXPECT_TRUE(struck.isAwake());
        expectVector(struck.getVelocity(), Vector(0, 0, 0.995f * speed), 1e-6f * speed);
    }
}

TEST(ContactResolverTest, GlancingStrikerKeepsItsMotionAcrossTheLineOfCentres) {
    const Vector normal = Vector(-1, 0, -1).unit(); // struck ball ahead and to the right of the striker
    SimBall striker{Vector(), Vector(0, 0, 2)};
    SimBall struck{-normal * DIAMETER};
    Contact(normal, &striker, &struck).resolve(0);
    std::cout << "glancing: striker " << striker.getVelocity() << " struck " << struck.getVelocity() << '\n';
    expectVector(striker.getVelocity(), Vector(-1, 0, 1));
    expectVector(struck.getVelocity(), Vector(0.995f, 0, 0.995f));
}

// (A, B) parts the balls by p and makes them separate (A gives up its whole closing speed of 2 m/s,
// B takes 0.995 of it); (B, A) still carries p, parts them by p again and finds them separating.
TEST(ContactResolverTest, TwoContactsOfAnOverlappingPairPartThemTwiceAndChangeVelocitiesOnce) {
    const real overlap = 0.001f;
    SimBall a{Vector(), Vector(0, 0, 1)};
    SimBall b{Vector(0, 0, DIAMETER - overlap), Vector(0, 0, -1)};
    std::vector<RigidBody*> bodies{&a, &b};
    ContactGenerator generator;
    generator.findNeighbors(bodies);
    std::vector<Contact> contacts = generator.generateContacts(bodies);
    ASSERT_EQ(contacts.size(), 2u);
    ContactResolver().resolveContacts(contacts);
    const real gap = (b.getPosition() - a.getPosition()).magnitude() - DIAMETER;
    std::cout << "gap after resolution " << gap << ", velocities " << a.getVelocity() << b.getVelocity()
              << '\n';
    EXPECT_NEAR(gap, overlap, 1e-6f);
    expectVector(a.getVelocity(), Vector(0, 0, -1));
    expectVector(b.getVelocity(), Vector(0, 0, 0.99f));
}

TEST(ContactResolverTest, BallOverlappingASleepingBallIsMovedBackAlongItsOwnPath) {
    const real overlap = 0.002f;
    SimBall sleeper{Vector()};
    const Vector normal = Vector(1, 0, -1).unit();
    const Vector start = normal * (DIAMETER - overlap);
    SimBall mover{start, Vector(0, 0, 1)};
    Contact(normal, overlap, &mover, &sleeper).resolve(0);
    const Vector moved = mover.getPosition() - start;
    std::cout << "moved by " << moved << ", sleeper at " << sleeper.getPosition() << '\n';
    EXPECT_EQ(moved.getX(), 0.0f);
    EXPECT_NEAR(moved * normal, overlap, 1e-6f);
    EXPECT_LT(moved.getZ(), 0.0f);
    expectVector(sleeper.getPosition(), Vector(), 0);
    EXPECT_TRUE(sleeper.isAwake());
}

TEST(ContactResolverTest, CushionOverlapIsUndoneAlongThePathOrStraightOutWithoutInwardSpeed) {
    struct Case {
        Vector velocity;
        Vector move;
    };
    const real overlap = 0.001f;
    const Case cases[] = {
        {Vector(-0.01f, 0, 1), Vector(0.001f, 0, -0.1f)},   // almost along the cushion: far back along z
        {Vector(-1, 0, 0), Vector(0.001f, 0, 0)},           // straight in: straight back
        {Vector(0.5f, 0, 0.5f), Vector(0.001f, 0, 0.001f)}, // already leaving: on along its path
        {Vector(0, 0, 1), Vector(0.001f, 0, 0)},            // along the cushion: pushed straight out
        {Vector(), Vector(0.001f, 0, 0)},                   // at rest: pushed straight out
    };
    for (const Case& c : cases) {
        SimBall ball{Vector(), c.velocity};
        Contact(Vector(1, 0, 0), overlap, &ball, nullptr).resolve(0);
        std::cout << "velocity " << c.velocity << " moved by " << ball.getPosition() << '\n';
        expectVector(ball.getPosition(), c.move, 1e-5f);
    }
}

TEST(ContactResolverTest, ContactWithoutClosingSpeedChangesNoVelocity) {
    SimBall a{Vector(), Vector(1, 0, 0)};
    SimBall b{Vector(0, 0, DIAMETER), Vector(1, 0, 0)};
    Contact(Vector(0, 0, -1), &a, &b).resolve(0);
    expectVector(a.getVelocity(), Vector(1, 0, 0), 0);
    expectVector(b.getVelocity(), Vector(1, 0, 0), 0);
}

TEST(ContactResolverTest, ResolverTakesEveryContactOnceInListOrder) {
    SimBall first{Vector(), Vector(0, 0, -1)};
    SimBall second{Vector(0.5f, 0, 0), Vector(1, 0, 0)};
    std::vector<Contact> contacts{Contact(Vector(0, 0, 1), &first, nullptr),
                                  Contact(Vector(-1, 0, 0), &second, nullptr)};
    ContactResolver().resolveContacts(contacts);
    expectVector(first.getVelocity(), Vector(0, 0, 0.7f));
    expectVector(second.getVelocity(), Vector(-0.7f, 0, 0));
}

#include <gtest/gtest.h>

#include <cmath>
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

// The pair's one contact parts the balls by p, half each, and makes them separate (A gives up its
// whole closing speed of 2 m/s, B takes 0.995 of it): they end the step touching.
TEST(ContactResolverTest, OverlappingMovingPairEndsTheStepTouchingWithVelocitiesChangedOnce) {
    for (const real overlap : {0.0001f, 0.001f, 0.0019f}) {
        SimBall a{Vector(), Vector(0, 0, 1)};
        SimBall b{Vector(0, 0, DIAMETER - overlap), Vector(0, 0, -1)};
        std::vector<RigidBody*> bodies{&a, &b};
        ContactGenerator generator;
        generator.findNeighbors(bodies);
        std::vector<Contact> contacts = generator.generateContacts(bodies);
        ContactResolver().resolveContacts(contacts, Physics::STEP_SECONDS);
        const real gap = (b.getPosition() - a.getPosition()).magnitude() - DIAMETER;
        std::cout << "overlap " << overlap << ": gap after resolution " << gap << ", velocities "
                  << a.getVelocity() << b.getVelocity() << '\n';
        EXPECT_NEAR(gap, 0, 1e-6f) << overlap;
        expectVector(a.getPosition(), Vector(0, 0, -overlap / 2));
        expectVector(a.getVelocity(), Vector(0, 0, -1));
        expectVector(b.getVelocity(), Vector(0, 0, 0.99f));
    }
}

// Moved back along its own path while that stays within what the ball travelled in the step; a
// shorter step could not have carried it that deep, and it is pushed straight out instead.
TEST(ContactResolverTest, BallOverlappingASleepingBallIsMovedBackAlongItsPathOnlyWithinTheStep) {
    const real overlap = 0.002f;
    const Vector normal = Vector(1, 0, -1).unit();
    const Vector start = normal * (DIAMETER - overlap);
    for (const real step : {0.01f, 0.001f}) {
        SimBall sleeper{Vector()};
        SimBall mover{start, Vector(0, 0, 1)}; // 2.8 mm of path undo the overlap: 2.8 ms at 1 m/s
        Contact(normal, overlap, &mover, &sleeper).resolve(step);
        const Vector moved = mover.getPosition() - start;
        std::cout << "step " << step << " s: moved by " << moved << ", sleeper at " << sleeper.getPosition()
                  << '\n';
        if (step == 0.01f) {
            EXPECT_EQ(moved.getX(), 0.0f);
            EXPECT_NEAR(moved.getZ(), -overlap * std::sqrt(2.0f), 1e-6f);
        } else {
            expectVector(moved, normal * overlap);
        }
        expectVector(sleeper.getPosition(), Vector(), 0);
        EXPECT_TRUE(sleeper.isAwake());
    }
}

// A ball is never moved farther than it travelled in the step or, failing that, than the overlap: a
// ball grazing the cushion is pushed straight out, not sent back along the cushion.
TEST(ContactResolverTest, CushionOverlapIsUndoneAlongThePathWithinTheStepOrElseStraightOut) {
    struct Case {
        const char* what;
        Vector velocity;
        real overlap;
        real step;
        Vector move;
    };
    const Case cases[] = {
        {"in at 45 degrees", Vector(-1, 0, 1), 0.001f, 0.01f, Vector(0.001f, 0, -0.001f)},
        {"already leaving", Vector(0.5f, 0, 0.5f), 0.001f, 0.01f, Vector(0.001f, 0, 0.001f)},
        {"almost along the cushion", Vector(-0.01f, 0, 1), 0.001f, 0.01f, Vector(0.001f, 0, 0)},
        {"grazing in a fixed step", Vector(-2e-5f, 0, 0.09f), 6e-5f, 0.0005f, Vector(6e-5f, 0, 0)},
        {"in at 45 degrees, too deep for the step", Vector(-1, 0, 1), 0.001f, 0.0005f, Vector(0.001f, 0, 0)},
        {"along the cushion", Vector(0, 0, 1), 0.001f, 0.01f, Vector(0.001f, 0, 0)},
        {"at rest", Vector(), 0.001f, 0.01f, Vector(0.001f, 0, 0)},
    };
    for (const Case& c : cases) {
        SimBall ball{Vector(), c.velocity};
        Contact(Vector(1, 0, 0), c.overlap, &ball, nullptr).resolve(c.step);
        std::cout << c.what << ": velocity " << c.velocity << " moved by " << ball.getPosition() << '\n';
        expectVector(ball.getPosition(), c.move, 1e-7f);
    }
}

// The struck ball ends between the two speeds along the line of centres, so an impact never adds
// energy. When the second ball of a contact is the faster along the normal (it runs into a ball
// drifting ahead of it), it is the one that gives up its closing speed.
TEST(ContactResolverTest, ImpactNeverAddsEnergyWhicheverBallComesFirst) {
    struct Case {
        real first;  // speed along +z of the ball behind, m/s
        real second; // of the ball ahead
        real firstAfter;
        real secondAfter;
    };
    const Case cases[] = {
        {1, 0, 0, 0.995f},                         // striker stops dead
        {1, -1, -1, 0.99f},                        // head-on, both moving
        {0.1f, -1, 0.1f - 0.995f * 1.1f, 0.1f},    // the ball ahead runs back into a slow one
        {1, 0.5f, 0.5f, 0.5f + 0.995f * 0.5f},     // catching up
        {-0.5f, -1, -0.5f - 0.995f * 0.5f, -0.5f}, // caught up from ahead
    };
    for (const Case& c : cases) {
        SimBall behind{Vector(0, 0, -DIAMETER), Vector(0, 0, c.first)};
        SimBall ahead{Vector(), Vector(0, 0, c.second)};
        const real before = behind.calculateEnergy() + ahead.calculateEnergy();
        Contact(Vector(0, 0, -1), &behind, &ahead).resolve(0);
        const real after = behind.calculateEnergy() + ahead.calculateEnergy();
        std::cout << c.first << " into " << c.second << ": " << behind.getVelocity().getZ() << ", "
                  << ahead.getVelocity().getZ() << "; squared speeds " << before << " -> " << after << '\n';
        EXPECT_NEAR(behind.getVelocity().getZ(), c.firstAfter, 1e-6f);
        EXPECT_NEAR(ahead.getVelocity().getZ(), c.secondAfter, 1e-6f);
        EXPECT_LE(after, before);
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
    ContactResolver().resolveContacts(contacts, Physics::STEP_SECONDS);
    expectVector(first.getVelocity(), Vector(0, 0, 0.7f));
    expectVector(second.getVelocity(), Vector(-0.7f, 0, 0));
}

/*
 * Checks which contacts ContactGenerator reports for small sets of balls, and with what normal,
 * penetration and order. contactsOf() runs the two stages, neighbours first and then contacts, and
 * the tests compare the bodies in the result with the addresses of their own balls. A ball built
 * without a velocity is asleep and starts no contact, so a test that expects one gives at least
 * one ball a velocity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Physics/ContactGenerator.h"
#include "PhysicsTestBodies.h"

namespace {
const real DIAMETER = static_cast<real>(2 * BALLRADIUS);
const real X_BOUND = static_cast<real>(TABLEWIDTH / 2 - BALLRADIUS);
const real Z_BOUND = static_cast<real>(TABLELENGTH / 2 - BALLRADIUS);

// The balls come by reference because the contacts point at them: the caller's vector must outlive
// the contacts and must not be resized while they are in use. Bodies keep the order of the vector,
// which the tests on contact order rely on.
std::vector<Contact> contactsOf(std::vector<SimBall>& balls) {
    std::vector<RigidBody*> bodies;
    for (SimBall& b : balls)
        bodies.push_back(&b);
    ContactGenerator generator;
    generator.findNeighbors(bodies);
    return generator.generateContacts(bodies);
}

// Exact on purpose, with no tolerance; a component of -0 still equals 0.
bool sameVector(const Vector& a, const Vector& b) {
    return a.getX() == b.getX() && a.getY() == b.getY() && a.getZ() == b.getZ();
}
} // namespace

TEST(ContactGeneratorTest, SleepingBallsStartNoContactHoweverDeep) {
    // The first ball is 0.01725 past the side bound and the other two overlap by 0.0425, so only
    // their being asleep keeps the list empty.
    std::vector<SimBall> balls{SimBall(Vector(-0.88f, 0, 0)), SimBall(Vector(0, 0, 0)),
                               SimBall(Vector(0.01f, 0, 0))};
    EXPECT_TRUE(contactsOf(balls).empty());
}

TEST(ContactGeneratorTest, CushionContactAppearsStrictlyBeyondEachBoundWithItsPenetration) {
    struct Case {
        Vector at;
        bool contact;
        Vector normal;
    };
    const real past = 0.001f;
    const Case cases[] = {
        {Vector(-X_BOUND - past, 0, 0), true, Vector(1, 0, 0)},
        {Vector(X_BOUND + past, 0, 0), true, Vector(-1, 0, 0)},
        {Vector(0, 0, -Z_BOUND - past), true, Vector(0, 0, 1)},
        {Vector(0, 0, Z_BOUND + past), true, Vector(0, 0, -1)},
        {Vector(X_BOUND, 0, 0), false, Vector()},
        {Vector(0, 0, -Z_BOUND), false, Vector()},
        {Vector(0.5f, 0, 1.2f), false, Vector()},
    };
    for (const Case& c : cases) {
        // The velocity keeps the ball awake. It is the same in every case, so it leads away from
        // some of the cushions and towards others: a contact depends on position, not on direction
        // of travel.
        std::vector<SimBall> balls{SimBall(c.at, Vector(0.1f, 0, 0.1f))};
        const std::vector<Contact> contacts = contactsOf(balls);
        // Stops the test on a wrong count, since contacts[0] is read below.
        ASSERT_EQ(contacts.size(), c.contact ? 1u : 0u) << c.at;
        if (!c.contact)
            continue;
        std::cout << "centre " << c.at << " penetration " << contacts[0].getPenetration() << '\n';
        EXPECT_TRUE(sameVector(contacts[0].getNormal(), c.normal)) << contacts[0].getNormal();
        EXPECT_NEAR(contacts[0].getPenetration(), past, 1e-6f);
        EXPECT_GT(contacts[0].getPenetration(), 0.0f);
        // A null second body marks a contact with a cushion.
        EXPECT_EQ(contacts[0].getBody(1), nullptr);
    }
}

TEST(ContactGeneratorTest, BallPastTwoCushionsInACornerMeetsOnlyTheSideCushionThisStep) {
    // 2 mm past the side bound and 4 mm past the end bound: the side cushion is taken although the
    // end overlap is deeper.
    std::vector<SimBall> balls{SimBall(Vector(X_BOUND + 0.002f, 0, -Z_BOUND - 0.004f), Vector(1, 0, -1))};
    const std::vector<Contact> contacts = contactsOf(balls);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_TRUE(sameVector(contacts[0].getNormal(), Vector(-1, 0, 0)));
}

// A touching pair is one contact whichever of its balls moves: two moving balls are met from the
// earlier of the list, a moving and a resting one from the moving ball.
TEST(ContactGeneratorTest, EachOverlappingPairGivesOneContactFromItsEarlierMovingBall) {
    struct Case {
        const char* what;
        Vector velocityA; // of the ball earlier in the list
        Vector velocityB;
        int first; // index of the contact's first ball
    };
    const Case cases[] = {
        {"both moving", Vector(0, 0, 1), Vector(0, 0, -1), 0},
        {"only the earlier moving", Vector(0, 0, 1), Vector(), 0},
        {"only the later moving", Vector(), Vector(0, 0, -1), 1},
    };
    for (const Case& c : cases) {
        std::vector<SimBall> balls{SimBall(Vector(0, 0, 0), c.velocityA),
                                   SimBall(Vector(0, 0, DIAMETER - 0.001f), c.velocityB)};
        const std::vector<Contact> contacts = contactsOf(balls);
        ASSERT_EQ(contacts.size(), 1u) << c.what;
        EXPECT_EQ(contacts[0].getBody(0), &balls[c.first]) << c.what;
        EXPECT_EQ(contacts[0].getBody(1), &balls[1 - c.first]) << c.what;
        EXPECT_NEAR(contacts[0].getPenetration(), 0.001f, 1e-6f) << c.what;
        // The normal points from the second body towards the first. With the ball at z = 0 first
        // and the other at positive z it is -1 along z; when the later ball comes first it is +1.
        EXPECT_TRUE(sameVector(contacts[0].getNormal(), Vector(0, 0, c.first == 0 ? -1.0f : 1.0f)))
            << c.what << ": " << contacts[0].getNormal();
    }
}

TEST(ContactGeneratorTest, AwakeBallOverlappingASleepingOneGivesOneContactAwakeBallFirst) {
    // The sleeping ball is earlier in the list, so list order alone would put it first. The
    // centres are 0.05 apart, an overlap of 0.0025.
    std::vector<SimBall> balls{SimBall(Vector(0, 0, 0)), SimBall(Vector(0.05f, 0, 0), Vector(-1, 0, 0))};
    const std::vector<Contact> contacts = contactsOf(balls);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].getBody(0), &balls[1]);
    EXPECT_EQ(contacts[0].getBody(1), &balls[0]);
}

TEST(ContactGeneratorTest, ContactsComeByFirstBallCushionBeforeBalls) {
    // Balls 1 and 3 are awake. Ball 1 is 1 mm past the side bound and 0.041 from ball 2, and ball
    // 3 is 0.05 from ball 0. Ball 0 heads the list but sleeps, so its contact comes last, under
    // ball 3.
    std::vector<SimBall> balls{
        SimBall(Vector(0.5f, 0, 0)), SimBall(Vector(X_BOUND + 0.001f, 0, 0.5f), Vector(1, 0, 0)),
        SimBall(Vector(X_BOUND - 0.04f, 0, 0.5f)), SimBall(Vector(0.5f, 0, 0.05f), Vector(0, 0, -1))};
    const std::vector<Contact> contacts = contactsOf(balls);
    ASSERT_EQ(contacts.size(), 3u);
    EXPECT_EQ(contacts[0].getBody(1), nullptr);
    EXPECT_EQ(contacts[0].getBody(0), &balls[1]);
    EXPECT_EQ(contacts[1].getBody(1), &balls[2]);
    EXPECT_EQ(contacts[2].getBody(0), &balls[3]);
    EXPECT_EQ(contacts[2].getBody(1), &balls[0]);
}

// Racked balls are one diameter apart: neighbours whatever the rounding, in contact only when the
// computed distance falls below the diameter (the float nearest 0.0525 lies just below it).
TEST(ContactGeneratorTest, BallsOneDiameterApartAreNeighboursAndInContactOnlyIfTheDistanceRoundsBelow) {
    struct Case {
        real distance;
        bool contact;
    };
    // nextafter gives the very next float above the diameter, the smallest step that can end the
    // contact.
    const Case cases[] = {{DIAMETER, true}, {std::nextafter(DIAMETER, 1.0f), false}};
    for (const Case& c : cases) {
        std::vector<SimBall> balls{SimBall(Vector(0, 0, 0), Vector(0.1f, 0, 0)),
                                   SimBall(Vector(c.distance, 0, 0))};
        const std::vector<Contact> contacts = contactsOf(balls);
        // Neighbouring floats here differ by about 4e-9, which the default six digits would hide.
        // The precision stays set on the shared stream, so it is put back to 6 below.
        std::cout.precision(10);
        std::cout << "distance " << c.distance << ": " << contacts.size() << " contact(s)";
        if (!contacts.empty())
            std::cout << ", penetration " << contacts[0].getPenetration();
        std::cout.precision(6);
        std::cout << '\n';
        EXPECT_EQ(contacts.size(), c.contact ? 1u : 0u);
        // Both balls list each other, even where there is no contact and although the second is
        // asleep.
        EXPECT_EQ(balls[0].getNeighbors().size(), 1u);
        EXPECT_EQ(balls[1].getNeighbors().size(), 1u);
    }
}

// Two balls in the same place have no line of centres: they are parted along the line on which
// they closed, or across the table if they were not closing.
TEST(ContactGeneratorTest, CoincidentBallsArePartedAlongTheirClosingLineOrAcrossTheTable) {
    struct Case {
        Vector velocityA;
        Vector velocityB;
        Vector normalA;
    };
    // The normal is the reverse of A's velocity relative to B. In the first case (0, 0, 2) - (0,
    // 0, 1) = (0, 0, 1), giving (0, 0, -1). In the last the difference is zero, so the x axis is
    // used.
    const Case cases[] = {
        {Vector(0, 0, 2), Vector(0, 0, 1), Vector(0, 0, -1)},
        {Vector(3, 0, 0), Vector(), Vector(-1, 0, 0)},
        {Vector(0.6f, 0, 0.8f), Vector(0.6f, 0, 0.8f), Vector(1, 0, 0)},
    };
    for (const Case& c : cases) {
        std::vector<SimBall> balls{SimBall(Vector(0.2f, 0, 0.3f), c.velocityA),
                                   SimBall(Vector(0.2f, 0, 0.3f), c.velocityB)};
        const std::vector<Contact> contacts = contactsOf(balls);
        ASSERT_FALSE(contacts.empty());
        const Vector n = contacts[0].getNormal();
        std::cout << "coincident, velocities " << c.velocityA << c.velocityB << ": normal " << n
                  << " penetration " << contacts[0].getPenetration() << '\n';
        EXPECT_NEAR(n.getX(), c.normalA.getX(), 1e-6f);
        EXPECT_NEAR(n.getZ(), c.normalA.getZ(), 1e-6f);
        // With the centres at distance 0 the overlap is the whole diameter, with no rounding to
        // allow for.
        EXPECT_EQ(contacts[0].getPenetration(), DIAMETER);
        EXPECT_EQ(contacts.size(), 1u);
    }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Physics/ContactGenerator.h"
#include "Physics/ContactResolver.h"
#include "PhysicsTestBodies.h"
#include "support/CoutCapture.h"

namespace {
const double HALF_WIDTH = TABLEWIDTH / 2;
const double HALF_LENGTH = TABLELENGTH / 2;
const double X_BOUND = HALF_WIDTH - BALLRADIUS;
const double Z_BOUND = HALF_LENGTH - BALLRADIUS;
// No ball can outrun a strike at top power: every contact hands on at most the closing speed, and
// rolling resistance takes 0.1 m/s every second.
const double LONGEST_SHOT_SECONDS = Physics::MAX_POWER / 0.1;

struct Shot {
    Vector direction; // unit, along the table plane
    real power;       // m/s
};

// A strike from the cue ball's spot at random power, aimed anywhere or at the reds.
Shot randomShot(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> turn(-M_PI, M_PI);
    std::uniform_real_distribution<double> aimAtReds(-0.12, 0.12);
    std::uniform_real_distribution<double> power(0.5, Physics::MAX_POWER);
    const double angle = seed % 2 == 0 ? turn(random) : aimAtReds(random);
    return {Vector(static_cast<real>(std::sin(angle)), 0, static_cast<real>(std::cos(angle))),
            static_cast<real>(power(random))};
}

double cushionOvershoot(const Vector& p) {
    return std::max(std::fabs(p.getX()) - X_BOUND, std::fabs(p.getZ()) - Z_BOUND);
}

struct Outcome {
    std::vector<Vector> finalPositions;
    double simulatedSeconds = 0;
    double worstCushionOvershoot = 0; // metres a centre went beyond the line a ball touches a cushion at
    double worstOvershootBeforeResolution = 0;
    bool allFinite = true;
    bool allInsideCushionFaces = true;
};

// Plays one shot on a fresh rack, feeding the world the elapsed times that nextCall returns, and
// checks every ball after every call.
template <typename NextCall> Outcome play(const Shot& shot, NextCall nextCall) {
    RackedTable table;
    Outcome outcome;
    CoutCapture quiet; // pocket reports and state lines
    table.physics.hitCueBall(-shot.direction, shot.power, Vector());
    double fedMicroSec = 0;
    while (!table.physics.isAnimationFinished() && fedMicroSec < (LONGEST_SHOT_SECONDS + 1) * 1e6) {
        const real elapsed = nextCall();
        table.physics.physicsUpdate(elapsed);
        fedMicroSec += elapsed;
        for (const auto& ball : table.balls) {
            const Vector p = ball->getPosition();
            const double x = std::fabs(p.getX());
            const double z = std::fabs(p.getZ());
            outcome.allFinite =
                outcome.allFinite && std::isfinite(p.getX()) && std::isfinite(p.getZ()) && p.getY() == 0;
            outcome.allInsideCushionFaces =
                outcome.allInsideCushionFaces && x < HALF_WIDTH && z < HALF_LENGTH;
            outcome.worstCushionOvershoot = std::max(outcome.worstCushionOvershoot, cushionOvershoot(p));
        }
    }
    outcome.simulatedSeconds = fedMicroSec * 1e-6;
    for (const auto& ball : table.balls)
        outcome.finalPositions.push_back(ball->getPosition());
    return outcome;
}

template <typename NextCall> Outcome playUntilRest(const Shot& shot, NextCall nextCall) {
    Outcome outcome = play(shot, nextCall);
    EXPECT_LT(outcome.simulatedSeconds, LONGEST_SHOT_SECONDS) << "shot did not come to rest";
    return outcome;
}

// The shot played as the plain sequence of the step, with every pass over every ball in every step:
// what the world's shortcuts (neighbour lists kept for balls that lie still, contact passes skipped
// while no ball can reach another or a cushion) must reproduce exactly.
Outcome playStepByStep(const Shot& shot) {
    RackedTable table;
    std::vector<RigidBody*> bodies;
    for (const auto& ball : table.balls)
        bodies.push_back(ball.get());
    table.physics.hitCueBall(-shot.direction, shot.power, Vector());
    Outcome outcome;
    auto anyAwake = [&] {
        return std::any_of(bodies.begin(), bodies.end(), [](RigidBody* b) { return b->isAwake(); });
    };
    while (anyAwake() && outcome.simulatedSeconds < LONGEST_SHOT_SECONDS) {
        for (RigidBody* body : bodies) {
            body->integrate(Physics::STEP_SECONDS);
            outcome.worstOvershootBeforeResolution =
                std::max(outcome.worstOvershootBeforeResolution, cushionOvershoot(body->getPosition()));
        }
        for (RigidBody* body : bodies)
            body->findNeighbors(bodies);
        std::vector<Contact> contacts = ContactGenerator().generateContacts(bodies);
        ContactResolver().resolveContacts(contacts);
        for (RigidBody* body : bodies)
            outcome.worstCushionOvershoot =
                std::max(outcome.worstCushionOvershoot, cushionOvershoot(body->getPosition()));
        outcome.simulatedSeconds += Physics::STEP_MICROSECONDS * 1e-6;
    }
    for (const auto& ball : table.balls)
        outcome.finalPositions.push_back(ball->getPosition());
    return outcome;
}

bool bitwiseEqual(const Vector& a, const Vector& b) {
    const real av[3] = {a.getX(), a.getY(), a.getZ()};
    const real bv[3] = {b.getX(), b.getY(), b.getZ()};
    return std::memcmp(av, bv, sizeof av) == 0;
}
int countDiffering(const Outcome& a, const Outcome& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.finalPositions.size(); ++i)
        differing += bitwiseEqual(a.finalPositions[i], b.finalPositions[i]) ? 0 : 1;
    return differing;
}
} // namespace

// Twenty shots: every centre stays finite, on the table plane and inside the cushion faces; no centre
// gets further past the line at which its ball touches a cushion than a quarter of a radius (the
// most a ball at top power moves in one step); every shot comes to rest.
TEST(ShotInvariantsTest, RandomShotsOnTheFullRackStayOnTheTableAndComeToRest) {
    double worstOvershoot = 0;
    double longestShot = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const Shot shot = randomShot(seed);
        const Outcome outcome = playUntilRest(shot, [] { return 16700.0f; });
        std::cout << "seed " << seed << ": power " << shot.power << " m/s, aim " << shot.direction
                  << ", rest after " << outcome.simulatedSeconds << " s, worst cushion overshoot "
                  << outcome.worstCushionOvershoot << " m\n";
        EXPECT_TRUE(outcome.allFinite) << seed;
        EXPECT_TRUE(outcome.allInsideCushionFaces) << seed;
        worstOvershoot = std::max(worstOvershoot, outcome.worstCushionOvershoot);
        longestShot = std::max(longestShot, outcome.simulatedSeconds);
    }
    std::cout << "worst cushion overshoot " << worstOvershoot << " m, longest shot " << longestShot << " s\n";
    EXPECT_LE(worstOvershoot, BALLRADIUS / 4);
}

// The world steps in fixed steps whatever the frame rate, so how the real time arrives cannot
// change where the balls end.
TEST(ShotInvariantsTest, ShotEndsBitwiseTheSameWhateverTheFrameLengths) {
    for (const unsigned seed : {3u, 8u, 11u}) {
        const Shot shot = randomShot(seed);
        const Outcome reference = playUntilRest(shot, [] { return 500.0f; });
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> anyFrame(0.0f, 40000.0f);
        struct Slicing {
            std::string name;
            std::function<real()> next;
        };
        const Slicing slicings[] = {{"1 ms", [] { return 1000.0f; }},
                                    {"7 ms", [] { return 7000.0f; }},
                                    {"16.7 ms", [] { return 16700.0f; }},
                                    {"33 ms", [] { return 33000.0f; }},
                                    {"random", [&] { return anyFrame(random); }}};
        for (const Slicing& slicing : slicings) {
            const Outcome sliced = playUntilRest(shot, slicing.next);
            const int differing = countDiffering(sliced, reference);
            std::cout << "seed " << seed << ", frames of " << slicing.name << ": " << differing
                      << " of 22 balls elsewhere, cue ball at "
                      << sliced.finalPositions[RackedTable::CUE_BALL] << '\n';
            EXPECT_EQ(differing, 0) << "seed " << seed << ", " << slicing.name;
        }
    }
}

TEST(ShotInvariantsTest, WorldEndsEveryShotBitwiseWhereThePlainStepSequenceEnds) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        const Shot shot = randomShot(seed);
        const Outcome plain = playStepByStep(shot);
        const Outcome world = playUntilRest(shot, [] { return 500.0f; });
        const int differing = countDiffering(world, plain);
        std::cout << "seed " << seed << ": plain sequence rests after " << plain.simulatedSeconds
                  << " s, world after " << world.simulatedSeconds << " s, " << differing
                  << " of 22 balls elsewhere; deepest into a cushion " << plain.worstOvershootBeforeResolution
                  << " m before and " << plain.worstCushionOvershoot << " m after resolution\n";
        EXPECT_EQ(differing, 0) << seed;
        EXPECT_NEAR(world.simulatedSeconds, plain.simulatedSeconds, 1e-9) << seed;
        EXPECT_LE(plain.worstOvershootBeforeResolution, BALLRADIUS / 4) << seed;
        EXPECT_LE(plain.worstCushionOvershoot, BALLRADIUS / 4) << seed;
    }
}

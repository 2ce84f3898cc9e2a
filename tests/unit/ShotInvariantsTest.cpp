#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Common/PocketGeometry.h"
#include "Physics/BallMotion.h"
#include "Physics/ContactGenerator.h"
#include "Physics/ContactResolver.h"
#include "Physics/PocketDrop.h"
#include "Physics/Spin.h"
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
    Vector tip;       // side and height, ball radii; the centre by default
    real elevation;   // degrees, the snooker table's raised cue; level by default
};

// A strike from the cue ball's spot at random power, aimed anywhere or at the reds.
Shot randomShot(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> turn(-M_PI, M_PI);
    std::uniform_real_distribution<double> aimAtReds(-0.12, 0.12);
    std::uniform_real_distribution<double> power(0.5, Physics::MAX_POWER);
    const double angle = seed % 2 == 0 ? turn(random) : aimAtReds(random);
    return {Vector(static_cast<real>(std::sin(angle)), 0, static_cast<real>(std::cos(angle))),
            static_cast<real>(power(random)), Vector(), 0};
}

// The same shot struck anywhere within reach of the centre, so that the cue ball screws, follows,
// stuns and carries side.
Shot randomSpinShot(unsigned seed) {
    Shot shot = randomShot(seed);
    std::mt19937 random(seed + 1000);
    std::uniform_real_distribution<double> offset(-0.5, 0.5);
    shot.tip =
        Spin::withinReach(Vector(static_cast<real>(offset(random)), static_cast<real>(offset(random)), 0));
    return shot;
}

double cushionOvershoot(const Vector& p) {
    return std::max(std::fabs(p.getX()) - X_BOUND, std::fabs(p.getZ()) - Z_BOUND);
}

// Where a ball in play may be centred on the potting table: on the bed, or over a pocket's drop,
// falling, short of the pocket's back.
bool onBedOrOverADrop(double x, double z) {
    return PocketGeometry::table().isOnBed(x, z) || PocketGeometry::table().isOverDrop(x, z);
}

struct Outcome {
    std::vector<Vector> finalPositions;
    double simulatedSeconds = 0;
    double worstCushionOvershoot = 0; // metres a centre went beyond the line a ball touches a cushion at
    double worstOvershootBeforeResolution = 0;
    bool allFinite = true;
    bool allInsideCushionFaces = true;
    std::vector<double> cueBallNearest; // per ball number, metres (the shot record's)
};

// Plays one shot on a fresh rack, feeding the world the elapsed times that nextCall returns, and
// checks every ball after every call.
// On the potting table a ball in play may lie in a pocket's opening or fly over its drop, short of its
// back, but never leave the bed elsewhere.
template <typename NextCall> Outcome play(const Shot& shot, NextCall nextCall, bool potting = false) {
    RackedTable table;
    table.physics.setPottingMode(potting);
    Outcome outcome;
    CoutCapture quiet; // pocket reports and state lines
    table.physics.hitCueBall(-shot.direction, shot.power, shot.tip, shot.elevation);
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
            if (potting) {
                outcome.allInsideCushionFaces = outcome.allInsideCushionFaces &&
                                                (!ball->isInPlay() || onBedOrOverADrop(x, z));
                continue;
            }
            outcome.allInsideCushionFaces =
                outcome.allInsideCushionFaces && x < HALF_WIDTH && z < HALF_LENGTH;
            outcome.worstCushionOvershoot = std::max(outcome.worstCushionOvershoot, cushionOvershoot(p));
        }
    }
    outcome.simulatedSeconds = fedMicroSec * 1e-6;
    for (const auto& ball : table.balls)
        outcome.finalPositions.push_back(ball->getPosition());
    outcome.cueBallNearest = table.physics.getLastShot().cueBallNearest;
    return outcome;
}

template <typename NextCall>
Outcome playUntilRest(const Shot& shot, NextCall nextCall, bool potting = false) {
    Outcome outcome = play(shot, nextCall, potting);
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
    table.physics.hitCueBall(-shot.direction, shot.power, shot.tip);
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
        ContactResolver().resolveContacts(contacts, Physics::STEP_SECONDS);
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
// change where the balls end, on the designed table or the potting one.
TEST(ShotInvariantsTest, ShotEndsBitwiseTheSameWhateverTheFrameLengths) {
    for (const unsigned seed : {3u, 8u, 11u, 1003u, 1008u})
        for (const bool potting : {false, true}) {
            const Shot shot = seed < 1000 ? randomShot(seed) : randomSpinShot(seed - 1000);
            const Outcome reference = playUntilRest(
                shot, [] { return 500.0f; }, potting);
            EXPECT_TRUE(reference.allInsideCushionFaces) << seed;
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
                const Outcome sliced = playUntilRest(shot, slicing.next, potting);
                const int differing = countDiffering(sliced, reference);
                std::cout << (potting ? "potting table, " : "") << "seed " << seed << ", frames of "
                          << slicing.name << ": " << differing << " of 22 balls elsewhere, cue ball at "
                          << sliced.finalPositions[RackedTable::CUE_BALL] << '\n';
                EXPECT_EQ(differing, 0) << "seed " << seed << ", " << slicing.name;
            }
        }
}

// A ball left lying in a pocket before potting was switched on drops once the cue ball moves it, in
// the same step whatever the frame lengths: it once waited for the next call, and so dropped 0.234 s
// into the shot at 0.5 ms a call, 0.2505 s at 60 frames a second and 0.2645 s at 33 ms.
TEST(ShotInvariantsTest, ABallLyingInAPocketDropsInTheSameStepWhateverTheFrameLengths) {
    // In the corner of the practice table's unbroken cushions, beyond the potting table's fall line.
    const Vector corner(static_cast<real>(X_BOUND - 0.002), 0, static_cast<real>(Z_BOUND - 0.002));
    struct Drop {
        double time = -1; // s into the shot
        double duration = 0;
        Vector cueBallEnd;
    };
    const auto play = [&](real callMicroSec) {
        SimBall lying(corner, Vector(), 0);
        SimBall cue(corner + Vector(-0.2f, 0, -0.2f), Vector(), 21);
        Physics world(Physics::Reporting::SILENT);
        world.add(&lying);
        world.add(&cue);
        world.setCueBall(&cue);
        world.setPottingMode(true);
        world.hitCueBall(Vector(-1, 0, -1).unit(), 1.0f, Vector());
        for (int call = 0; call < 1000000 && !world.isAnimationFinished(); ++call)
            world.physicsUpdate(callMicroSec);
        Drop drop;
        for (const ShotEvent& event : world.getLastShot().events)
            if (event.kind == ShotEvent::Kind::POCKET && event.a == 0)
                drop.time = event.time;
        drop.duration = world.getLastShot().duration;
        drop.cueBallEnd = cue.getPosition();
        return drop;
    };
    const Drop reference = play(500);
    ASSERT_GT(reference.time, 0) << "the struck ball drops";
    for (const real call : {1000.0f, 7000.0f, 16667.0f, 33000.0f, 250000.0f}) {
        const Drop drop = play(call);
        std::cout << "calls of " << call << " us: the ball drops " << drop.time << " s into the shot, which lasts "
                  << drop.duration << " s\n";
        EXPECT_EQ(drop.time, reference.time) << call;
        EXPECT_EQ(drop.duration, reference.duration) << call;
        EXPECT_TRUE(bitwiseEqual(drop.cueBallEnd, reference.cueBallEnd)) << call;
    }
}

// Spin shots too: a sliding ball can speed up (a screw ball draws back from rest, a follow ball runs on
// after an impact), and the contact-free stretches must allow for it.
TEST(ShotInvariantsTest, WorldEndsEveryShotBitwiseWhereThePlainStepSequenceEnds) {
    for (unsigned seed = 1; seed <= 16; ++seed) {
        const Shot shot = seed <= 8 ? randomShot(seed) : randomSpinShot(seed);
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

namespace {
// The least distance from the cue ball (the last of balls) to each other ball in play so far, the
// square root taken for a new least only, as the shot record takes it.
void noteNearest(const std::vector<RigidBody*>& balls, std::vector<double>& nearest) {
    const RigidBody& cue = *balls.back();
    for (std::size_t i = 0; i + 1 < balls.size(); ++i) {
        if (!balls[i]->isInPlay() || !cue.isInPlay())
            continue;
        const Vector d = balls[i]->getPosition() - cue.getPosition();
        const double dx = d.getX();
        const double dz = d.getZ();
        const double squared = dx * dx + dz * dz;
        if (squared < nearest[i] * nearest[i])
            nearest[i] = std::sqrt(squared);
    }
}

// The snooker table's plain sequence: every ball's free motion (its flight while it falls over a
// pocket's drop), then every moving ball in play is followed over the drops (PocketDrop) and leaves
// play once in, then the neighbours and contacts of the balls left in play, in every step, until all
// rest. With a cue ball (the last of balls) its least distances to the others are noted from the
// strike on.
void playSnookerPlainly(const std::vector<RigidBody*>& balls, Outcome& outcome, bool withCueBall) {
    ContactGenerator generator;
    generator.setPocketedCushions(true);
    std::vector<double> nearest(balls.size(), std::numeric_limits<double>::infinity());
    if (withCueBall)
        noteNearest(balls, nearest);
    auto anyAwake = [&] { return std::any_of(balls.begin(), balls.end(), [](RigidBody* b) { return b->isAwake(); }); };
    PocketDrop drop;
    for (std::size_t i = 0; i < balls.size(); ++i)
        drop.add();
    for (long step = 1; anyAwake() && outcome.simulatedSeconds < LONGEST_SHOT_SECONDS; ++step) {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (!balls[i]->isAwake())
                continue;
            if (drop.isFalling(i))
                PocketDrop::fly(*balls[i], Physics::STEP_SECONDS);
            else
                BallMotion::advance(*balls[i], Physics::STEP_SECONDS);
        }
        std::vector<RigidBody*> inPlay;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            RigidBody* const ball = balls[i];
            if (!ball->isInPlay())
                continue;
            const Vector p = ball->getPosition();
            int pocket = -1;
            const bool in = ball->isAwake() ? drop.follow(i, *ball, step, pocket) == PocketDrop::State::IN
                                            : PocketGeometry::table().isBeyondFall(p.getX(), p.getZ());
            if (in)
                ball->leavePlay();
            else
                inPlay.push_back(ball);
        }
        if (withCueBall)
            noteNearest(balls, nearest);
        for (RigidBody* body : inPlay)
            body->findNeighbors(inPlay);
        std::vector<Contact> contacts = generator.generateContacts(inPlay);
        ContactResolver().resolveContacts(contacts, Physics::STEP_SECONDS);
        outcome.simulatedSeconds += Physics::STEP_MICROSECONDS * 1e-6;
    }
    for (RigidBody* ball : balls)
        outcome.finalPositions.push_back(ball->getPosition());
    if (withCueBall)
        outcome.cueBallNearest = nearest;
}

Outcome playSnookerStepByStep(const Shot& shot) {
    RackedTable table;
    table.physics.setPottingMode(true);
    CoutCapture quiet; // pocket reports
    table.physics.hitCueBall(-shot.direction, shot.power, shot.tip, shot.elevation);
    std::vector<RigidBody*> balls;
    for (const auto& ball : table.balls)
        balls.push_back(ball.get());
    Outcome outcome;
    playSnookerPlainly(balls, outcome, true);
    return outcome;
}

// The same shot struck with the cue raised up to 40 degrees.
Shot randomRaisedSpinShot(unsigned seed) {
    Shot shot = randomSpinShot(seed);
    std::mt19937 random(seed + 2000);
    shot.elevation = static_cast<real>(std::uniform_real_distribution<double>(0, 40)(random));
    return shot;
}
} // namespace

namespace {
// What the step-by-step measurement of a run of shots found.
struct StepFigures {
    long steps = 0;
    double worstTravelRatio = 0; // a ball's move in one step over the most the step allows
    double worstEnergyRatio = 0; // the table's kinetic energy after a step over before it
    double worstOvershoot = 0;   // metres a centre ended beyond a cushion face (0 when none did)
    int offTheBed = 0;           // steps that left a ball in play off the potting table's bed
    int offTheCloth = 0;         // steps that left a ball above or below the cloth, or moving up or down
    double closestAtRest = 1;    // metres: the nearest two centres at the end of any shot
    double longestShot = 0;      // simulated seconds from the strike to rest
    int unfinishedShots = 0;
};

const double REST_WITHIN_SECONDS = 200;
const double ENERGY_ROUNDING = 1e-4;
const double TRAVEL_ALLOWANCE = 0.002; // metres, on top of three times the fastest roll

// The table as one step leaves it; kept in two buffers that the steps take turns to fill, since a
// measured shot runs to some twenty thousand steps.
struct Snapshot {
    double x[RackedTable::BALLS];
    double z[RackedTable::BALLS];
    bool inPlay[RackedTable::BALLS];
    bool onTheCloth = true; // every centre at the height of the ball plane, not moving up or down
    // Twice the kinetic energy per unit mass, J/kg, summed over the table: v^2 and, on the snooker
    // table, (2/5) R^2 w^2 for the turning.
    double energy = 0;
    double fastest = 0;       // m/s
    bool potting = false;     // the cushions stop at the pockets' jaws
};

void take(const RackedTable& table, Snapshot& s) {
    double fastestSquared = 0;
    s.energy = 0;
    s.onTheCloth = true;
    for (int i = 0; i < RackedTable::BALLS; ++i) {
        const SimBall& ball = *table.balls[i];
        s.onTheCloth = s.onTheCloth && ball.at().getY() == 0 && ball.moving().getY() == 0;
        s.x[i] = ball.at().getX();
        s.z[i] = ball.at().getZ();
        s.inPlay[i] = ball.isInPlay();
        const double squared = ball.moving().squareMagnitude();
        s.energy += squared + 0.4 * BALLRADIUS * BALLRADIUS * ball.getAngularVelocity().squareMagnitude();
        fastestSquared = std::max(fastestSquared, squared);
    }
    s.fastest = std::sqrt(fastestSquared);
    s.potting = table.physics.isPottingMode();
}

// The most a ball may move in one step: its own roll at the fastest speed on the table, and the
// half-corrections of two awake balls closing at up to twice that speed.
double mostTravelInAStep(double fastest) {
    return 3 * fastest * Physics::STEP_SECONDS * 1.05 + TRAVEL_ALLOWANCE;
}

double closestPair(const Snapshot& s) {
    double closest = 1;
    for (int i = 0; i < RackedTable::BALLS; ++i)
        for (int j = i + 1; j < RackedTable::BALLS; ++j)
            if (s.inPlay[i] && s.inPlay[j])
                closest = std::min(closest, std::hypot(s.x[i] - s.x[j], s.z[i] - s.z[j]));
    return closest;
}

void compare(const Snapshot& before, const Snapshot& after, StepFigures& figures) {
    const double allowed = mostTravelInAStep(before.fastest);
    double farthestSquared = 0;
    double overshoot = figures.worstOvershoot;
    for (int i = 0; i < RackedTable::BALLS; ++i) {
        const double dx = after.x[i] - before.x[i];
        const double dz = after.z[i] - before.z[i];
        farthestSquared = std::max(farthestSquared, dx * dx + dz * dz);
        // On the potting table a ball in play may lie in a pocket's opening, beyond the cushion
        // lines, or fly over its drop, but never leave the bed elsewhere; a potted ball stays where
        // it dropped.
        if (after.potting) {
            figures.offTheBed += after.inPlay[i] && !onBedOrOverADrop(after.x[i], after.z[i]) ? 1 : 0;
            continue;
        }
        overshoot =
            std::max({overshoot, std::fabs(after.x[i]) - HALF_WIDTH, std::fabs(after.z[i]) - HALF_LENGTH});
    }
    figures.worstOvershoot = overshoot;
    figures.offTheCloth += after.onTheCloth ? 0 : 1;
    figures.worstTravelRatio = std::max(figures.worstTravelRatio, std::sqrt(farthestSquared) / allowed);
    if (before.energy > 0)
        figures.worstEnergyRatio = std::max(figures.worstEnergyRatio, after.energy / before.energy);
}

// A place in the D clear of every ball in play, for a cue ball that went in.
Vector clearPlaceInTheD(const RackedTable& table) {
    for (double x = -DRADIUS + BALLRADIUS; x < DRADIUS; x += 2 * BALLRADIUS) {
        const Vector place(static_cast<real>(x), 0, static_cast<real>(BAULK - DRADIUS / 2));
        const bool clear = std::none_of(table.balls.begin(), table.balls.end(), [&](const auto& ball) {
            return ball->isInPlay() && (ball->getPosition() - place).magnitude() < 2.5 * BALLRADIUS;
        });
        if (clear)
            return place;
    }
    return Vector(0, 0, static_cast<real>(-TABLELENGTH / 2 + 0.1));
}

// Strikes the cue ball from wherever it lies and steps the world one fixed step per call until every
// ball rests, comparing the table before and after each step.
void playMeasured(RackedTable& table, const Shot& shot, StepFigures& figures) {
    SimBall& cueBall = *table.balls[RackedTable::CUE_BALL];
    if (!cueBall.isInPlay())
        table.physics.returnToPlay(&cueBall, clearPlaceInTheD(table));
    table.physics.hitCueBall(-shot.direction, shot.power, shot.tip, shot.elevation);
    Snapshot buffers[2];
    int before = 0;
    take(table, buffers[before]);
    double seconds = 0;
    while (!table.physics.isAnimationFinished() && seconds < REST_WITHIN_SECONDS) {
        table.physics.physicsUpdate(Physics::STEP_MICROSECONDS);
        seconds += Physics::STEP_SECONDS;
        ++figures.steps;
        take(table, buffers[1 - before]);
        compare(buffers[before], buffers[1 - before], figures);
        before = 1 - before;
    }
    figures.unfinishedShots += table.physics.isAnimationFinished() ? 0 : 1;
    figures.longestShot = std::max(figures.longestShot, seconds);
    figures.closestAtRest = std::min(figures.closestAtRest, closestPair(buffers[before]));
}

void expectTrustworthy(const StepFigures& figures, const std::string& what) {
    std::cout << what << ": " << figures.steps << " steps, worst travel ratio " << figures.worstTravelRatio
              << ", worst energy ratio " << figures.worstEnergyRatio << ", closest centres at rest "
              << figures.closestAtRest << " m, longest shot " << figures.longestShot << " s\n";
    EXPECT_LE(figures.worstTravelRatio, 1.0) << what;
    EXPECT_LE(figures.worstEnergyRatio, 1 + ENERGY_ROUNDING) << what;
    EXPECT_LE(figures.worstOvershoot, 0.0) << what;
    EXPECT_EQ(figures.offTheBed, 0) << what;
    EXPECT_EQ(figures.offTheCloth, 0) << what << ": no ball jumps";
    EXPECT_GE(figures.closestAtRest, 2 * BALLRADIUS - 0.001) << what;
    EXPECT_EQ(figures.unfinishedShots, 0) << what;
}
} // namespace

// The sanitizer build looks for memory faults, which a sample of the seeded play finds as well as
// the whole of it, at twenty times the cost of a step: it plays every SANITIZED_SAMPLE-th shot of
// the tables below. The release build plays them all.
#ifdef BRELLIX_SANITIZED_BUILD
const int SANITIZED_SAMPLE = 25;
#else
const int SANITIZED_SAMPLE = 1;
#endif

// On the snooker table balls leave impacts sliding, chase one another after a follow-through and
// creep to an exact stop beside the pack: the contact-free stretches bound each pair by the speeds it
// can reach, or, for two balls drawing apart, by how soon friction could turn them back, and skip the
// neighbour lists in steps without contacts; the cue ball's least distances are measured only where
// they can fall. None of it may change where a ball ends or what the shot record holds.
TEST(ShotInvariantsTest, SnookerTableEndsEveryShotBitwiseWhereThePlainStepSequenceEnds) {
    for (unsigned seed = 1; seed <= 16; seed += SANITIZED_SAMPLE == 1 ? 1 : 5) {
        const Shot shot = seed <= 4 ? randomShot(seed) : seed <= 8 ? randomSpinShot(seed) : randomRaisedSpinShot(seed);
        const Outcome plain = playSnookerStepByStep(shot);
        const Outcome world = playUntilRest(shot, [] { return 250000.0f; }, true);
        const int differing = countDiffering(world, plain);
        std::cout << "seed " << seed << ": plain sequence rests after " << plain.simulatedSeconds
                  << " s, " << differing << " of 22 balls elsewhere\n";
        EXPECT_EQ(differing, 0) << seed;
        // The cue ball's least distances, which the miss rule reads, measured every step.
        for (std::size_t i = 0; i + 1 < plain.cueBallNearest.size(); ++i)
            EXPECT_EQ(world.cueBallNearest[i], plain.cueBallNearest[i]) << seed << " ball " << i;
    }
}

// A near miss: the cue ball runs past a ball without touching it, so its least distance to it falls
// step by step in stretches without contacts, where only the balls that can come nearer are measured.
TEST(ShotInvariantsTest, SnookerTableNearMissLeastDistanceIsThePlainSequences) {
    for (const real speed : {1.0f, 3.0f})
        for (const real passing : {0.06f, 0.15f, 0.4f}) {
            // The ball beside the line and the cue ball struck up the table, in a world of their own.
            auto strike = [&](SimBall& object, SimBall& cue, Physics& world) {
                object = SimBall(Vector(passing, 0, 0), Vector(), 0);
                cue = SimBall(Vector(0, 0, -1.2f), Vector(), 1);
                world.setPottingMode(true);
                world.add(&object);
                world.add(&cue);
                world.setCueBall(&cue);
                world.hitCueBall(Vector(0, 0, -1), speed, Vector());
            };
            SimBall object{Vector()}, cue{Vector()};
            Physics world(Physics::Reporting::SILENT);
            strike(object, cue, world);
            for (int call = 0; call < 1000 && !world.isAnimationFinished(); ++call)
                world.physicsUpdate(250000);
            const std::vector<double> nearest = world.getLastShot().cueBallNearest;
            Physics striker(Physics::Reporting::SILENT);
            strike(object, cue, striker);
            Outcome plain;
            playSnookerPlainly({&object, &cue}, plain, true);
            std::cout << "at " << speed << " m/s past a ball " << passing << " m off its line: nearest "
                      << plain.cueBallNearest[0] << " m\n";
            ASSERT_FALSE(nearest.empty());
            EXPECT_EQ(nearest[0], plain.cueBallNearest[0]) << speed << ", " << passing;
        }
}

// Two balls drawing apart may still meet again: here the one behind lies a hair from one rolling
// slowly away, its heavy topspin not yet turned into speed; friction drives it after the other, which
// it reaches within a few hundredths of a second, inside any stretch that ignored the friction.
TEST(ShotInvariantsTest, SnookerTableBallThatFrictionTurnsBackMeetsTheOtherAsInThePlainSequence) {
    struct Chase {
        real awaySpeed; // m/s, the ball ahead, rolling
        real topspin;   // rad/s, the ball behind, at rest
        real gap;       // metres between the two
    };
    for (const Chase& chase : {Chase{0.05f, 40, 1e-5f}, Chase{0.1f, 60, 1e-4f}, Chase{0.03f, 25, 2e-6f}}) {
        auto place = [&](SimBall& behind, SimBall& ahead) {
            behind = SimBall(Vector(0, 0, -0.5f), Vector(), 0);
            behind.setAwake(true);
            behind.setAngularVelocity(Vector(chase.topspin, 0, 0));
            ahead = SimBall(Vector(0, 0, static_cast<real>(-0.5 + 2 * BALLRADIUS) + chase.gap),
                            Vector(0, 0, chase.awaySpeed), 1);
        };
        SimBall behind{Vector()}, ahead{Vector()};
        place(behind, ahead);
        Physics world(Physics::Reporting::SILENT);
        world.setPottingMode(true);
        world.add(&behind);
        world.add(&ahead);
        for (int call = 0; call < 1000 && !world.isAnimationFinished(); ++call)
            world.physicsUpdate(250000);
        const std::vector<Vector> worldEnds{behind.getPosition(), ahead.getPosition()};
        const bool met = std::any_of(world.getLastShot().events.begin(), world.getLastShot().events.end(),
                                     [](const ShotEvent& e) { return e.kind == ShotEvent::Kind::BALL; });
        place(behind, ahead);
        Outcome plain;
        playSnookerPlainly({&behind, &ahead}, plain, false);
        std::cout << "topspin " << chase.topspin << " rad/s behind a ball rolling away at " << chase.awaySpeed
                  << " m/s: " << (met ? "meets it" : "never meets it") << ", ends "
                  << worldEnds[0].getZ() << " and " << worldEnds[1].getZ() << " m up the table\n";
        EXPECT_TRUE(met) << chase.topspin;
        EXPECT_TRUE(bitwiseEqual(worldEnds[0], plain.finalPositions[0])) << chase.topspin;
        EXPECT_TRUE(bitwiseEqual(worldEnds[1], plain.finalPositions[1])) << chase.topspin;
    }
}

Vector heading(double radians) {
    return Vector(static_cast<real>(std::sin(radians)), 0, static_cast<real>(std::cos(radians)));
}

// Games of consecutive random shots, each played from where the last one left the balls, measured
// step by step: no ball moves farther than the step allows, no step raises the table's energy, no
// centre leaves the playing area, no two balls rest inside each other, and every shot comes to rest.
TEST(ShotInvariantsTest, SeededGamesOfConsecutiveShotsKeepThePhysicsRulesEveryStep) {
    const unsigned GAMES = 30;
    const int SHOTS_PER_GAME = std::max(10 / SANITIZED_SAMPLE, 3);
    StepFigures figures;
    for (unsigned seed = 1; seed <= GAMES; seed += SANITIZED_SAMPLE == 1 ? 1 : GAMES) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> angle(-M_PI, M_PI);
        std::uniform_real_distribution<double> power(1, Physics::MAX_POWER);
        RackedTable table;
        CoutCapture quiet; // pocket reports and state lines
        for (int shot = 0; shot < SHOTS_PER_GAME; ++shot) {
            const Vector direction = heading(angle(random));
            playMeasured(table, {direction, static_cast<real>(power(random)), Vector(), 0}, figures);
        }
    }
    expectTrustworthy(figures, "consecutive shots");
}

// The same games on the potting table, the snooker table whose balls carry their whole spin, every
// other shot struck off centre with the cue raised: the cushions stop at the pockets' jaws and potted
// balls leave play, the cue ball put back in the D when it goes in. Every step keeps the same rules
// (the energy counts the balls' turning too), and no ball in play leaves the bed.
TEST(ShotInvariantsTest, SeededGamesOnThePottingTableKeepThePhysicsRulesEveryStep) {
    const unsigned GAMES = 30;
    // The sanitizers play one game, long enough to pot a ball.
    const int SHOTS_PER_GAME = std::max(10 / SANITIZED_SAMPLE, 6);
    StepFigures figures;
    int potted = 0;
    for (unsigned seed = 1; seed <= GAMES; seed += SANITIZED_SAMPLE == 1 ? 1 : GAMES) {
        std::mt19937 random(seed + 1000);
        std::uniform_real_distribution<double> angle(-M_PI, M_PI);
        std::uniform_real_distribution<double> power(1, Physics::MAX_POWER);
        std::uniform_real_distribution<double> offset(-0.5, 0.5);
        std::uniform_real_distribution<double> raised(0, 40);
        RackedTable table;
        table.physics.setPottingMode(true);
        CoutCapture quiet;
        for (int shot = 0; shot < SHOTS_PER_GAME; ++shot) {
            const Vector direction = heading(angle(random));
            const real speed = static_cast<real>(power(random));
            // Every other shot struck anywhere the tip reaches, with the cue raised up to 40 degrees.
            const Vector tip = shot % 2 == 0 ? Vector() : Vector(static_cast<real>(offset(random)),
                                                                  static_cast<real>(offset(random)), 0);
            const real elevation = shot % 2 == 0 ? 0 : static_cast<real>(raised(random));
            playMeasured(table, {direction, speed, Spin::withinReach(tip), elevation}, figures);
            potted += static_cast<int>(table.physics.getLastShot().potted.size());
        }
    }
    std::cout << potted << " balls potted\n";
    expectTrustworthy(figures, "potting table");
    EXPECT_GT(potted, 0);
}

// First shots from the rack all round the compass, every 5 degrees from straight up the table, at
// the powers given, struck with the tips given in turn, measured step by step.
void sweepFirstShots(bool potting, const std::vector<real>& powers, const std::vector<Vector>& tips,
                     const std::string& what) {
    const int HEADINGS = 72;
    StepFigures figures;
    int shot = 0;
    for (int h = 0; h < HEADINGS; ++h)
        for (const real power : powers) {
            if (shot++ % SANITIZED_SAMPLE != 0)
                continue;
            RackedTable table;
            table.physics.setPottingMode(potting);
            CoutCapture quiet;
            const Vector& tip = tips[static_cast<std::size_t>(shot) % tips.size()];
            playMeasured(table, {heading(h * 2 * M_PI / HEADINGS), power, tip, 0}, figures);
        }
    expectTrustworthy(figures, what);
}

// Among the powers that of seven presses of '>' (1.1^7 m/s), with which a first shot at 35 degrees
// once left two reds resting inside each other.
TEST(ShotInvariantsTest, FirstShotsAllRoundAtEveryPowerKeepThePhysicsRulesEveryStep) {
    sweepFirstShots(false, {1.5f, static_cast<real>(std::pow(1.1, 7)), 4, 8, Physics::MAX_POWER}, {Vector()},
                    "first shots");
}

// The same break sweep on the snooker table, with screw, follow and side in turn.
TEST(ShotInvariantsTest, FirstShotsAllRoundOnTheSnookerTableKeepThePhysicsRulesEveryStep) {
    sweepFirstShots(true, {1.5f, 4, 8, Physics::MAX_POWER},
                    {Vector(), Vector(0, -0.5f, 0), Vector(0, 0.4f, 0), Vector(0.3f, -0.3f, 0)},
                    "first shots on the snooker table");
}

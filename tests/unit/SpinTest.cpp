#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Physics/Spin.h"
#include "PhysicsTestBodies.h"
#include "support/CoutCapture.h"

namespace {
const double R = BALLRADIUS;
const double SLIDING = Spin::SLIDING_DECELERATION; // m/s^2
const double SLIPPING = Spin::SLIP_DECELERATION;   // m/s^2
const double ROLLING = 0.1;                        // the rolling resistance, m/s^2
const double SLEEP_SQUARED_SPEED = 0.001;          // m^2/s^2
const double STEP = Physics::STEP_SECONDS;

// A world holding the given balls, the first of them the cue ball.
struct SpinTable {
    explicit SpinTable(const std::vector<Vector>& places) {
        for (const Vector& at : places) {
            balls.push_back(std::make_unique<SimBall>(at, Vector(), static_cast<int>(balls.size())));
            physics.add(balls.back().get());
        }
        physics.setCueBall(balls.front().get());
    }
    SimBall& cue() { return *balls.front(); }
    void strike(const Vector& direction, real speed, const Vector& tip) {
        physics.hitCueBall(-direction, speed, tip);
    }

    Physics physics{Physics::Reporting::SILENT};
    std::vector<std::unique_ptr<SimBall>> balls;
};

// The kinetic energy of a ball per unit mass, its turning included, J/kg: a ball turns at the roll
// its velocity gives it less what its slip takes away, (v - u) / R about the horizontal, and at its
// side about the vertical, with a moment of inertia of 2/5 m R^2.
double energyWithSpin(const RigidBody& ball) {
    const Vector v = ball.getVelocity();
    const Spin& spin = ball.getSpin();
    const Vector turning = v - spin.slip;
    return 0.5 * v.squareMagnitude() + 0.2 * turning.squareMagnitude() + 0.2 * R * R * spin.side * spin.side;
}
} // namespace

// A lone cue ball struck at every pair of speed and tip height, stepped on its own: it slides until
// 2 |u| / (7 mu g), and then rolls at its strike speed changed by 2/7 of the slip the tip gave it,
// u = -(5/2) v h.
TEST(SpinTest, StrikesSlideForTwoSeventhsOfTheirSlipAndRollAtTheTwoSeventhsSpeed) {
    for (const real speed : {0.5f, 1.0f, 2.0f, 4.0f, 8.0f})
        for (const real height : {-0.5f, -0.3f, -0.1f, 0.1f, 0.3f, 0.5f}) {
            SpinTable table({Vector()});
            table.strike(Vector(0, 0, 1), speed, Vector(0, height, 0));
            const double slip = 2.5 * std::fabs(height) * speed;
            const double slideEnds = 2 * slip / (7 * Spin::SLIDING_FRICTION * Spin::GRAVITY);
            const double rollingSpeed = speed * (1 + 5.0 * height / 7);
            int steps = 0;
            while (table.cue().getSpin().sliding() && steps < 100000) {
                table.cue().integrate(Physics::STEP_SECONDS);
                ++steps;
            }
            const Vector rolling = table.cue().getVelocity();
            std::cout << speed << " m/s, tip " << height << ": slides " << steps * STEP << " s (closed form "
                      << slideEnds << "), rolls at " << rolling << " (closed form " << rollingSpeed << ")\n";
            EXPECT_NEAR(steps * STEP, slideEnds, STEP) << speed << " " << height;
            // Each step rounds the speed once, to within a float's epsilon of it.
            const double rounding = steps * std::numeric_limits<float>::epsilon() * rollingSpeed;
            EXPECT_NEAR(rolling.getZ(), rollingSpeed, rounding) << speed << " " << height;
            EXPECT_EQ(rolling.getX(), 0.0f);
        }
}

// Side turns into nothing on the cloth: the ball runs exactly where it runs without it, while the
// side spins down at the spinning friction's constant rate and never turns round.
TEST(SpinTest, SideSpinsDownAtTheSpinningFrictionRateAndLeavesTheRollAlone) {
    SpinTable plain({Vector()});
    SpinTable withSide({Vector()});
    plain.strike(Vector(0.6f, 0, 0.8f), 1.2f, Vector());
    withSide.strike(Vector(0.6f, 0, 0.8f), 1.2f, Vector(-0.5f, 0, 0));
    const double sideAtStrike = withSide.cue().getSpin().side;
    EXPECT_NEAR(sideAtStrike, -2.5 * 1.2 * 0.5 / R, 1e-3);
    for (int step = 1; step <= 40000 && plain.cue().isAwake(); ++step) {
        plain.cue().integrate(Physics::STEP_SECONDS);
        withSide.cue().integrate(Physics::STEP_SECONDS);
        ASSERT_EQ(withSide.cue().getPosition().getX(), plain.cue().getPosition().getX()) << step;
        ASSERT_EQ(withSide.cue().getPosition().getZ(), plain.cue().getPosition().getZ()) << step;
        const double expected = std::min(0.0, sideAtStrike + Spin::SIDE_DECELERATION * step * STEP);
        ASSERT_NEAR(withSide.cue().getSpin().side, expected, 1e-3 + 1e-5 * step) << step;
    }
    EXPECT_FALSE(withSide.cue().isAwake());
    EXPECT_FALSE(withSide.cue().hasSpin());
}

TEST(SpinTest, TipIsKeptWithinHalfARadiusAndTheCentreGivesNoSpin) {
    struct Case {
        Vector tip;
        Vector kept;
    };
    const Case cases[] = {{Vector(0.3f, -0.4f, 0), Vector(0.3f, -0.4f, 0)},
                          {Vector(0, 0.9f, 0), Vector(0, 0.5f, 0)},
                          {Vector(-3, 4, 0), Vector(-0.3f, 0.4f, 0)},
                          {Vector(NAN, 0.1f, 0), Vector()}};
    for (const Case& c : cases)
        expectVectorNear(Spin::withinReach(c.tip), c.kept, 1e-6f);
    EXPECT_FALSE(Spin::fromCueTip(Vector(0, 0, 3), Vector()).any());
}

namespace {
// The cue ball's speed and slip along the line of a straight shot, m/s.
struct LineMotion {
    double speed;
    double slip;
};

// Where a ball struck at `start` has got to after travelling `distance` metres straight ahead:
// sliding at SLIDING against the slip until the slip is gone, then rolling.
LineMotion afterTravelling(const LineMotion& start, double distance) {
    const double sense = start.slip > 0 ? 1 : (start.slip < 0 ? -1 : 0);
    const double slideTime = std::fabs(start.slip) / SLIPPING;
    const double slideDistance = start.speed * slideTime - 0.5 * sense * SLIDING * slideTime * slideTime;
    if (distance <= slideDistance) {
        const double root = std::sqrt(start.speed * start.speed - 2 * sense * SLIDING * distance);
        const double t = (start.speed - root) / (sense * SLIDING);
        return {start.speed - sense * SLIDING * t, start.slip - sense * SLIPPING * t};
    }
    const double rollingSpeed = start.speed - sense * SLIDING * slideTime;
    return {std::sqrt(rollingSpeed * rollingSpeed - 2 * ROLLING * (distance - slideDistance)), 0};
}

// How far a ball at rest with the given slip goes on its own, signed along the line: the slip sets
// it sliding against itself and leaves it rolling at 2/7 of it, until it is slow enough to stop.
double runFromRest(double slip) {
    const double slideTime = std::fabs(slip) / SLIPPING;
    const double rollingSpeed = 2.0 / 7.0 * std::fabs(slip);
    const double rolled = std::max(0.0, (rollingSpeed * rollingSpeed - SLEEP_SQUARED_SPEED) / (2 * ROLLING));
    return -(slip > 0 ? 1 : -1) * (0.5 * SLIDING * slideTime * slideTime + rolled) * (slip != 0 ? 1 : 0);
}
} // namespace

// A cue ball sent straight at a red: the impact takes its whole speed and leaves its slip. Back spin
// still slipping forwards draws it back (screw), top spin runs it on (follow), none stops it (stun):
// by the distances the closed form of sliding and rolling gives.
TEST(SpinTest, ScrewComesBackStunStopsAndFollowRunsOnByTheClosedFormDistances) {
    const real speed = 1.0f;
    for (const real height : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f})
        for (const double gap : {0.02, 0.06, 0.1, 0.3}) {
            SpinTable table({Vector(), Vector(0, 0, static_cast<real>(2 * R + gap))});
            SimBall& red = *table.balls[1];
            table.strike(Vector(0, 0, 1), speed, Vector(0, height, 0));
            int steps = 0;
            while (!table.physics.isAnimationFinished() && steps < 200000) {
                table.physics.physicsUpdate(Physics::STEP_MICROSECONDS);
                ++steps;
                if (red.isAwake())
                    red.leavePlay(); // on its way up the table, out of the cue ball's way
            }
            const LineMotion arrival = afterTravelling({speed, -2.5 * height * speed}, gap);
            const double expected = gap + runFromRest(arrival.slip);
            const double end = table.cue().getPosition().getZ();
            std::cout << "tip " << height << ", gap " << gap << " m: arrives at " << arrival.speed
                      << " m/s slipping " << arrival.slip << " m/s, ends " << end - gap
                      << " m from the contact (closed form " << expected - gap << ")\n";
            // The impact comes in the step the balls overlap, up to a step late, when the slip has
            // changed by up to SLIPPING * STEP; a run on or back changes by no more than 4 mm for it.
            EXPECT_NEAR(end, expected, 0.005) << height << " " << gap;
            EXPECT_EQ(table.cue().getPosition().getX(), 0.0f);
            const double travel = expected - gap;
            if (travel < -0.02) {
                EXPECT_LT(end, gap - 0.01) << "screw comes back";
            } else if (travel > 0.02) {
                EXPECT_GT(end, gap + 0.01) << "follow runs on";
            } else if (arrival.slip == 0) {
                EXPECT_NEAR(end, gap, 0.001) << "stun stops";
            }
        }
}

namespace {
struct CushionShot {
    std::vector<Vector> path;   // the cue ball's centre after every step
    Vector offFirstCushion;     // its velocity after it first left the top cushion
    double worstEnergyRise = 0; // the largest rise of its energy in one step, relative
};

// The cue ball from the far side of the table towards the top cushion, `degrees` off straight up the
// table towards +x, with side; played to rest, every step's place kept.
CushionShot playIntoTopCushion(double degrees, real side) {
    const double radians = degrees * PI / 180;
    SpinTable table({Vector(degrees > 0 ? -0.6f : 0.6f, 0, 1.4f)});
    const Vector direction(static_cast<real>(std::sin(radians)), 0, static_cast<real>(std::cos(radians)));
    table.strike(direction, 1.5f, Vector(side, 0, 0));
    CushionShot shot;
    bool leftTheCushion = false;
    for (int steps = 0; !table.physics.isAnimationFinished() && steps < 400000; ++steps) {
        const double before = energyWithSpin(table.cue());
        table.physics.physicsUpdate(Physics::STEP_MICROSECONDS);
        const double after = energyWithSpin(table.cue());
        shot.worstEnergyRise = std::max(shot.worstEnergyRise, (after - before) / before);
        shot.path.push_back(table.cue().getPosition());
        if (!leftTheCushion && table.cue().getVelocity().getZ() < 0) {
            leftTheCushion = true;
            shot.offFirstCushion = table.cue().getVelocity();
        }
    }
    return shot;
}

// The angle off the cushion, from its normal, positive towards the side the ball ran along it.
double reboundDegrees(const Vector& velocity, double approachDegrees) {
    const double along = approachDegrees > 0 ? velocity.getX() : -velocity.getX();
    return std::atan2(along, -velocity.getZ()) * 180 / PI;
}
} // namespace

// Running side (the tip on the side the ball runs along the cushion: for a ball going up the table
// towards +x, the left seen from behind) makes it come off wider; check side narrower. The same shot
// mirrored across the table with the mirrored side takes the mirrored path, and no step raises the
// ball's energy, its spin's included.
TEST(SpinTest, RunningSideWidensTheAngleOffACushionCheckSideNarrowsItAndMirrorsMirror) {
    for (const double degrees : {10.0, 25.0, 40.0, 55.0, 70.0}) {
        const CushionShot plain = playIntoTopCushion(degrees, 0);
        const double plainAngle = reboundDegrees(plain.offFirstCushion, degrees);
        for (const real side : {0.25f, 0.5f}) {
            const CushionShot running = playIntoTopCushion(degrees, -side);
            const CushionShot check = playIntoTopCushion(degrees, side);
            const double runningAngle = reboundDegrees(running.offFirstCushion, degrees);
            const double checkAngle = reboundDegrees(check.offFirstCushion, degrees);
            std::cout << degrees << " degrees in, side " << side << ": off at " << runningAngle
                      << " with running side, " << plainAngle << " without, " << checkAngle
                      << " with check side; worst energy rise " << running.worstEnergyRise << ", "
                      << check.worstEnergyRise << '\n';
            EXPECT_GT(runningAngle, plainAngle + 1) << degrees << " " << side;
            EXPECT_LT(checkAngle, plainAngle - 1) << degrees << " " << side;
            EXPECT_LE(running.worstEnergyRise, 1e-6) << degrees << " " << side;
            EXPECT_LE(check.worstEnergyRise, 1e-6) << degrees << " " << side;

            const CushionShot mirrored = playIntoTopCushion(-degrees, side);
            ASSERT_EQ(mirrored.path.size(), running.path.size()) << degrees << " " << side;
            for (std::size_t i = 0; i < running.path.size(); ++i) {
                ASSERT_EQ(mirrored.path[i].getX(), -running.path[i].getX()) << degrees << " step " << i;
                ASSERT_EQ(mirrored.path[i].getZ(), running.path[i].getZ()) << degrees << " step " << i;
            }
        }
    }
}

// A screw ball that has just stopped dead against a red draws back from rest towards a ball behind
// it: at rest it could not reach anything, but its slip speeds it up, and the world must still see
// the contact in the step it comes, not run it into the ball behind.
TEST(SpinTest, BallDrawingBackFromRestMeetsTheBallBehindItInTime) {
    for (const double gap : {0.005, 0.03, 0.1, 0.3}) {
        SpinTable table({Vector(), Vector(0, 0, static_cast<real>(-2 * R - gap))});
        SimBall& cue = table.cue();
        cue.setAwake(true);
        cue.setSpin(Spin(Vector(0, 0, 3), 0));
        double closest = 1;
        for (int steps = 0; !table.physics.isAnimationFinished() && steps < 100000; ++steps) {
            table.physics.physicsUpdate(Physics::STEP_MICROSECONDS);
            closest = std::min(closest, static_cast<double>(
                                            (cue.getPosition() - table.balls[1]->getPosition()).magnitude()));
        }
        std::cout << "gap " << gap << " m: centres at least " << closest << " m apart\n";
        EXPECT_TRUE(table.balls[1]->isAwake() || table.balls[1]->getPosition().getZ() < -2 * R - gap);
        // Within a step's travel at the speed it reached (under 1.2 m/s).
        EXPECT_GT(closest, 2 * R - 1.2 * STEP) << gap;
    }
}

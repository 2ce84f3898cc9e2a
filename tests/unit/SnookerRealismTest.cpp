#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iostream>
#include <memory>
#include <vector>

#include "Physics/BallImpact.h"
#include "Physics/BallMotion.h"
#include "Physics/CueStrike.h"
#include "Physics/Spin.h"
#include "PhysicsTestBodies.h"

// The snooker table against the standard model of a sliding and rolling ball, one phenomenon a
// test, each row of a table of cases against the figure the standard results give (Alciatore's
// technical proofs, Dr Dave's 30-degree rule, Mathavan 2010), with its tolerance stated. The
// shots are played as brellix-sim plays them, in a silent world in potting mode stepped in the
// game's fixed steps; each test prints its rows.
namespace {
const double R = BALLRADIUS;
const double G = Spin::GRAVITY;
const double MU_SLIDING = Spin::SLIDING_FRICTION;
const double DEG = 180 / PI;
const double E = BallImpact::RESTITUTION;

// A silent world in potting mode with the balls given, the first of them the cue ball, in the
// middle of the table.
struct SnookerTable {
    explicit SnookerTable(const std::vector<Vector>& places) {
        for (const Vector& at : places) {
            balls.push_back(std::make_unique<SimBall>(at, Vector(), static_cast<int>(balls.size())));
            physics.add(balls.back().get());
        }
        physics.setCueBall(balls.front().get());
        physics.setPottingMode(true);
    }
    SimBall& ball(std::size_t i) { return *balls[i]; }
    void strike(const Vector& direction, real speed, const Vector& tip, real elevation = 0) {
        physics.hitCueBall(-direction, speed, tip, elevation);
    }
    void step() { physics.physicsUpdate(static_cast<real>(Physics::STEP_MICROSECONDS)); }
    bool moving() { return !physics.isAnimationFinished(); }
    // Steps until the cue ball's first impact with another ball has been resolved; false if none.
    bool untilFirstImpact() {
        for (int i = 0; i < 400000 && moving(); ++i) {
            step();
            for (const ShotEvent& event : physics.getLastShot().events)
                if (event.kind == ShotEvent::Kind::BALL)
                    return true;
        }
        return false;
    }
    // Steps until ball i no longer slides (or rests); returns the steps played.
    int untilRolling(std::size_t i) {
        int steps = 0;
        while (BallMotion::slides(ball(i)) && steps < 400000) {
            step();
            ++steps;
        }
        return steps;
    }

    Physics physics{Physics::Reporting::SILENT};
    std::vector<std::unique_ptr<SimBall>> balls;
};

double headingDegrees(const Vector& v) {
    return std::atan2(static_cast<double>(v.getX()), static_cast<double>(v.getZ())) * DEG;
}

// The standard model along one line: speed v and roll rate s = R w (the speed the ball's turning
// gives its top over its centre), both along the shot, m/s. Sliding changes v by -mu g and s by
// 5/2 mu g against the slip v - s until they meet; rolling takes mu_r g off both.
struct LineState {
    double v;
    double s;
};

// Where the ball is after running distance d (metres) from state, by the closed forms of sliding
// and rolling; d must be within its run.
LineState afterRunning(LineState state, double d) {
    const double a = MU_SLIDING * G;
    const double slip = state.v - state.s;
    const double direction = slip > 0 ? 1 : -1;
    const double slideTime = 2 * std::fabs(slip) / (7 * a);
    const double slideDistance = state.v * slideTime - 0.5 * direction * a * slideTime * slideTime;
    if (d <= slideDistance) {
        // v t - direction a t^2 / 2 = d
        const double t = direction > 0 ? (state.v - std::sqrt(state.v * state.v - 2 * a * d)) / a
                                        : (-state.v + std::sqrt(state.v * state.v + 2 * a * d)) / a;
        return {state.v - direction * a * t, state.s + direction * 2.5 * a * t};
    }
    const double rolling = state.v - direction * a * slideTime;
    const double left = rolling * rolling - 2 * Spin::ROLLING_DECELERATION * (d - slideDistance);
    const double v = std::sqrt(std::max(0.0, left));
    return {v, v};
}

// The speed a ball rolls at once sliding is over.
double rollingSpeed(const LineState& state) {
    return 5.0 / 7 * state.v + 2.0 / 7 * state.s;
}
} // namespace

// A lone cue ball struck in the centre slides for 12 v^2 / (49 mu g) and then rolls at 5/7 of its
// speed (Alciatore TP 4.1); struck 2/5 R above the centre it rolls at once, any other height slides.
TEST(SnookerRealismTest, CentreBallSlidesToFiveSeventhsAndTwoFifthsAboveRollsAtOnce) {
    std::cout << "speed  slide m (standard)  rolls at m/s (standard)\n";
    for (const real speed : {0.5f, 1.0f, 2.0f, 4.0f}) {
        SnookerTable table({Vector(0, 0, -1.5f)});
        table.strike(Vector(0, 0, 1), speed, Vector());
        table.untilRolling(0);
        const double slid = table.ball(0).at().getZ() + 1.5;
        const double standardSlide = 12 * speed * speed / (49 * MU_SLIDING * G);
        const double rolling = table.ball(0).moving().magnitude();
        std::cout << speed << "  " << slid << " (" << standardSlide << ")  " << rolling << " ("
                  << 5.0 / 7 * speed << ")\n";
        // Within a step's travel, and a step's rolling resistance.
        EXPECT_NEAR(slid, standardSlide, speed * Physics::STEP_SECONDS + 1e-5) << speed;
        EXPECT_NEAR(rolling, 5.0 / 7 * speed, 1e-3 * speed) << speed;
    }
    for (const real height : {0.3f, 0.4f, 0.5f}) {
        SnookerTable table({Vector()});
        table.strike(Vector(0, 0, 1), 1.5f, Vector(0, height, 0));
        EXPECT_EQ(BallMotion::slides(table.ball(0)), height != 0.4f) << height;
    }
}

// Full hits on a red at rest, with the tip below, at and above the centre, from several distances
// and at several paces: the cue ball comes off the red at (1 - e) / 2 of its speed with its spin,
// and then rolls at 5/7 v' + 2/7 R w (follow when it arrives rolling, screw back with back spin left,
// stun when it arrives without spin). The standard figure leaves out the friction between the balls,
// which here takes some of the cue ball's turning (its front slides down the red's face): the
// cue ball's rolling speed after the hit must be within 20 % of the standard one and 3 cm/s, on
// the same side of stopping.
TEST(SnookerRealismTest, FullHitsFollowScrewAndStunAsTheSlidingAndRollingModelSays) {
    struct Row {
        real speed;   // m/s
        real height;  // tip, ball radii
        double gap;   // between the balls' surfaces, metres
    };
    const Row rows[] = {
        {1.0f, 0.4f, 0.5},  {2.0f, 0.4f, 1.0},  {1.0f, 0.0f, 1.0},  {2.0f, 0.0f, 0.3},  {2.0f, 0.0f, 0.05},
        {1.0f, -0.5f, 0.1}, {2.0f, -0.5f, 0.3}, {3.0f, -0.5f, 0.5}, {2.0f, -0.3f, 0.6}, {1.5f, 0.2f, 0.4},
    };
    std::cout << "speed tip gap: rolls off the red at m/s (standard), runs on m\n";
    for (const Row& row : rows) {
        const double startZ = -0.8;
        const double redZ = startZ + 2 * R + row.gap;
        SnookerTable table({Vector(0, 0, static_cast<real>(startZ)), Vector(0, 0, static_cast<real>(redZ))});
        table.strike(Vector(0, 0, 1), row.speed, Vector(0, row.height, 0));
        ASSERT_TRUE(table.untilFirstImpact());
        const double contactZ = table.ball(0).at().getZ();
        table.untilRolling(0);
        const double measured = table.ball(0).moving().getZ();
        while (table.moving())
            table.step();
        const LineState atStrike{row.speed, 2.5 * row.speed * row.height};
        const LineState atRed = afterRunning(atStrike, row.gap);
        const double standard = rollingSpeed({(1 - E) / 2 * atRed.v, atRed.s});
        std::cout << row.speed << " " << row.height << " " << row.gap << ": " << measured << " (" << standard
                  << "), " << table.ball(0).at().getZ() - contactZ << "\n";
        EXPECT_NEAR(measured, standard, 0.2 * std::fabs(standard) + 0.03) << row.speed << " " << row.height;
        EXPECT_EQ(measured > 0.03, standard > 0.03) << "follow " << row.speed << " " << row.height;
        EXPECT_EQ(measured < -0.03, standard < -0.03) << "screw " << row.speed << " " << row.height;
    }
}

// A cue ball that reaches the red with no spin at all (a stun: screw just spent) stops dead.
TEST(SnookerRealismTest, StunStopsTheCueBallDead) {
    // Half a radius of screw at 2 m/s is spent after sliding 2 |u| / (7 mu g) s: the cue ball is
    // struck from there less a millimetre, so it arrives with its back spin just gone.
    const real speed = 2;
    const LineState atStrike{speed, 2.5 * speed * -0.5};
    const double a = MU_SLIDING * G;
    const double t = -atStrike.s / (2.5 * a);
    const double vAtNoSpin = speed - a * t;
    const double gapNoSpin = speed * t - 0.5 * a * t * t; // where the roll rate passes zero
    const double startZ = -0.8;
    const double redZ = startZ + 2 * R + gapNoSpin;
    SnookerTable table({Vector(0, 0, static_cast<real>(startZ)), Vector(0, 0, static_cast<real>(redZ))});
    table.strike(Vector(0, 0, 1), speed, Vector(0, -0.5f, 0));
    ASSERT_TRUE(table.untilFirstImpact());
    const double contactZ = table.ball(0).at().getZ();
    while (table.moving())
        table.step();
    const double ranOn = table.ball(0).at().getZ() - contactZ;
    std::cout << "stun at " << vAtNoSpin << " m/s from " << gapNoSpin << " m: the cue ball runs on " << ranOn
              << " m\n";
    EXPECT_LT(std::fabs(ranOn), 0.01);
}

// A rolling cue ball leaves a half-ball hit at about 33.7 degrees from its line, and 28 to 34
// degrees over cuts of a quarter to three quarters of a ball (Dr Dave's 30-degree rule, TP A.4:
// atan(sin c cos c / (sin^2 c + 2/5)) for the cut angle c, once the cue ball rolls again). Within
// 2 degrees of the rule's figure, at several paces.
TEST(SnookerRealismTest, RollingCueBallObeysTheThirtyDegreeRule) {
    std::cout << "fullness speed: cue ball leaves at deg (rule)\n";
    for (const double fullness : {0.25, 0.5, 0.75})
        for (const real speed : {0.5f, 1.0f, 2.0f}) {
            const double offset = 2 * R * (1 - fullness);
            const double cut = std::asin(offset / (2 * R));
            const double rule = std::atan(std::sin(cut) * std::cos(cut) / (std::sin(cut) * std::sin(cut) + 0.4)) * DEG;
            SnookerTable table({Vector(0, 0, -0.5f), Vector(static_cast<real>(offset), 0, 0)});
            // 2/5 R above the centre: rolling from the strike.
            table.strike(Vector(0, 0, 1), speed, Vector(0, 0.4f, 0));
            ASSERT_TRUE(table.untilFirstImpact());
            table.untilRolling(0);
            const double leaves = -headingDegrees(table.ball(0).moving());
            std::cout << fullness << " " << speed << ": " << leaves << " (" << rule << ")\n";
            EXPECT_NEAR(leaves, rule, 2.0) << fullness << " " << speed;
        }
}

// Throw: the friction between the balls turns the object ball off the line of centres, towards the
// cue ball's motion across it. A half-ball stun shot throws it about 4 degrees at 1 m/s, more
// slowly, less fast; rolling about 1.3 degrees (Alciatore TP A-14). Within 0.8 degree of 4 and 1.3
// at 1 m/s, and larger at 0.5 m/s than at 2 m/s.
TEST(SnookerRealismTest, HalfBallHitsThrowTheObjectBallAsMeasured) {
    std::cout << "stun/rolling speed: object ball thrown deg\n";
    double stunThrow[3] = {};
    double rollThrow[3] = {};
    const real speeds[3] = {0.5f, 1.0f, 2.0f};
    for (int k = 0; k < 3; ++k)
        for (const bool rolling : {false, true}) {
            // Placed just short of the red so that it arrives as struck: a stun hit slides in with no
            // spin, a rolling one rolls in.
            SnookerTable table({Vector(0, 0, static_cast<real>(-2 * R - 0.001)), Vector(static_cast<real>(R), 0, 0)});
            table.strike(Vector(0, 0, 1), speeds[k], Vector(0, rolling ? 0.4f : 0, 0));
            ASSERT_TRUE(table.untilFirstImpact());
            const Vector cue = table.ball(0).at();
            const Vector line = (table.ball(1).at() - cue).unit();
            const double thrown = headingDegrees(line) - headingDegrees(table.ball(1).moving());
            (rolling ? rollThrow : stunThrow)[k] = thrown;
            std::cout << (rolling ? "rolling " : "stun ") << speeds[k] << ": " << thrown << "\n";
        }
    EXPECT_NEAR(stunThrow[1], 4.0, 0.8);
    EXPECT_NEAR(rollThrow[1], 1.3, 0.8);
    EXPECT_GT(stunThrow[0], stunThrow[2]);
    EXPECT_GT(stunThrow[1], rollThrow[1]);
}

// Side turns the cue ball's line away from the side struck: atan[(5/2) a sqrt(1 - a^2) /
// (1 + m/m_e + (5/2)(1 - a^2))] with m/m_e = 30, about 1.9 degrees at half a radius (Alciatore TP
// A-31), within a hundredth of a degree; mirrored side, mirrored line.
TEST(SnookerRealismTest, SideSquirtsTheCueBallAwayFromIt) {
    std::cout << "side: squirt deg (standard)\n";
    for (const real side : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}) {
        const double a = side;
        const double standard =
            std::atan(2.5 * a * std::sqrt(1 - a * a) / (1 + 30 + 2.5 * (1 - a * a))) * DEG;
        SnookerTable right({Vector()});
        right.strike(Vector(0, 0, 1), 1.5f, Vector(side, 0, 0));
        SnookerTable left({Vector()});
        left.strike(Vector(0, 0, 1), 1.5f, Vector(-side, 0, 0));
        // Struck right of centre the ball goes left: towards +x for a shot up the table.
        const double squirt = headingDegrees(right.ball(0).moving());
        std::cout << side << ": " << squirt << " (" << standard << ")\n";
        EXPECT_NEAR(squirt, standard, 0.01) << side;
        EXPECT_EQ(headingDegrees(left.ball(0).moving()), -squirt) << side;
    }
}

// A raised cue with side swerves the ball back towards the side struck while it slides: the strike's
// spin about the line of the shot makes the cloth push it sideways until it rolls. For a tip a radii
// to the side at elevation t the standard model turns the line by atan(a tan t) in all (the spin
// along the line is 5/2 v a tan t / R, 2/7 of the slip it gives is taken sideways, 2/7 of the speed
// forwards; the squirt, left out, turns the line of the spin a little off the ball's). Within 2 % and
// 0.1 degree, and a level cue does not swerve at all.
TEST(SnookerRealismTest, ARaisedCueWithSideSwerves) {
    std::cout << "side elevation: turned deg (standard)\n";
    for (const real side : {0.2f, 0.4f})
        for (const real elevation : {0.0f, 10.0f, 30.0f, 60.0f}) {
            SnookerTable table({Vector(0, 0, -1.2f)});
            table.strike(Vector(0, 0, 1), 2.0f, Vector(side, 0, 0), elevation);
            const double leaves = headingDegrees(table.ball(0).moving());
            table.untilRolling(0);
            const double turned = leaves - headingDegrees(table.ball(0).moving());
            const double standard = std::atan(side * std::tan(elevation / DEG)) * DEG;
            std::cout << side << " " << elevation << ": " << turned << " (" << standard << ")\n";
            EXPECT_NEAR(turned, standard, 0.02 * standard + 0.1) << side << " " << elevation;
        }
}

// A ball into a straight cushion over a table of incidences and paces (Mathavan 2010's model and
// figures for snooker): a rolling ball comes off at 0.85 to 0.91 of its speed just off the cushion
// (here within 0.02 of that range), at an angle to the normal smaller than its incidence, which
// grows once it rolls again. The rigid-body model is free of scale: pace changes the rebound through
// the spin the ball brings: a rolling ball's roll, which the cushion does not reverse, pulls it
// round along the cushion once it is off, so it ends wider from the normal than a ball that came in
// sliding without spin (Dr Dave's follow and draw rebound rules). The designed table mirrored every
// ball with 70 % of its speed.
TEST(SnookerRealismTest, CushionReboundsDependOnIncidenceAndSpinAsMathavanMeasured) {
    struct Rebound {
        double ratio;        // speed just off over speed in
        double angle;        // from the normal just off, degrees
        double rollingAngle; // from the normal once it rolls again, degrees
    };
    const auto rebound = [](double incidence, real speed, bool rolling) {
        const double across = speed * std::sin(incidence / DEG);
        const double into = speed * std::cos(incidence / DEG);
        // Towards the right side cushion (+x), a millimetre from it, half way between the middle
        // and the corner pockets.
        const real x = static_cast<real>(TABLEWIDTH / 2 - R - 0.001);
        SimBall ball(Vector(x, 0, static_cast<real>(-TABLELENGTH / 4)),
                     Vector(static_cast<real>(into), 0, static_cast<real>(across)));
        if (!rolling)
            ball.setAngularVelocity(Vector());
        Physics world(Physics::Reporting::SILENT);
        world.add(&ball);
        world.setPottingMode(true);
        while (ball.moving().getX() > 0)
            world.physicsUpdate(static_cast<real>(Physics::STEP_MICROSECONDS));
        const Vector off = ball.moving();
        Rebound r{off.magnitude() / speed, std::atan2(std::fabs(off.getZ()), -off.getX()) * DEG, 0};
        for (int steps = 0; BallMotion::slides(ball) && steps < 100000; ++steps)
            world.physicsUpdate(static_cast<real>(Physics::STEP_MICROSECONDS));
        r.rollingAngle = std::atan2(std::fabs(ball.moving().getZ()), -ball.moving().getX()) * DEG;
        return r;
    };
    std::cout << "incidence speed: rolling in: just off speed ratio, angle deg; once rolling deg | sliding in: "
                 "ratio, angle; once rolling\n";
    for (const double incidence : {0.0, 15.0, 30.0, 45.0, 60.0})
        for (const real speed : {0.5f, 1.0f, 2.0f}) {
            const Rebound r = rebound(incidence, speed, true);
            const Rebound s = rebound(incidence, speed, false);
            std::cout << incidence << " " << speed << ": " << r.ratio << ", " << r.angle << "; " << r.rollingAngle
                      << " | " << s.ratio << ", " << s.angle << "; " << s.rollingAngle << "\n";
            EXPECT_GT(r.ratio, 0.83) << incidence << " " << speed;
            EXPECT_LT(r.ratio, 0.93) << incidence << " " << speed;
            if (incidence > 0) {
                EXPECT_LT(r.angle, incidence) << incidence << " " << speed;
                EXPECT_GT(r.rollingAngle, r.angle) << incidence << " " << speed;
                EXPECT_LT(s.rollingAngle, r.rollingAngle - 1) << incidence << " " << speed;
            }
        }
}


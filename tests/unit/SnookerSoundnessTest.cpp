#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Physics/BallMotion.h"
#include "PhysicsTestBodies.h"

// The snooker table's ball model kept to its measured rules beyond the seeded games of the shot
// invariants: mirrored shots, spin and all, take mirrored paths bit for bit, and no step gains
// energy in a ball's own motion over the cloth or in its impacts.
namespace {
struct Place {
    real x, z;
};

// A silent world in potting mode with balls at the given places, the first the cue ball; the
// places mirrored across the long axis when `mirrored`.
struct MirrorTable {
    MirrorTable(const std::vector<Place>& spots, bool mirrored) {
        for (const Place& s : spots) {
            balls.push_back(std::make_unique<SimBall>(Vector(mirrored ? -s.x : s.x, 0, s.z), Vector(),
                                                      static_cast<int>(balls.size())));
            physics.add(balls.back().get());
        }
        physics.setCueBall(balls.front().get());
        physics.setPottingMode(true);
    }
    Physics physics{Physics::Reporting::SILENT};
    std::vector<std::unique_ptr<SimBall>> balls;
};

// Seen in a mirror across the long axis, x turns round; the angular velocity, an axial vector, keeps
// its x and turns its y and z round.
bool mirrorsOf(const SimBall& a, const SimBall& b) {
    const Vector wa = a.getAngularVelocity();
    const Vector wb = b.getAngularVelocity();
    return a.at().getX() == -b.at().getX() && a.at().getZ() == b.at().getZ() &&
           a.moving().getX() == -b.moving().getX() && a.moving().getZ() == b.moving().getZ() &&
           wa.getX() == wb.getX() && wa.getY() == -wb.getY() && wa.getZ() == -wb.getZ();
}
} // namespace

// Screw, follow, side and a raised cue, into a red and the cushions: the mirror image of every shot
// is the shot mirrored, checked at every step.
TEST(SnookerSoundnessTest, MirroredShotsWithSpinTakeMirroredPathsBitForBit) {
    const std::vector<Place> spots = {{0.2f, -0.6f}, {0.35f, 0.3f}, {-0.3f, 1.0f}};
    const struct {
        real x, z, speed;
        Vector tip;
        real elevation;
    } shots[] = {
        {0.15f, 0.9f, 3.0f, Vector(0, -0.5f, 0), 0},     {0.15f, 0.9f, 2.0f, Vector(0.3f, 0.3f, 0), 0},
        {0.4f, 1.0f, 5.0f, Vector(-0.4f, -0.2f, 0), 20}, {0.1f, 1.0f, 1.5f, Vector(0.2f, 0, 0), 60},
        {1.0f, 0.3f, 8.0f, Vector(0.1f, 0.4f, 0), 5},
    };
    for (const auto& shot : shots) {
        MirrorTable table(spots, false);
        MirrorTable mirror(spots, true);
        const Vector direction = Vector(shot.x, 0, shot.z).unit();
        table.physics.hitCueBall(-direction, shot.speed, shot.tip, shot.elevation);
        mirror.physics.hitCueBall(-Vector(-direction.getX(), 0, direction.getZ()), shot.speed,
                                  Vector(-shot.tip.getX(), shot.tip.getY(), 0), shot.elevation);
        int steps = 0;
        bool mirrored = true;
        while (!table.physics.isAnimationFinished() && steps < 200000 && mirrored) {
            table.physics.physicsUpdate(static_cast<real>(Physics::STEP_MICROSECONDS));
            mirror.physics.physicsUpdate(static_cast<real>(Physics::STEP_MICROSECONDS));
            ++steps;
            for (std::size_t i = 0; i < spots.size(); ++i)
                mirrored = mirrored && mirrorsOf(*table.balls[i], *mirror.balls[i]);
        }
        EXPECT_TRUE(mirrored) << "step " << steps << ", shot at " << shot.speed << " m/s, tip " << shot.tip;
        EXPECT_TRUE(mirror.physics.isAnimationFinished());
        EXPECT_EQ(table.physics.getLastShot().events.size(), mirror.physics.getLastShot().events.size());
    }
}

// A lone ball in every motion the cloth gives, stepped: its energy, turning included, never rises
// in a step, and each motion ends in the next one (sliding in rolling, rolling and spinning at rest).
TEST(SnookerSoundnessTest, ABallOnTheClothNeverGainsEnergyInAStep) {
    const struct {
        Vector velocity;        // m/s
        Vector angularVelocity; // rad/s
    } starts[] = {
        {Vector(0, 0, 2), Vector()},                   // stun: slides, then rolls
        {Vector(0, 0, 2), Vector(-120, 0, 0)},         // screw: slides back
        {Vector(1, 0, 1), Vector(40, 30, -40)},        // follow and side
        {Vector(), Vector(0, 25, 0)},                  // spinning in place
        {Vector(0.5f, 0, 0), Vector(0, 0, 90)},        // swerving
        {Vector(), Vector(60, 0, 0)},                  // spin alone: sets off from rest
    };
    for (const auto& start : starts) {
        SimBall ball(Vector(0, 0, -1), Vector(), 0);
        ball.setVelocity(start.velocity);
        ball.setAngularVelocity(start.angularVelocity);
        ball.setAwake(true);
        double energy = BallMotion::energy(ball);
        bool sawRolling = false;
        int steps = 0;
        for (; ball.isAwake() && steps < 200000; ++steps) {
            BallMotion::advance(ball, Physics::STEP_SECONDS);
            const double now = BallMotion::energy(ball);
            // Single precision keeps the state; a rounding may leave a few parts in ten million.
            ASSERT_LE(now, energy * (1 + 1e-6) + 1e-12) << "step " << steps << " from " << start.velocity;
            energy = now;
            sawRolling = sawRolling || BallMotion::phaseOf(ball) == BallMotion::Phase::ROLLING;
        }
        EXPECT_FALSE(ball.isAwake()) << start.velocity;
        EXPECT_EQ(sawRolling, start.velocity.squareMagnitude() > 0 || start.angularVelocity.getX() != 0)
            << start.velocity;
    }
}

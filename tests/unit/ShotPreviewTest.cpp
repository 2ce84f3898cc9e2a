#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Physics/ShotPreview.h"
#include "Physics/Spin.h"
#include "PhysicsTestBodies.h"
#include "support/CoutCapture.h"

namespace {

bool samePlace(const Vector& a, const Vector& b) {
    return a.getX() == b.getX() && a.getY() == b.getY() && a.getZ() == b.getZ();
}

// A layout of balls in a world of its own, the cue ball last, with a shot to play on it.
struct Layout {
    std::string name;
    std::vector<Vector> places; // metres; the cue ball's last
    Vector direction;           // unit, the way the cue ball is sent
    real power;                 // m/s
    Vector tip;                 // where the cue tip strikes, ball radii; the centre by default
    bool potting = false;       // played on the potting table: jaws, fall lines, balls leaving play
    real elevation = 0;         // degrees the cue is raised, played on the potting table (massé)
};

// The balls of a layout in the game's world, with neighbour lists left from an earlier step as the
// balls of a game have them.
class Table {
public:
    explicit Table(const Layout& layout) {
        for (const Vector& at : layout.places) {
            balls.push_back(std::make_unique<SimBall>(at, Vector(), static_cast<int>(balls.size())));
            physics.add(balls.back().get());
        }
        physics.setCueBall(balls.back().get());
        physics.setPottingMode(layout.potting);
        std::vector<RigidBody*> bodies = physics.getBodies();
        for (RigidBody* body : bodies)
            body->findNeighbors(bodies);
    }

    // Feeds the world the real time up to the end of fixed step `step`, in uneven pieces as frames
    // bring it.
    void playUntil(int step, std::mt19937& random) {
        std::uniform_int_distribution<int> frame(1, 3000); // microseconds
        long remaining =
            static_cast<long>(step - stepsPlayed) * static_cast<long>(Physics::STEP_MICROSECONDS);
        while (remaining > 0) {
            const long piece = std::min<long>(remaining, frame(random));
            physics.physicsUpdate(static_cast<real>(piece));
            remaining -= piece;
        }
        stepsPlayed = step;
    }

    Physics physics;
    std::vector<std::unique_ptr<SimBall>> balls;
    int stepsPlayed = 0;
};

Vector towards(const Vector& from, const Vector& to) {
    return (to - from).unit();
}

// The racked frame, the cue ball sent straight up the table from the D: it passes the colours and
// strikes the first red of the back row, in the middle of the pack.
const int BACK_ROW_RED = 10;

Layout breakOff(real power, const std::string& name) {
    Layout layout{name, {}, Vector(0, 0, 1), power, Vector()};
    for (const GameLogic::BallPlacement& placement : GameLogic::frameLayout())
        layout.places.push_back(placement.position);
    return layout;
}

// Up to twelve balls at random places on the cloth, none touching, and the cue ball sent at one of
// them, a little off its centre, so that most shots strike a ball and some cut it thinly or miss.
Layout scattered(unsigned seed, real power) {
    std::mt19937 random(seed);
    const double xBound = TABLEWIDTH / 2 - 2 * BALLRADIUS;
    const double zBound = TABLELENGTH / 2 - 2 * BALLRADIUS;
    std::uniform_real_distribution<double> x(-xBound, xBound), z(-zBound, zBound), off(-0.03, 0.03);
    Layout layout{"seed" + std::to_string(seed) + "_power" + std::to_string(static_cast<int>(power)),
                  {},
                  Vector(),
                  power,
                  Vector()};
    const std::size_t count = 4 + seed % 9;
    while (layout.places.size() < count) {
        const Vector at(static_cast<real>(x(random)), 0, static_cast<real>(z(random)));
        const bool clear = std::all_of(layout.places.begin(), layout.places.end(), [&](const Vector& other) {
            return (other - at).magnitude() > 3 * BALLRADIUS;
        });
        if (clear)
            layout.places.push_back(at);
    }
    const Vector target = layout.places[seed % (count - 1)] + Vector(static_cast<real>(off(random)), 0, 0);
    layout.direction = towards(layout.places.back(), target);
    return layout;
}

std::vector<Layout> layouts() {
    std::vector<Layout> all = {breakOff(Physics::MAX_POWER, "break_at_top_power"),
                               breakOff(1.0f, "gentle_break")};
    const real powers[] = {0.8f, 2.5f, 6.0f, Physics::MAX_POWER};
    for (unsigned seed = 1; seed <= 12; ++seed)
        all.push_back(scattered(seed, powers[seed % 4]));
    // The same kinds of shot with spin: screw, follow and side, the cue ball bending back, running on
    // and changing its angle off the cushions.
    Layout screwBreak = breakOff(8.0f, "break_with_screw_and_side");
    screwBreak.tip = Vector(0.3f, -0.4f, 0);
    all.push_back(screwBreak);
    std::uniform_real_distribution<double> offset(-0.5, 0.5);
    for (unsigned seed = 13; seed <= 24; ++seed) {
        Layout spun = scattered(seed, powers[seed % 4]);
        std::mt19937 random(seed);
        spun.tip = Spin::withinReach(
            Vector(static_cast<real>(offset(random)), static_cast<real>(offset(random)), 0));
        spun.name += "_tip";
        all.push_back(spun);
    }
    // The same on the potting table, where balls rattle in the jaws and drop and carry their whole
    // spin; the shots with spin there struck with the cue raised by up to 30 degrees, so they swerve.
    for (const Layout& designed : std::vector<Layout>(all)) {
        Layout potting = designed;
        potting.name += "_potting";
        potting.potting = true;
        potting.elevation = static_cast<real>(10 * (all.size() % 4));
        if (potting.tip.getX() == 0 && potting.tip.getY() == 0)
            potting.elevation = 0;
        all.push_back(potting);
    }
    return all;
}

struct BallState {
    Vector position;
    Vector velocity;
    bool awake;
    std::vector<RigidBody*> neighbours;
};

std::vector<BallState> statesOf(const Table& table) {
    std::vector<BallState> states;
    for (const auto& ball : table.balls)
        states.push_back({ball->getPosition(), ball->getVelocity(), ball->isAwake(), ball->getNeighbors()});
    return states;
}

void expectUntouched(const std::vector<BallState>& before, const Table& table) {
    const std::vector<BallState> after = statesOf(table);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(samePlace(before[i].position, after[i].position)) << "ball " << i << " moved";
        EXPECT_TRUE(samePlace(before[i].velocity, after[i].velocity)) << "ball " << i << " was set moving";
        EXPECT_EQ(before[i].awake, after[i].awake) << "ball " << i;
        EXPECT_EQ(before[i].neighbours, after[i].neighbours) << "ball " << i << "'s neighbours";
    }
}

struct Mark {
    int step;
    int ball;
    Vector position;
};

// Every place the preview predicts, in the order of the shot.
std::vector<Mark> marksOf(const ShotPreview& preview) {
    std::vector<Mark> marks;
    for (const ShotPreview::Path* path : {&preview.cuePath(), &preview.objectPath()})
        for (const ShotPreview::Place& place : path->places)
            marks.push_back({place.step, path->ball, place.position});
    std::stable_sort(marks.begin(), marks.end(),
                     [](const Mark& a, const Mark& b) { return a.step < b.step; });
    return marks;
}

class ShotPreviewTest : public ::testing::TestWithParam<Layout> {};

// The preview plays the shot in the same fixed steps as the game, so the strike, however the frames
// bring the time, puts the followed balls exactly where the preview said at the same moments.
TEST_P(ShotPreviewTest, PlayedShotPutsTheBallsBitForBitWhereThePreviewSaid) {
    const Layout& layout = GetParam();
    Table table(layout);
    const std::vector<BallState> before = statesOf(table);
    ShotPreview preview;
    {
        const CoutCapture console;
        preview.compute(table.physics, -layout.direction, layout.power, layout.tip, layout.elevation);
        EXPECT_EQ(console.text(), "") << "the preview prints nothing, not even pocket reports";
    }
    expectUntouched(before, table);
    const std::vector<Mark> marks = marksOf(preview);
    std::cout << layout.name << ": " << preview.stepsPlayed() << " steps played ahead, " << marks.size()
              << " places, object ball " << preview.objectPath().ball << '\n';
    ASSERT_GE(preview.cuePath().places.size(), 2u);
    EXPECT_EQ(preview.cuePath().ball, static_cast<int>(layout.places.size()) - 1);

    const CoutCapture console; // the played shot's state line and pocket reports
    table.physics.hitCueBall(-layout.direction, layout.power, layout.tip, layout.elevation);
    std::mt19937 random(7);
    for (const Mark& mark : marks) {
        table.playUntil(mark.step, random);
        const Vector played = table.balls[static_cast<std::size_t>(mark.ball)]->getPosition();
        EXPECT_TRUE(samePlace(played, mark.position))
            << "ball " << mark.ball << " after " << mark.step << " steps: predicted " << mark.position
            << ", played " << played;
    }
}

namespace {
double distanceToSegment(const Vector& p, const Vector& a, const Vector& b) {
    const double abx = b.getX() - a.getX(), abz = b.getZ() - a.getZ();
    const double apx = p.getX() - a.getX(), apz = p.getZ() - a.getZ();
    const double length = abx * abx + abz * abz;
    const double t = length > 0 ? std::clamp((apx * abx + apz * abz) / length, 0.0, 1.0) : 0.0;
    return std::hypot(apx - t * abx, apz - t * abz);
}
} // namespace

// The cue ball's line is drawn straight from place to place: wherever the ball goes between two
// places, curving while it slips or rolling straight, it stays within a millimetre of it (marked only
// every tenth of a second, a slipping ball's curve strays 2.6 mm). In the pack of a break the cue
// ball also takes pushes too small to count as knocks, and may stray 2 mm.
TEST_P(ShotPreviewTest, CueBallStaysOnThePreviewLineBetweenItsPlaces) {
    const Layout& layout = GetParam();
    Table table(layout);
    ShotPreview preview;
    preview.compute(table.physics, -layout.direction, layout.power, layout.tip, layout.elevation);
    const std::vector<ShotPreview::Place>& places = preview.cuePath().places;
    table.physics.hitCueBall(-layout.direction, layout.power, layout.tip, layout.elevation);
    const SimBall& cue = *table.balls.back();
    double farthest = 0;
    std::size_t next = 1;
    for (int step = 1; next < places.size(); ++step) {
        const CoutCapture pocketReports;
        table.physics.physicsUpdate(Physics::STEP_MICROSECONDS);
        farthest = std::max(
            farthest, distanceToSegment(cue.getPosition(), places[next - 1].position, places[next].position));
        if (step == places[next].step)
            ++next;
    }
    std::cout << layout.name << ": the cue ball strays at most " << farthest * 1000 << " mm from its line\n";
    const bool inThePack = layout.name.find("break") != std::string::npos;
    EXPECT_LT(farthest, inThePack ? 0.002 : 0.001) << layout.name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShotPreviewTest, ::testing::ValuesIn(layouts()),
                         [](const auto& info) { return info.param.name; });

// Where the cue ball first touches the object ball the two are one diameter apart (within the half
// millimetre at which the physics counts two balls as touching), and the preview's cue ball path
// passes through that place.
TEST(ShotPreviewGhostTest, GhostBallTouchesTheObjectBallOnTheCuePath) {
    int struck = 0;
    for (const Layout& layout : layouts()) {
        Table table(layout);
        ShotPreview preview;
        preview.compute(table.physics, -layout.direction, layout.power, Vector());
        if (!preview.hasGhostBall())
            continue;
        ++struck;
        const Vector objectStart = preview.objectPath().places.front().position;
        const double gap = (preview.ghostBall() - objectStart).magnitude();
        std::cout << layout.name << ": centres " << gap << " m apart at the touch\n";
        EXPECT_GT(gap, 2 * BALLRADIUS - 1e-4) << layout.name;
        EXPECT_LT(gap, 2 * BALLRADIUS + 5e-4) << layout.name;
        const auto& cuePlaces = preview.cuePath().places;
        EXPECT_TRUE(std::any_of(cuePlaces.begin(), cuePlaces.end(), [&](const ShotPreview::Place& place) {
            return samePlace(place.position, preview.ghostBall());
        })) << layout.name;
    }
    std::cout << struck << " of " << layouts().size() << " shots strike a ball\n";
    EXPECT_GE(struck, 8) << "most layouts must test a struck ball";
}

// A struck ball that passes the push on to a ball touching it ends its path at once; a cue ball
// that rolls into nothing is followed to rest.
TEST(ShotPreviewGhostTest, PathsEndWhereTheBallTouchesAnotherOrRests) {
    const real diameter = static_cast<real>(2 * BALLRADIUS);
    const Layout pair{
        "pair", {Vector(0, 0, 0), Vector(0, 0, diameter), Vector(0, 0, -1)}, Vector(0, 0, 1), 2.0f, Vector()};
    Table touching(pair);
    ShotPreview preview;
    preview.compute(touching.physics, -pair.direction, pair.power, Vector());
    ASSERT_EQ(preview.objectPath().ball, 0);
    const auto& object = preview.objectPath().places;
    EXPECT_LE(object.back().step - object.front().step, 1) << "the ball behind it takes the push";

    const Layout alone{"alone", {Vector(0.5f, 0, 1.5f), Vector(0, 0, -1)}, Vector(0, 0, 1), 0.5f, Vector()};
    Table open(alone);
    preview.compute(open.physics, -alone.direction, alone.power, Vector());
    EXPECT_FALSE(preview.hasGhostBall());
    EXPECT_TRUE(preview.objectPath().places.empty());
    // 0.5 m/s slowing at 0.1 m/s^2 rolls about 1.25 m, less the last steps below the stopping speed.
    const Vector rest = preview.cuePath().places.back().position;
    std::cout << "rests at " << rest << " after " << preview.stepsPlayed() << " steps\n";
    EXPECT_NEAR(rest.getZ(), 0.25, 0.01);
    EXPECT_EQ(rest.getX(), 0);
}

} // namespace

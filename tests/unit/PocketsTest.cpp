#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Common/Constants.h"
#include "Common/PocketGeometry.h"
#include "Physics/ContactGenerator.h"
#include "PhysicsTestBodies.h"

// The pockets of the potting table: what goes in, what rattles out, and how wide a straight pot's
// window of aims is, measured by playing the shots and worked out on paper from the same geometry.
namespace {
using Point = PocketGeometry::Point;

const double HALF_WIDTH = TABLEWIDTH / 2;
const double HALF_LENGTH = TABLELENGTH / 2;
const int TOP_RIGHT_CORNER = 0; // at +x, +z

const PocketGeometry& geometry() {
    return PocketGeometry::table();
}

// A ball rolled from a place in a world of its own in potting mode, played until it rests or drops.
struct Roll {
    Roll(const Vector& from, const Vector& velocity) : ball(from, velocity, 3) {
        world.add(&ball);
        world.setPottingMode(true);
        for (int frame = 0; frame < 60 * 60 && !world.isAnimationFinished(); ++frame)
            world.physicsUpdate(16667);
    }
    // The pocket the ball dropped into, or -1.
    int pocket() const {
        for (const ShotEvent& event : world.getLastShot().events)
            if (event.kind == ShotEvent::Kind::POCKET)
                return event.b;
        return -1;
    }
    std::vector<int> jawsStruck() const {
        std::vector<int> jaws;
        for (const ShotEvent& event : world.getLastShot().events)
            if (event.kind == ShotEvent::Kind::CUSHION && event.b >= 0)
                jaws.push_back(event.b);
        return jaws;
    }
    Physics world{Physics::Reporting::SILENT};
    SimBall ball;
};

Vector onPlane(double x, double z) {
    return Vector(static_cast<real>(x), 0, static_cast<real>(z));
}

// The top-right corner pocket's case seen in the quadrant of another pocket: x and z mirrored as the
// signs say.
struct Quadrant {
    double sx;
    double sz;
    int corner; // the corner pocket there
    int middle; // the middle pocket on that side
};
const Quadrant QUADRANTS[] = {{1, 1, 0, 4}, {1, -1, 1, 4}, {-1, 1, 2, 5}, {-1, -1, 3, 5}};

// A shot at a pocket described in the top-right quarter (x >= 0, z >= 0): a start and a heading.
struct QuarterShot {
    std::string name;
    Point from;
    Point heading; // unit
    double speed;  // m/s
    bool middle;   // into the middle pocket on the +x side rather than the top-right corner
};

Roll play(const QuarterShot& shot, const Quadrant& q) {
    return Roll(onPlane(q.sx * shot.from.x, q.sz * shot.from.z),
                onPlane(q.sx * shot.heading.x * shot.speed, q.sz * shot.heading.z * shot.speed));
}

Point heading(double degreesFromAlongTheTable) {
    const double a = degreesFromAlongTheTable * PI / 180;
    return {std::sin(a), std::cos(a)};
}

// From `distance` short of `target` along the heading.
Point before(Point target, Point h, double distance) {
    return {target.x - h.x * distance, target.z - h.z * distance};
}

// The pots that drop: a ball sent through the middle of a mouth, and one rolled along a cushion
// touching it, at every pace; one rolled near a cushion (1 and 2 cm off it), and one sent at a middle
// pocket as flat as it takes a ball (45 and 55 degrees off the cushion), at slow and moderate pace.
// Harder, these last touch a jaw or a facing beyond the fall line and may rattle out, as a pocket plays
// smaller at pace (JawsTakeFewerFastBallsThanSlow).
std::vector<QuarterShot> shotsThatDrop() {
    std::vector<QuarterShot> shots;
    const std::vector<double> everyPace = {0.6, 1.5, 4.0, 9.0};
    const std::vector<double> slowAndModerate = {0.6, 1.5};
    auto at = [](double speed) { return " at " + std::to_string(speed).substr(0, 3) + " m/s"; };
    // Along each cushion of the corner, touching it and up to 2 cm off it.
    for (const double gap : {0.0, 0.01, 0.02})
        for (const double speed : gap == 0 ? everyPace : slowAndModerate) {
            const std::string off = std::to_string(static_cast<int>(gap * 100)) + " cm off ";
            shots.push_back({off + "the side cushion" + at(speed),
                             {HALF_WIDTH - BALLRADIUS - gap, HALF_LENGTH - 1.2},
                             {0, 1},
                             speed,
                             false});
            shots.push_back({off + "the end cushion" + at(speed),
                             {HALF_WIDTH - 1.2, HALF_LENGTH - BALLRADIUS - gap},
                             {1, 0},
                             speed,
                             false});
        }
    // Straight at the corner, through the middle of its fall line, from along the side cushion round
    // to along the end cushion.
    for (const double degrees : {15.0, 30.0, 45.0, 60.0, 75.0})
        for (const double speed : everyPace) {
            const Point h = heading(degrees);
            shots.push_back({"at the corner from " + std::to_string(static_cast<int>(degrees)) + " degrees" +
                                 at(speed),
                             before(geometry().cornerFallPoint(), h, 1.0), h, speed, false});
        }
    // At the middle pocket from straight across the table to 45 degrees off the cushion, from the top
    // end's side.
    for (const double degrees : {90.0, 70.0, 55.0, 45.0})
        for (const double speed : degrees > 60 ? everyPace : slowAndModerate) {
            const Point h = heading(180 - degrees);
            shots.push_back({"at the middle pocket " + std::to_string(static_cast<int>(degrees)) +
                                 " degrees off the cushion" + at(speed),
                             before({HALF_WIDTH, 0}, h, 1.0), h, speed, true});
        }
    return shots;
}
} // namespace

// Every shot of the table, in each of the four quadrants, so into all six pockets: the ball drops,
// into the pocket it was sent at.
TEST(PocketsTest, ShotsIntoEachPocketDrop) {
    int played = 0;
    for (const QuarterShot& shot : shotsThatDrop())
        for (const Quadrant& q : QUADRANTS) {
            const Roll roll = play(shot, q);
            const int expected = shot.middle ? q.middle : q.corner;
            EXPECT_EQ(roll.pocket(), expected)
                << shot.name << " into the " << PocketGeometry::pocketName(expected) << ": rests at "
                << roll.ball.getPosition();
            EXPECT_FALSE(roll.ball.isInPlay()) << shot.name;
            ++played;
        }
    std::cout << played << " shots into the six pockets\n";
}

// The case that once came back out of the corner: a red rolled 2 cm off the long cushion.
TEST(PocketsTest, RedRolledTwoCentimetresOffTheLongCushionDropsIntoTheCorner) {
    const Roll roll(onPlane(HALF_WIDTH - BALLRADIUS - 0.02, HALF_LENGTH - 1.5), onPlane(0, 1.5));
    std::cout << "jaws struck on the way in: " << roll.jawsStruck().size() << '\n';
    EXPECT_EQ(roll.pocket(), TOP_RIGHT_CORNER);
}

// A pot too thin strikes the far jaw's rounded nose and comes back out: the ball is turned back off
// the jaw (a cushion event naming it) and does not drop there.
TEST(PocketsTest, ThinPotsStrikingTheFarJawStayOut) {
    struct ThinPot {
        std::string name;
        Point from;
        Point heading;
        int farJaw; // in the top-right quarter
    };
    const Point corner = geometry().cornerFallPoint();
    const Point along30 = heading(30);
    const Point along15 = heading(15);
    const Point acrossToMiddle = heading(180 - 60);
    // Aimed 2.5 to 3 cm to the far side of the middle of the opening, where the far jaw's nose is.
    const ThinPot pots[] = {
        {"30 degrees, far side",
         before({corner.x - 0.029 * along30.z, corner.z + 0.029 * along30.x}, along30, 1.0), along30, 1},
        {"15 degrees, far side",
         before({corner.x - 0.025 * along15.z, corner.z + 0.025 * along15.x}, along15, 1.0), along15, 1},
        {"middle, 60 degrees, far side", before({HALF_WIDTH, -0.035}, acrossToMiddle, 1.0), acrossToMiddle,
         9},
    };
    for (const ThinPot& pot : pots)
        for (const Quadrant& q : QUADRANTS) {
            const Roll roll = play({pot.name, pot.from, pot.heading, 1.0, false}, q);
            const int pocket = pot.farJaw >= 8 ? q.middle : q.corner;
            const std::vector<int> jaws = roll.jawsStruck();
            std::cout << pot.name << " (" << q.sx << ", " << q.sz << "): " << jaws.size()
                      << " jaw strikes, first "
                      << (jaws.empty() ? "none" : PocketGeometry::jawName(jaws.front())) << ", dropped into "
                      << PocketGeometry::pocketName(roll.pocket()) << '\n';
            ASSERT_FALSE(jaws.empty()) << pot.name;
            EXPECT_EQ(jaws.front() / 2, pocket) << pot.name << ": the first jaw struck is the pocket's";
            EXPECT_NE(roll.pocket(), pocket) << pot.name;
        }
}

namespace {
bool bitwiseEqual(real a, real b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The jaw a jaw becomes when the table is mirrored as the quadrant says.
int mirroredJaw(int jaw, const Quadrant& q) {
    const int pocket = jaw / 2;
    const int side = jaw % 2;
    if (pocket >= 4) { // the middles: mirroring x changes the pocket, mirroring z the jaw
        const int mirroredPocket = q.sx < 0 ? 9 - pocket : pocket;
        return 2 * mirroredPocket + (q.sz < 0 ? 1 - side : side);
    }
    const bool negativeX = (pocket >= 2) != (q.sx < 0);
    const bool negativeZ = (pocket % 2 == 1) != (q.sz < 0);
    return 2 * ((negativeX ? 2 : 0) + (negativeZ ? 1 : 0)) + side;
}
} // namespace

// The table is symmetric about both its axes, and so is its physics: a shot mirrored in either axis
// or both ends with its ball exactly mirrored, having struck the mirrored jaws in the same order and
// dropped into the mirrored pocket, or into none.
TEST(PocketsTest, MirroredShotsGiveMirroredResults) {
    std::vector<QuarterShot> shots = shotsThatDrop();
    // Hard near the cushions and flat into a middle pocket: balls that rattle over the drops.
    for (const double speed : {4.0, 9.0}) {
        shots.push_back({"2 cm off the side cushion, hard",
                         {HALF_WIDTH - BALLRADIUS - 0.02, HALF_LENGTH - 1.2},
                         {0, 1},
                         speed,
                         false});
        shots.push_back({"1 cm off the end cushion, hard",
                         {HALF_WIDTH - 1.2, HALF_LENGTH - BALLRADIUS - 0.01},
                         {1, 0},
                         speed,
                         false});
        const Point h = heading(180 - 45);
        shots.push_back({"at the middle pocket 45 degrees off the cushion, hard",
                         before({HALF_WIDTH, 0}, h, 1.0), h, speed, true});
    }
    for (const double degrees : {20.0, 35.0, 50.0})
        for (const double off : {-0.03, -0.02, 0.02, 0.03}) {
            const Point h = heading(degrees);
            const Point corner = geometry().cornerFallPoint();
            shots.push_back({"rattle " + std::to_string(degrees) + " " + std::to_string(off),
                             before({corner.x + off * h.z, corner.z - off * h.x}, h, 0.8), h, 2.0, false});
        }
    int rattles = 0;
    for (const QuarterShot& shot : shots) {
        const Roll reference = play(shot, QUADRANTS[0]);
        rattles += reference.jawsStruck().empty() ? 0 : 1;
        for (const Quadrant& q : QUADRANTS) {
            const Roll mirrored = play(shot, q);
            const Vector expected = reference.ball.getPosition();
            const Vector actual = mirrored.ball.getPosition();
            EXPECT_TRUE(bitwiseEqual(actual.getX(), static_cast<real>(q.sx) * expected.getX()) &&
                        bitwiseEqual(actual.getZ(), static_cast<real>(q.sz) * expected.getZ()))
                << shot.name << ": " << actual << " mirrors " << expected;
            std::vector<int> expectedJaws;
            for (const int jaw : reference.jawsStruck())
                expectedJaws.push_back(mirroredJaw(jaw, q));
            EXPECT_EQ(mirrored.jawsStruck(), expectedJaws) << shot.name;
            const int pocket = reference.pocket();
            EXPECT_EQ(mirrored.pocket(), pocket < 0 ? -1 : mirroredJaw(2 * pocket, q) / 2) << shot.name;
        }
    }
    std::cout << shots.size() << " shots, " << rattles << " of them off a jaw, mirrored three ways\n";
    EXPECT_GT(rattles, 10);
}

// A ball touching a jaw's rounded nose is pushed straight out from the nose's centre; the contact is
// a cushion contact that names the jaw. Off the potting table the same ball meets the designed
// unbroken cushion instead.
TEST(PocketsTest, BallOnAJawNoseIsPushedOutFromTheNoseCentre) {
    const PocketGeometry::Jaw& jaw = geometry().cornerSideJaw();
    // A ball 1 mm into the nose, on the line from the nose's centre at 20 degrees into the arc.
    const double a = 20 * PI / 180;
    const Point out = {jaw.noseNormal.x * std::cos(a) + jaw.facingNormal.x * std::sin(a),
                       jaw.noseNormal.z * std::cos(a) + jaw.facingNormal.z * std::sin(a)};
    const double length = std::hypot(out.x, out.z);
    const double reach = jaw.arcRadius + BALLRADIUS - 0.001;
    for (const Quadrant& q : QUADRANTS) {
        const Vector centre = onPlane(q.sx * (jaw.arcCentre.x + out.x / length * reach),
                                      q.sz * (jaw.arcCentre.z + out.z / length * reach));
        SimBall ball(centre, onPlane(q.sx, q.sz));
        std::vector<RigidBody*> bodies = {&ball};
        ContactGenerator generator;
        generator.setPocketedCushions(true);
        const std::vector<Contact> contacts = generator.generateContacts(bodies);
        ASSERT_EQ(contacts.size(), 1u);
        EXPECT_EQ(contacts[0].getBody(1), nullptr);
        EXPECT_EQ(contacts[0].getJaw(), 2 * q.corner) << PocketGeometry::jawName(contacts[0].getJaw());
        EXPECT_NEAR(contacts[0].getPenetration(), 0.001, 1e-6);
        expectVectorNear(contacts[0].getNormal(), onPlane(q.sx * out.x / length, q.sz * out.z / length),
                         1e-5);
        generator.setPocketedCushions(false);
        const std::vector<Contact> designed = generator.generateContacts(bodies);
        ASSERT_EQ(designed.size(), 1u);
        EXPECT_EQ(designed[0].getJaw(), -1);
        expectVectorNear(designed[0].getNormal(), onPlane(-q.sx, 0), 0);
    }
}

// The geometry's own promises: a mouth is wider than a ball short of its fall line, so no ball can
// touch both jaws at once; the walls are one smooth line, the nose meeting cushion and facing with
// no step; and a ball's centre is clear of every wall inside the cushion lines.
TEST(PocketsTest, OpeningsAreWiderThanABallAndTheJawsAreSmooth) {
    const PocketGeometry& g = geometry();
    const PocketGeometry::Jaw* jaws[] = {&g.cornerSideJaw(), &g.cornerEndJaw(), &g.middleJaw()};
    for (const PocketGeometry::Jaw* jaw : jaws) {
        const double noseGap =
            std::hypot(jaw->noseEnd.x - jaw->arcCentre.x, jaw->noseEnd.z - jaw->arcCentre.z);
        const double facingGap =
            std::hypot(jaw->facingStart.x - jaw->arcCentre.x, jaw->facingStart.z - jaw->arcCentre.z);
        EXPECT_NEAR(noseGap, jaw->arcRadius, 1e-12);
        EXPECT_NEAR(facingGap, jaw->arcRadius, 1e-12);
        const Point along = {jaw->facingEnd.x - jaw->facingStart.x, jaw->facingEnd.z - jaw->facingStart.z};
        EXPECT_NEAR(along.x * jaw->facingNormal.x + along.z * jaw->facingNormal.z, 0, 1e-12)
            << "the facing leaves the nose along its tangent";
    }
    // The openings narrow towards their fall lines: a ball centred on a fall line touches neither jaw.
    PocketGeometry::WallContact contact{};
    for (const Point fall : {g.cornerFallPoint(), g.middleFallPoint()}) {
        EXPECT_FALSE(g.nearestWall(fall.x, fall.z, BALLRADIUS, contact));
        ASSERT_TRUE(g.nearestWall(fall.x, fall.z, 1, contact));
        std::cout << "the opening at the fall line " << fall.x << ", " << fall.z << " is "
                  << 2 * contact.distance * 1000 << " mm wide, a ball " << 2 * BALLRADIUS * 1000 << " mm\n";
    }
    for (double x = 0; x < HALF_WIDTH - BALLRADIUS; x += 0.01)
        EXPECT_FALSE(g.nearestWall(x, HALF_LENGTH - BALLRADIUS - 1e-9, BALLRADIUS, contact)) << x;
    for (double z = 0; z < HALF_LENGTH - BALLRADIUS; z += 0.01)
        EXPECT_FALSE(g.nearestWall(HALF_WIDTH - BALLRADIUS - 1e-9, z, BALLRADIUS, contact)) << z;
}

namespace {
// A ball rolled as the shot says in a world of its own, fed frames of frameMicroseconds: where it
// ends, what the shot record holds, and whether it was ever seen in play over a pocket's drop.
struct FramedRoll {
    Vector end;
    std::vector<ShotEvent> events;
    bool flewOverADrop = false;
};

FramedRoll rollInFrames(const QuarterShot& shot, real frameMicroseconds) {
    SimBall ball(onPlane(shot.from.x, shot.from.z),
                 onPlane(shot.heading.x * shot.speed, shot.heading.z * shot.speed), 3);
    Physics world(Physics::Reporting::SILENT);
    world.add(&ball);
    world.setPottingMode(true);
    FramedRoll roll;
    for (int frame = 0; frame < 2000000 && !world.isAnimationFinished(); ++frame) {
        world.physicsUpdate(frameMicroseconds);
        const Vector p = ball.getPosition();
        roll.flewOverADrop =
            roll.flewOverADrop || (ball.isInPlay() && geometry().isOverDrop(p.getX(), p.getZ()));
    }
    roll.end = ball.getPosition();
    roll.events = world.getLastShot().events;
    return roll;
}
} // namespace

// A ball over a pocket's drop falls by the shot's clock, in its fixed steps: whether it falls in or
// rattles back out, and where it then ends, do not depend on how the real time arrives.
TEST(PocketsTest, BallsOverTheDropEndBitwiseTheSameWhateverTheFrameLengths) {
    const Point flat = heading(180 - 45);
    const Point nearTheCushion = {HALF_WIDTH - BALLRADIUS - 0.02, HALF_LENGTH - 1.2};
    const QuarterShot shots[] = {
        {"2 cm off the side cushion, slow", nearTheCushion, {0, 1}, 1.5, false},
        {"2 cm off the side cushion, hard", nearTheCushion, {0, 1}, 4.0, false},
        {"middle pocket at 45 degrees, hard", before({HALF_WIDTH, 0}, flat, 1.0), flat, 4.0, true},
    };
    int rattled = 0;
    for (const QuarterShot& shot : shots) {
        const FramedRoll reference = rollInFrames(shot, static_cast<real>(Physics::STEP_MICROSECONDS));
        EXPECT_TRUE(reference.flewOverADrop) << shot.name;
        const bool dropped =
            std::any_of(reference.events.begin(), reference.events.end(),
                        [](const ShotEvent& e) { return e.kind == ShotEvent::Kind::POCKET; });
        rattled += dropped ? 0 : 1;
        std::cout << shot.name << ": " << reference.events.size() << " events, "
                  << (dropped ? "dropped" : "rattled out") << '\n';
        for (const real frame : {7000.0f, 16667.0f, 33333.0f, 250000.0f}) {
            const FramedRoll framed = rollInFrames(shot, frame);
            EXPECT_TRUE(bitwiseEqual(framed.end.getX(), reference.end.getX()) &&
                        bitwiseEqual(framed.end.getZ(), reference.end.getZ()))
                << shot.name << ", frames of " << frame << " us: " << framed.end << " against "
                << reference.end;
            ASSERT_EQ(framed.events.size(), reference.events.size()) << shot.name << ", " << frame;
            for (std::size_t e = 0; e < framed.events.size(); ++e) {
                EXPECT_EQ(framed.events[e].kind, reference.events[e].kind) << shot.name << ", " << frame;
                EXPECT_EQ(framed.events[e].b, reference.events[e].b) << shot.name << ", " << frame;
                EXPECT_EQ(framed.events[e].time, reference.events[e].time) << shot.name << ", " << frame;
            }
        }
    }
    EXPECT_GE(rattled, 1) << "a hard ball rattles back out over the drop";
}

namespace {
// The straight pot of the aim window: an object ball 1.1 m from the corner's fall line on the line of
// approach, the cue ball `behind` metres behind it on the same line, struck at 2 m/s along the line
// turned by the aim. The line passes through the middle of the opening as the paper sees it.
const double OBJECT_DISTANCE = 1.1; // metres
const double AIM_STEP_DEGREES = 0.01;
const int AIM_STEPS_EACH_WAY = 60; // 0.6 degrees: wider than any window here
const double CUE_SPEED = 2.0;      // m/s

Point plus(Point a, Point b) {
    return {a.x + b.x, a.z + b.z};
}
Point times(Point a, double s) {
    return {a.x * s, a.z * s};
}
double dot(Point a, Point b) {
    return a.x * b.x + a.z * b.z;
}
Point turned(Point u, double degrees) {
    const double a = degrees * PI / 180;
    return {u.x * std::cos(a) + u.z * std::sin(a), -u.x * std::sin(a) + u.z * std::cos(a)};
}

bool beyondTopRightFall(Point p) {
    int pocket = -1;
    return geometry().isBeyondFall(p.x, p.z, pocket) && pocket == TOP_RIGHT_CORNER;
}

// On paper: the ball's centre runs straight and, where it comes within a radius of a wall, turns off
// it as off a mirror (the cushions keep the direction of the mirrored velocity, whatever speed they
// take), until it passes the corner's fall line or leaves the bed. Clean: no wall touched on the way.
enum class PaperPot { CLEAN, OFF_A_JAW, OUT };

// The centre moves in steps of a fiftieth of a millimetre near the walls, and far from them in
// strides that cannot reach one.
PaperPot onPaper(Point from, Point direction) {
    const double STEP = 0.00005; // metres
    bool touched = false;
    Point p = from;
    for (double travelled = 0; travelled < 4;) {
        PocketGeometry::WallContact wall{};
        const bool near = geometry().nearestWall(p.x, p.z, BALLRADIUS, wall);
        if (near && dot(direction, wall.normal) < 0) {
            direction = plus(direction, times(wall.normal, -2 * dot(direction, wall.normal)));
            touched = true;
        }
        PocketGeometry::WallContact nearest{};
        const bool anyWithin = geometry().nearestWall(p.x, p.z, 1, nearest);
        const double stride = std::max(STEP, (anyWithin ? nearest.distance : 1) - BALLRADIUS - STEP);
        p = plus(p, times(direction, stride));
        travelled += stride;
        if (beyondTopRightFall(p))
            return touched ? PaperPot::OFF_A_JAW : PaperPot::CLEAN;
        if (!geometry().isOnBed(p.x, p.z))
            return PaperPot::OUT;
    }
    return PaperPot::OUT;
}

// The object ball leaves along the line of centres at the moment the cue ball touches it.
PaperPot potOnPaper(Point cue, Point aim, Point object) {
    const Point d = {cue.x - object.x, cue.z - object.z};
    const double b = dot(d, aim);
    const double discriminant = b * b - (dot(d, d) - 4 * BALLRADIUS * BALLRADIUS);
    if (discriminant < 0)
        return PaperPot::OUT;
    const Point touch = plus(cue, times(aim, -b - std::sqrt(discriminant)));
    return onPaper(object, times({object.x - touch.x, object.z - touch.z}, 1 / (2 * BALLRADIUS)));
}

bool potPlayed(Point cue, Point aim, Point object) {
    Physics world(Physics::Reporting::SILENT);
    SimBall objectBall(onPlane(object.x, object.z), Vector(), 3);
    SimBall cueBall(onPlane(cue.x, cue.z), onPlane(aim.x * CUE_SPEED, aim.z * CUE_SPEED), 21);
    world.add(&objectBall);
    world.add(&cueBall);
    world.setCueBall(&cueBall);
    world.setPottingMode(true);
    for (int frame = 0; frame < 60 * 60 && !world.isAnimationFinished(); ++frame)
        world.physicsUpdate(16667);
    return std::any_of(world.getLastShot().events.begin(), world.getLastShot().events.end(),
                       [](const ShotEvent& e) {
                           return e.kind == ShotEvent::Kind::POCKET && e.a == 3 && e.b == TOP_RIGHT_CORNER;
                       });
}

// The middle of the range of lines at this approach that pass cleanly into the corner, as a sideways
// offset from the middle of the fall line, metres; and the range's width.
struct Opening {
    double middle;
    double width;
};
Opening openingOnPaper(Point along, Point across) {
    double lowest = 1, highest = -1;
    for (double offset = -0.05; offset <= 0.05; offset += 0.0001) {
        const Point through = plus(geometry().cornerFallPoint(), times(across, offset));
        if (onPaper(plus(through, times(along, -OBJECT_DISTANCE)), along) == PaperPot::CLEAN) {
            lowest = std::min(lowest, offset);
            highest = std::max(highest, offset);
        }
    }
    return {(lowest + highest) / 2, highest - lowest};
}
} // namespace

// The window of aims, 0.01 degrees apart, that pot a straight ball into the corner from 1.1 m at
// approaches from along the side cushion round to the pocket's own diagonal, with the cue ball 0.3 m
// and 1 m behind. Played, it is the window on paper: every aim that sends the ball cleanly between
// the jaws drops it, and the balls that kiss a jaw and still drop are about the ones the mirror law
// says, within a tenth of the window or an aim at either edge. The paper takes a ball as in once its
// centre passes the fall line; the table lets it fall over the drop, where at this moderate pace a
// jaw-touching ball seldom rattles back out (JawsTakeFewerFastBallsThanSlow). The README gives the
// figures and how they follow from the pocket's sizes.
TEST(PocketsTest, AimWindowOfAStraightPotMatchesTheOneOnPaper) {
    for (const double approach : {0.0, 15.0, 30.0, 45.0}) {
        const Point along = heading(approach);
        const Point across = {along.z, -along.x};
        const Opening opening = openingOnPaper(along, across);
        const Point object = plus(plus(geometry().cornerFallPoint(), times(across, opening.middle)),
                                  times(along, -OBJECT_DISTANCE));
        for (const double behind : {0.3, 1.0}) {
            const Point cue = plus(object, times(along, -behind));
            int clean = 0, offAJaw = 0, played = 0, cleanMissed = 0;
            for (int step = -AIM_STEPS_EACH_WAY; step <= AIM_STEPS_EACH_WAY; ++step) {
                const Point aim = turned(along, step * AIM_STEP_DEGREES);
                const PaperPot paper = potOnPaper(cue, aim, object);
                const bool dropped = potPlayed(cue, aim, object);
                clean += paper == PaperPot::CLEAN ? 1 : 0;
                offAJaw += paper == PaperPot::OFF_A_JAW ? 1 : 0;
                played += dropped ? 1 : 0;
                cleanMissed += paper == PaperPot::CLEAN && !dropped ? 1 : 0;
            }
            std::cout << "approach " << approach << " degrees, cue ball " << behind << " m behind: opening "
                      << opening.width * 1000 << " mm of clean lines; on paper " << clean << " clean aims + "
                      << offAJaw << " off a jaw = " << clean + offAJaw << ", played " << played << '\n';
            EXPECT_EQ(cleanMissed, 0) << approach << ", " << behind;
            // The paper bounces a ball off a jaw by the mirror law; the table's jaws rebound by the
            // cushion model (CushionImpact), which sends a ball that kisses a jaw along the cushion
            // off it a little closer to the jaw's normal, into the pocket more often.
            EXPECT_NEAR(played, clean + offAJaw, std::max(2.0, 0.1 * (clean + offAJaw))) << approach << ", " << behind;
            EXPECT_GT(clean, 0) << approach << ", " << behind;
        }
    }
}

namespace {
// Of the balls rolled at one pace along lines 1 mm apart into the top-right corner from 0.4 m, the
// ones that touched a jaw, and how many of those dropped.
struct JawTouches {
    int touched = 0;
    int dropped = 0;
    double share() const { return touched > 0 ? static_cast<double>(dropped) / touched : 0; }
};

JawTouches rolledAtTheCorner(double approachDegrees, double speed) {
    const Point along = heading(approachDegrees);
    const Point across = {along.z, -along.x};
    JawTouches touches;
    for (int millimetres = -60; millimetres <= 60; ++millimetres) {
        const Point through = plus(geometry().cornerFallPoint(), times(across, millimetres * 0.001));
        const Point from = before(through, along, 0.4);
        if (from.x > HALF_WIDTH - BALLRADIUS || from.z > HALF_LENGTH - BALLRADIUS)
            continue;
        const Roll roll(onPlane(from.x, from.z), onPlane(along.x * speed, along.z * speed));
        if (roll.jawsStruck().empty())
            continue;
        ++touches.touched;
        touches.dropped += roll.pocket() == TOP_RIGHT_CORNER ? 1 : 0;
    }
    return touches;
}
} // namespace

// A pocket plays smaller at pace: a fast ball that touches a jaw rattles out more often than a slow
// one (Alciatore). Over approaches from along the side cushion round to the pocket's diagonal, a
// smaller share of the jaw-touching balls drops at 4 m/s than at 1 m/s, at each approach and in all.
TEST(PocketsTest, JawsTakeFewerFastBallsThanSlow) {
    JawTouches slowInAll, fastInAll;
    for (const double approach : {0.0, 15.0, 30.0, 45.0}) {
        const JawTouches slow = rolledAtTheCorner(approach, 1.0);
        const JawTouches fast = rolledAtTheCorner(approach, 4.0);
        std::cout << "approach " << approach << " degrees: of the balls touching a jaw " << slow.dropped
                  << "/" << slow.touched << " drop at 1 m/s, " << fast.dropped << "/" << fast.touched
                  << " at 4 m/s\n";
        EXPECT_LT(fast.share(), slow.share()) << approach << " degrees";
        slowInAll.touched += slow.touched;
        slowInAll.dropped += slow.dropped;
        fastInAll.touched += fast.touched;
        fastInAll.dropped += fast.dropped;
    }
    std::cout << "in all " << slowInAll.dropped << "/" << slowInAll.touched << " at 1 m/s, "
              << fastInAll.dropped << "/" << fastInAll.touched << " at 4 m/s\n";
    EXPECT_LT(fastInAll.share(), slowInAll.share());
}

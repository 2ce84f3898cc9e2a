#include "Physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "Common/Constants.h"
#include "Common/PocketGeometry.h"
#include "Physics/BallMotion.h"
#include "Physics/ContactGenerator.h"
#include "Physics/ContactResolver.h"
#include "Physics/CueStrike.h"
#include "Physics/RigidBody.h"

namespace {
const real DEFAULT_POCKET_SIZE = static_cast<real>(POCKETSIZE);
// Where a ball centre meets a cushion.
const double CUSHION_X_BOUND = ContactGenerator::CUSHION_X_BOUND;
const double CUSHION_Z_BOUND = ContactGenerator::CUSHION_Z_BOUND;
// Balls whose centres are farther apart than this are not in contact, clear of the rounding of the
// generator's single-precision distance, metres.
const double CONTACT_REACH = 2 * BALLRADIUS + 1e-6;
// Farther than this many pocket radii from a pocket along one axis, a ball is clear of it whatever
// the rounding of the exact distance, which need not then be taken.
const real POCKET_TEST_MARGIN = 1.001f;
// However far apart the balls are, a contact-free stretch is looked at again after a quarter of a
// second, so that a ball moved from outside without telling the world is not ignored for long.
const double MAX_CONTACT_FREE_STEPS = 500;
// A stretch that starts from a step without contacts watches at most this many pairs of balls and
// balls near a cushion, those that could touch within this many steps, instead of letting them end it:
// a look at a pair costs far less than a plan of every pair.
const std::size_t MOST_WATCHED = 8;
const double WATCHED_BELOW_STEPS = 100;

// The most a gap closing at speed (m/s) can shrink in one step, metres: 5 % over the travel for the
// rounding of the speed, and a micrometre for the rounding of the positions.
double closingPerStep(double speed) {
    return speed * Physics::STEP_SECONDS * 1.05 + 1e-6;
}

// Two centres a gap (metres) beyond contact that draw apart at separating (m/s) can only come back
// together once their accelerations (at most accelerating, m/s^2, between them) have turned them
// round: the distance between two centres never falls faster than their relative acceleration, so
// the gap stays above gap + s t - accelerating t^2 / 2. The steps before that can reach zero, with
// closingPerStep's margins taken off the separating speed; 0 when they do not draw apart.
double stepsUntilTurnedBack(double gap, double separating, double speeds, double accelerating) {
    const double s = separating - 0.05 * speeds - 1e-6 / Physics::STEP_SECONDS;
    if (!(gap > 0) || !(s > 0))
        return 0;
    if (!(accelerating > 0))
        return MAX_CONTACT_FREE_STEPS;
    const double a = accelerating * 1.05;
    return (s + std::sqrt(s * s + 2 * a * gap)) / a / Physics::STEP_SECONDS;
}

// Closer to the long axis of the table than this, no centre is beyond a fall line of the potting
// table, metres; a millimetre inside the geometry's own bound, clear of the rounding of the float.
real fallsClearHalfWidth() {
    return static_cast<real>(PocketGeometry::table().clearOfFallsHalfWidth() - 0.001);
}

std::vector<Vector> pocketCentres() {
    std::vector<Vector> centres;
    for (const Spot& pocket : POCKETS)
        centres.push_back(onTable(pocket));
    return centres;
}
} // namespace

Physics::Physics(Reporting reporting)
    : reporting(reporting), resolver(new ContactResolver()), generator(new ContactGenerator()), bodies(),
      contacts(), pockets(pocketCentres()), pocketSize(DEFAULT_POCKET_SIZE),
      clearHalfWidth(pocketClearHalfWidth()), fallsHalfWidth(fallsClearHalfWidth()), white(nullptr), accumulatedMicroSec(0), contactFreeSteps(0),
      reportedInPocket(), pottingMode(false), shot(), shotSteps(0), inPlay() {}

Physics::~Physics() {
    delete resolver;
    delete generator;
}

void Physics::reset() {
    forgetFrame();
    pocketSize = DEFAULT_POCKET_SIZE;
    pockets = pocketCentres();
    clearHalfWidth = pocketClearHalfWidth();
}

// The balls themselves belong to the game logic. Everything that points to them goes, the neighbour
// bookkeeping too: a new ball may be made where a freed one was, at the same place on the table.
void Physics::forgetFrame() {
    bodies.clear();
    white = nullptr;
    contacts.clear();
    generator->forgetBodies();
    reportedInPocket.clear();
    lyingInPocket.clear();
    drop.clear();
    moving.clear();
    plannedSpeed.clear();
    plannedAcceleration.clear();
    quietFromCueBallUntil.clear();
    watchedFromCueBall.clear();
    watches.clear();
    accumulatedMicroSec = 0;
    contactFreeSteps = 0;
    shot = ShotRecord();
    shotSteps = 0;
    closingPairs.clear();
    inPlay.clear();
}

void Physics::add(RigidBody* b) {
    bodies.push_back(b);
    reportedInPocket.push_back(0);
    lyingInPocket.push_back(0);
    drop.add();
    contactFreeSteps = 0;
}

void Physics::setCueBall(RigidBody* b) {
    white = b;
}

// Where the tip meets the ball sets the spin it gives; the centre of the ball gives none.
void Physics::hitCueBall(const Vector& normal, real speed, const Vector& stick, real elevationDegrees) {
    if (white == nullptr) {
        std::cout << "PHYSICS:: NO CUE BALL TO STRIKE\n";
        std::cout.flush();
        return;
    }
    accumulatedMicroSec = 0;
    contactFreeSteps = 0;
    shot = ShotRecord();
    shot.aim = -normal;
    shotSteps = 0;
    closingPairs.clear();
    drop.landAll();
    noteBallsLyingInPockets();
    noteCueBallNearest();
    white->setAwake(true);
    if (pottingMode) {
        const CueStrike::Result struck = CueStrike::strike(-normal, speed, stick, elevationDegrees);
        white->setVelocity(struck.velocity);
        white->setAngularVelocity(struck.angularVelocity);
        shot.miscue = struck.miscue;
        if (struck.miscue && reporting == Reporting::TO_GAME)
            std::cout << "MISCUE\n";
        std::cout.flush();
        return;
    }
    const Vector strike = -normal * speed;
    white->updateVelocity(strike);
    white->setSpin(Spin::fromCueTip(strike, stick));
    std::cout.flush();
}

void Physics::physicsUpdate(real durationInMicroSec) {
    accumulatedMicroSec += admissibleElapsed(durationInMicroSec);
    reportedInPocket.assign(bodies.size(), 0);
    bool anyAwake = !isAnimationFinished();
    for (bool first = true; anyAwake && accumulatedMicroSec >= STEP_MICROSECONDS; first = false) {
        accumulatedMicroSec -= STEP_MICROSECONDS;
        anyAwake = step(first);
    }
    if (!anyAwake) {
        accumulatedMicroSec = 0;
        contactFreeSteps = 0;
        shot.duration = shotTime();
    }
}

double Physics::admissibleElapsed(real durationInMicroSec) const {
    // Also refuses NaN, which fails every comparison.
    if (!(durationInMicroSec >= 0)) {
        std::cout << "PHYSICS:: IGNORING ELAPSED TIME " << durationInMicroSec << '\n';
        return 0;
    }
    return std::min(static_cast<double>(durationInMicroSec), MAX_ELAPSED_MICROSECONDS);
}

// A watched step is a contact-free one until a watched pair touches: the rest of a full step then
// follows, as it would have in a full step from the start (the free motion, the pockets and the
// least distances come out the same either way).
bool Physics::step(bool firstOfCall) {
    ++shotSteps;
    if (contactFreeSteps > 0) {
        const bool anyAwake = stepContactFree(firstOfCall);
        if (watches.empty() || !watchedTouchNow())
            return anyAwake;
        contactFreeSteps = 0;
        noteCueBallNearest();
        passContacts();
        return !isAnimationFinished();
    }
    integrate(STEP_SECONDS);
    findBallsInPocket();
    noteCueBallNearest();
    passContacts();
    return !isAnimationFinished();
}

// Only the contacts' pushes through a group read the neighbour lists, and the next step that needs
// them builds them afresh for every ball that moved meanwhile.
void Physics::passContacts() {
    collectBodiesInPlay();
    generator->generateContacts(inPlay, contacts);
    noteFirstStruck();
    recordImpacts();
    if (!contacts.empty()) {
        generator->findNeighbors(inPlay);
        resolver->resolveContacts(contacts, STEP_SECONDS);
    }
    // Watching starts only from a step without contacts, which leaves no pair closing, as there are
    // none through the watched steps: the impacts are recorded as they would be without it.
    contactFreeSteps = planContactFreeSteps(contacts.empty());
}

bool Physics::watchedTouchNow() const {
    return std::any_of(watches.begin(), watches.end(), [this](const Watch& watch) {
        const RigidBody& ball = *bodies[watch.ball];
        return watch.other == CUSHION ? generator->touchesCushion(ball)
                                      : ContactGenerator::touching(ball, *bodies[watch.other]);
    });
}

// Sleeping balls do not move, so integrating only the balls that were moving changes nothing else;
// those that fall asleep now are still looked for in the pockets, where they stopped. One pass does
// both: a ball's place after its own integration is its place for the whole step, so the reports
// still come in list order.
// A ball that drops leaves play asleep, so whether any is still awake is asked once the pockets
// have been looked at: the step in which the last moving ball drops ends the shot.
bool Physics::stepContactFree(bool firstOfCall) {
    --contactFreeSteps;
    for (const std::size_t i : moving) {
        RigidBody* const body = bodies[i];
        advance(i, STEP_SECONDS);
        if (!firstOfCall && !clearOfPockets(body))
            reportIfInPocket(i);
    }
    if (firstOfCall)
        findBallsInPocket();
    noteCueBallNearest(true);
    return std::any_of(moving.begin(), moving.end(), [this](std::size_t i) { return bodies[i]->isAwake(); });
}

// Rolling only slows a ball, and sliding speeds one up by at most 2/7 of its slip, so in n steps two
// balls close by at most n times the sum of their travels in one step at their top speeds, and a
// ball closes on a cushion by at most n times its own. Each pair is bounded
// by its own speeds: a slow ball beside the pack need not hold back a fast one across the table. The
// margins cover the rounding of the position updates.
// A pair of moving balls is bounded once, from the earlier: the bound is the same from either.
// The nearest to contact are watched instead, while watches are left; the stretch is then bounded
// by the others alone. Two balls that cannot move bound nothing, yet if they touch, every full step
// finds their contact: watching would skip those, so then nothing is watched.
int Physics::planContactFreeSteps(bool watching) {
    listMovingBalls();
    watches.clear();
    std::size_t watchesLeft = !watching || stillBallsTouch() ? 0 : MOST_WATCHED;
    double steps = MAX_CONTACT_FREE_STEPS;
    // A bound no lower than the stretch so far needs no watching.
    const auto watchedOrBounding = [&](const Watch& watch) {
        if (watch.bound < std::min(WATCHED_BELOW_STEPS, steps) && watchesLeft > 0) {
            --watchesLeft;
            watches.push_back(watch);
        } else {
            steps = std::min(steps, watch.bound);
        }
    };
    for (const std::size_t i : moving) {
        watchedOrBounding({i, CUSHION, stepsClearOfCushions(i)});
        for (std::size_t j = 0; j < bodies.size() && steps >= 1; ++j)
            if (j != i && !(j < i && bodies[j]->isAwake()))
                watchedOrBounding({i, j, stepsClearOf(i, j, steps)});
        if (steps < 1)
            return 0;
    }
    // Those the stretch ends before need no watching either.
    watches.erase(std::remove_if(watches.begin(), watches.end(),
                                 [steps](const Watch& watch) { return !(watch.bound < steps); }),
                  watches.end());
    planCueBallNearest(static_cast<long>(steps));
    return static_cast<int>(steps);
}

bool Physics::stillBallsTouch() const {
    for (const std::size_t i : moving)
        if (cannotMove(i))
            for (std::size_t j = 0; j < bodies.size(); ++j)
                if (j != i && cannotMove(j) && ContactGenerator::touching(*bodies[i], *bodies[j]))
                    return true;
    return false;
}

// A ball's distance from the cue ball falls by at most closingPerStep of their top speeds a step, so
// it cannot set a new least distance while that is still above the least noted; nor while neither
// of the two can move. Those not quiet for the whole stretch are watched.
void Physics::planCueBallNearest(long stretch) {
    quietFromCueBallUntil.assign(bodies.size(), 0);
    watchedFromCueBall.clear();
    const auto cue = std::find(bodies.begin(), bodies.end(), white);
    if (cue == bodies.end())
        return;
    plannedCueBallSpeed = plannedSpeed[static_cast<std::size_t>(cue - bodies.begin())];
    const Vector cuePosition = white->getPosition();
    const std::vector<double>& nearest = shot.cueBallNearest;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const int number = bodies[i]->getNumber();
        // The cue ball has no least distance from itself, and a ball out of play none at all.
        if (number < 0 || static_cast<std::size_t>(number) >= nearest.size() || bodies[i] == white ||
            !bodies[i]->isInPlay())
            continue;
        const Vector d = bodies[i]->getPosition() - cuePosition;
        const double dx = d.getX();
        const double dz = d.getZ();
        quietFromCueBallUntil[i] =
            quietFromCueBallWhile(i, std::sqrt(dx * dx + dz * dz) - nearest[static_cast<std::size_t>(number)]);
        if (quietFromCueBallUntil[i] < shotSteps + stretch)
            watchedFromCueBall.push_back(i);
    }
}

long Physics::quietFromCueBallWhile(std::size_t i, double margin) const {
    const double speeds = plannedCueBallSpeed + plannedSpeed[i];
    if (speeds == 0)
        return shotSteps + static_cast<long>(MAX_CONTACT_FREE_STEPS);
    if (!(margin > 0))
        return 0;
    return shotSteps + static_cast<long>(std::min(MAX_CONTACT_FREE_STEPS, std::floor(margin / closingPerStep(speeds))));
}

void Physics::listMovingBalls() {
    moving.clear();
    plannedSpeed.assign(bodies.size(), 0);
    plannedAcceleration.assign(bodies.size(), 0);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (!bodies[i]->isAwake())
            continue;
        moving.push_back(i);
        plannedSpeed[i] = topSpeedOnItsOwn(*bodies[i]);
        if (pottingMode)
            plannedAcceleration[i] = BallMotion::topAcceleration(*bodies[i]);
    }
}

double Physics::stepsClearOfCushions(std::size_t i) const {
    if (cannotMove(i))
        return MAX_CONTACT_FREE_STEPS;
    const Vector p = bodies[i]->getPosition();
    const double gap = std::min(CUSHION_X_BOUND - std::fabs(p.getX()), CUSHION_Z_BOUND - std::fabs(p.getZ()));
    return gap / closingPerStep(plannedSpeed[i]);
}

// Only the nearer balls can lower atMost, so the exact distance is taken for those alone. The
// steps skip the contact passes only: the neighbour lists, which only those passes read, are built
// afresh for every ball that moved meanwhile at the next pass, so balls may come and go within
// neighbour reach in the skipped steps as long as none comes into contact.
// On the snooker table two balls drawing apart, as balls just parted by an impact or creeping away
// from the pack do, are also bounded by how soon their friction could turn them back.
double Physics::stepsClearOf(std::size_t i, std::size_t j, double atMost) const {
    if (cannotMove(i) && cannotMove(j))
        return atMost;
    const Vector d = bodies[j]->getPosition() - bodies[i]->getPosition();
    const double dx = d.getX();
    const double dz = d.getZ();
    const double squared = dx * dx + dz * dz;
    const double speeds = plannedSpeed[i] + plannedSpeed[j];
    const double closing = closingPerStep(speeds);
    const double reach = atMost * closing + CONTACT_REACH;
    if (squared >= reach * reach)
        return atMost;
    const double distance = std::sqrt(squared);
    const double clear = (distance - CONTACT_REACH) / closing;
    if (!pottingMode || !(distance > 0))
        return clear;
    const Vector apart = bodies[j]->getVelocity() - bodies[i]->getVelocity();
    const double separating = (apart.getX() * dx + apart.getZ() * dz) / distance;
    const double turnedBack = stepsUntilTurnedBack(distance - CONTACT_REACH, separating, speeds,
                                                   plannedAcceleration[i] + plannedAcceleration[j]);
    return std::max(clear, turnedBack);
}

// On the snooker table a ball spinning in place has no slip to set it moving: until something
// touches it, it stays where it is, however close to a cushion or a ball.
bool Physics::cannotMove(std::size_t i) const {
    return pottingMode && plannedSpeed[i] == 0;
}

void Physics::integrate(real duration) {
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->isAwake())
            advance(i, duration);
}

void Physics::advance(std::size_t i, real duration) const {
    RigidBody& body = *bodies[i];
    if (!pottingMode)
        body.integrate(duration);
    else if (drop.isFalling(i))
        PocketDrop::fly(body, duration);
    else
        BallMotion::advance(body, duration);
}

double Physics::topSpeedOnItsOwn(const RigidBody& body) const {
    return pottingMode ? BallMotion::topSpeed(body) : body.topSpeedOnItsOwn();
}

bool Physics::isAnimationFinished() {
    return std::none_of(bodies.begin(), bodies.end(), [](const RigidBody* b) { return b->isAwake(); });
}

void Physics::debug() {
    for (const RigidBody* body : bodies)
        std::cout << body->getPosition();
    std::cout << '\n';
    std::cout.flush();
}

void Physics::setPottingMode(bool on) {
    pottingMode = on;
    generator->setPocketedCushions(on);
    contactFreeSteps = 0;
}

// The ball's neighbour list was emptied when it left play. Were it put back where it was, with the
// same balls in play as before, the generator would take every list for current and keep the empty
// one: it builds them all afresh instead, as a new world would.
void Physics::returnToPlay(RigidBody* b, const Vector& centre) {
    b->returnToPlay(centre);
    const auto listed = std::find(bodies.begin(), bodies.end(), b);
    if (listed != bodies.end())
        drop.land(static_cast<std::size_t>(listed - bodies.begin()));
    generator->forgetBodies();
    contactFreeSteps = 0;
}

void Physics::noteBallsLyingInPockets() {
    lyingInPocket.assign(bodies.size(), 0);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        lyingInPocket[i] =
            bodies[i]->isInPlay() && !bodies[i]->isAwake() && pocketAt(bodies[i]->getPosition()) >= 0;
}

void Physics::collectBodiesInPlay() {
    inPlay.clear();
    for (RigidBody* body : bodies)
        if (body->isInPlay())
            inPlay.push_back(body);
}

// The first ball-to-ball contact of the cue ball in the shot: in a step with several, the first the
// generator lists; every ball it met in that step is struck together with it.
void Physics::noteFirstStruck() {
    if (shot.firstStruck >= 0)
        return;
    for (const Contact& contact : contacts) {
        const RigidBody* const a = contact.getBody(0);
        const RigidBody* const b = contact.getBody(1);
        if (b == nullptr || (a != white && b != white))
            continue;
        const int struck = (a == white ? b : a)->getNumber();
        if (shot.firstStruck < 0)
            shot.firstStruck = struck;
        if (std::find(shot.firstStruckTogether.begin(), shot.firstStruckTogether.end(), struck) ==
            shot.firstStruckTogether.end())
            shot.firstStruckTogether.push_back(struck);
    }
}

// Only reads the positions: the shot plays the same with or without it. The square root is taken
// only for a new least distance. In the contact-free steps only the balls planCueBallNearest could not
// rule out are measured.
void Physics::noteCueBallNearest(bool contactFree) {
    if (white == nullptr || white->getNumber() < 0)
        return;
    if (!contactFree) {
        for (std::size_t i = 0; i < bodies.size(); ++i)
            noteCueBallNearest(*bodies[i]);
        return;
    }
    if (!white->isInPlay())
        return;
    const Vector cuePosition = white->getPosition();
    std::vector<double>& nearest = shot.cueBallNearest;
    for (const std::size_t i : watchedFromCueBall) {
        if (shotSteps <= quietFromCueBallUntil[i] || !bodies[i]->isInPlay())
            continue;
        const Vector d = bodies[i]->getPosition() - cuePosition;
        const double dx = d.getX();
        const double dz = d.getZ();
        const double squared = dx * dx + dz * dz;
        double& least = nearest[static_cast<std::size_t>(bodies[i]->getNumber())];
        if (squared < least * least)
            least = std::sqrt(squared);
        else
            quietFromCueBallUntil[i] = quietFromCueBallWhile(i, std::sqrt(squared) - least);
    }
}

void Physics::noteCueBallNearest(const RigidBody& body) {
    std::vector<double>& nearest = shot.cueBallNearest;
    const int number = body.getNumber();
    if (number < 0)
        return;
    const std::size_t index = static_cast<std::size_t>(number);
    if (nearest.size() <= index)
        nearest.resize(index + 1, std::numeric_limits<double>::infinity());
    if (&body == white || !body.isInPlay() || !white->isInPlay())
        return;
    const Vector d = body.getPosition() - white->getPosition();
    const double dx = d.getX();
    const double dz = d.getZ();
    const double squared = dx * dx + dz * dz;
    if (squared < nearest[index] * nearest[index])
        nearest[index] = std::sqrt(squared);
}

void Physics::recordImpacts() {
    closingNow.clear();
    for (const Contact& contact : contacts) {
        const real closing = -contact.calculateRelativeVelocity();
        if (!(closing > 0))
            continue;
        const RigidBody* const other = contact.getBody(1);
        const int a = contact.getBody(0)->getNumber();
        // A cushion contact names the jaw it struck, or -1 for a straight cushion.
        const int b = other == nullptr ? contact.getJaw() : other->getNumber();
        const std::pair<int, int> pair =
            other == nullptr ? std::make_pair(a, b) : std::pair<int, int>(std::minmax(a, b));
        closingNow.push_back(pair);
        if (std::find(closingPairs.begin(), closingPairs.end(), pair) != closingPairs.end())
            continue;
        const ShotEvent::Kind kind = other == nullptr ? ShotEvent::Kind::CUSHION : ShotEvent::Kind::BALL;
        shot.events.push_back({shotTime(), kind, pair.first, pair.second, closing});
    }
    closingPairs.swap(closingNow);
}

// Out of potting mode a ball in a pocket is only reported; it stays in play where it is.
void Physics::findBallsInPocket() {
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (!clearOfPockets(bodies[i]))
            reportIfInPocket(i);
}

bool Physics::clearOfPockets(const RigidBody* b) const {
    return std::fabs(b->getPosition().getX()) < (pottingMode ? fallsHalfWidth : clearHalfWidth);
}

// Only a ball that moves drops: one left lying in a pocket before potting mode was switched on is
// not scored by a shot that never touches it. It drops in the first step that finds it awake there,
// whatever the length of the call: only the report is made once a call. On the snooker table a
// moving ball is in only once it has fallen in over the pocket's drop (PocketDrop).
void Physics::reportIfInPocket(std::size_t i) {
    if (!bodies[i]->isInPlay())
        return;
    int pocket = -1;
    if (!pottingMode || !bodies[i]->isAwake())
        pocket = pocketAt(bodies[i]->getPosition());
    else if (drop.follow(i, *bodies[i], shotSteps, pocket) != PocketDrop::State::IN)
        return;
    if (pocket < 0)
        return;
    if (!reportedInPocket[i] && reporting == Reporting::TO_GAME)
        std::cout << "IS IN POCKET: " << bodies[i]->getNumber() << '\n';
    reportedInPocket[i] = 1;
    if (pottingMode && (bodies[i]->isAwake() || !lyingInPocket[i]))
        pot(*bodies[i], pocket);
}

// The ball stops where its centre reached the pocket; nothing moves, strikes or draws it again until
// it is put back.
void Physics::pot(RigidBody& b, int pocket) {
    b.leavePlay();
    shot.potted.push_back(b.getNumber());
    shot.events.push_back({shotTime(), ShotEvent::Kind::POCKET, b.getNumber(), pocket, 0});
    contactFreeSteps = 0;
}

real Physics::pocketClearHalfWidth() const {
    real clear = std::numeric_limits<real>::max();
    for (const Vector& pocket : pockets)
        clear = std::min(clear, std::fabs(pocket.getX()) - pocketSize * POCKET_TEST_MARGIN);
    return clear;
}

// On the potting table a ball drops once its centre passes a pocket's fall line; otherwise a pocket
// is the designed capture radius round a point of the cushion lines.
int Physics::pocketAt(const Vector& pos) const {
    if (pottingMode) {
        int pocket = -1;
        return PocketGeometry::table().isBeyondFall(pos.getX(), pos.getZ(), pocket) ? pocket : -1;
    }
    const real reach = pocketSize * POCKET_TEST_MARGIN;
    for (std::size_t i = 0; i < pockets.size(); ++i) {
        const Vector d = pos - pockets[i];
        if (std::fabs(d.getX()) >= reach || std::fabs(d.getZ()) >= reach)
            continue;
        if (d.magnitude() < pocketSize)
            return static_cast<int>(i);
    }
    return -1;
}

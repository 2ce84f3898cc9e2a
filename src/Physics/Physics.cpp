#include "Physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "Common/Constants.h"
#include "Engine/GameState.h"
#include "Physics/ContactGenerator.h"
#include "Physics/ContactResolver.h"
#include "Physics/RigidBody.h"

namespace {
const real DEFAULT_POWER = 1.0f; // m/s
const real DEFAULT_POCKET_SIZE = static_cast<real>(POCKETSIZE);
const real POCKET_X = static_cast<real>(TABLEWIDTH / 2);
const real POCKET_Z = static_cast<real>(TABLELENGTH / 2);
// Where a ball centre meets a cushion, and (a little beyond 2 * BALLRADIUS * sqrt(1.02)) the farthest
// two centres can be and still be neighbours.
const double CUSHION_X_BOUND = TABLEWIDTH / 2 - BALLRADIUS;
const double CUSHION_Z_BOUND = TABLELENGTH / 2 - BALLRADIUS;
const double NEIGHBOUR_REACH = 0.0531;
// Farther than this many pocket radii from a pocket along one axis, a ball is clear of it whatever
// the rounding of the exact distance, which need not then be taken.
const real POCKET_TEST_MARGIN = 1.001f;
// Contact-free stretches are looked at again at least every few hundred steps.
const double MAX_CONTACT_FREE_GAP = 0.1; // metres

// Four corners and the two middle pockets, on the cushion lines.
std::vector<Vector> pocketCentres() {
    return {Vector(POCKET_X, 0, POCKET_Z),   Vector(POCKET_X, 0, -POCKET_Z), Vector(-POCKET_X, 0, POCKET_Z),
            Vector(-POCKET_X, 0, -POCKET_Z), Vector(POCKET_X, 0, 0),         Vector(-POCKET_X, 0, 0)};
}
} // namespace

Physics::Physics()
    : resolver(new ContactResolver()), generator(new ContactGenerator()), bodies(), contacts(),
      pockets(pocketCentres()), pocketSize(DEFAULT_POCKET_SIZE), white(nullptr),
      state(GameState::getInstance()), power(DEFAULT_POWER), accumulatedMicroSec(0), contactFreeSteps(0),
      reportedInPocket() {}

Physics::~Physics() {
    delete resolver;
    delete generator;
}

void Physics::reset() {
    bodies.clear();
    reportedInPocket.clear();
    state = GameState::getInstance();
    power = DEFAULT_POWER;
    pocketSize = DEFAULT_POCKET_SIZE;
    pockets = pocketCentres();
    accumulatedMicroSec = 0;
    contactFreeSteps = 0;
}

void Physics::add(RigidBody* b) {
    bodies.push_back(b);
    reportedInPocket.push_back(0);
    contactFreeSteps = 0;
}

void Physics::setCueBall(RigidBody* b) {
    white = b;
}

void Physics::hitCueBall(const Vector& normal, real _power, const Vector&) {
    if (white == nullptr) {
        std::cout << "PHYSICS:: NO CUE BALL TO STRIKE\n";
        std::cout.flush();
        return;
    }
    accumulatedMicroSec = 0;
    contactFreeSteps = 0;
    white->setAwake(true);
    white->updateVelocity(-normal * power * _power);
    std::cout.flush();
}

void Physics::increasePower() {
    power = std::min(static_cast<real>(power * 1.1), MAX_POWER);
}

void Physics::decreasePower() {
    power = static_cast<real>(power * 0.9);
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
        state->setCurrentState(GameState::HIT_BALL);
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

bool Physics::step(bool firstOfCall) {
    if (contactFreeSteps > 0)
        return stepContactFree(firstOfCall);
    integrate(STEP_SECONDS);
    findBallsInPocket();
    generator->findNeighbors(bodies);
    generator->generateContacts(bodies, contacts);
    resolver->resolveContacts(contacts);
    contactFreeSteps = planContactFreeSteps();
    return !isAnimationFinished();
}

// Sleeping balls do not move, so integrating only the balls that were moving changes nothing else;
// those that fall asleep now are still looked for in the pockets, where they stopped.
bool Physics::stepContactFree(bool firstOfCall) {
    --contactFreeSteps;
    for (const std::size_t i : moving)
        bodies[i]->integrate(STEP_SECONDS);
    if (firstOfCall)
        findBallsInPocket();
    else
        findMovingBallsInPocket();
    return std::any_of(moving.begin(), moving.end(), [this](std::size_t i) { return bodies[i]->isAwake(); });
}

// Rolling only slows a ball, so in n steps two balls close by at most 2 n times the fastest ball's
// travel in one step. The margins cover the rounding of the position updates.
int Physics::planContactFreeSteps() {
    moving.clear();
    double fastest = 0;                // m/s
    double gap = MAX_CONTACT_FREE_GAP; // metres any awake ball may close before something could change
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const RigidBody* const a = bodies[i];
        if (!a->isAwake())
            continue;
        moving.push_back(i);
        fastest = std::max(fastest, static_cast<double>(a->getVelocity().magnitude()));
        const Vector p = a->getPosition();
        gap = std::min({gap, CUSHION_X_BOUND - std::fabs(p.getX()), CUSHION_Z_BOUND - std::fabs(p.getZ())});
        const double reach = gap + NEIGHBOUR_REACH;
        double nearestSquared = reach * reach; // m^2, to the nearest other centre within reach
        for (std::size_t j = 0; j < bodies.size(); ++j) {
            const Vector d = bodies[j]->getPosition() - p;
            const double dx = d.getX();
            const double dz = d.getZ();
            if (j != i)
                nearestSquared = std::min(nearestSquared, dx * dx + dz * dz);
        }
        gap = std::min(gap, std::sqrt(nearestSquared) - NEIGHBOUR_REACH);
        if (gap <= 0)
            return 0;
    }
    const double closingPerStep = 2 * fastest * STEP_SECONDS * 1.05 + 1e-6;
    return static_cast<int>(gap / closingPerStep);
}

void Physics::integrate(real duration) {
    for (RigidBody* body : bodies)
        if (body->isAwake())
            body->integrate(duration);
}

bool Physics::isAnimationFinished() {
    return std::none_of(bodies.begin(), bodies.end(), [](const RigidBody* b) { return b->isAwake(); });
}

void Physics::debug() {
    for (const RigidBody* body : bodies)
        std::cout << body->getPosition();
}

void Physics::processNotification(ISubject* subject) {
    if (subject->getType() != ISubject::State)
        return;
    if (static_cast<GameState*>(subject)->getCurrentState() == GameState::MAIN_MENU)
        reset();
}

// A ball in a pocket is only reported; it stays in play where it is.
void Physics::findBallsInPocket() {
    const real clearHalfWidth = pocketClearHalfWidth();
    for (std::size_t i = 0; i < bodies.size(); ++i)
        reportIfInPocket(i, clearHalfWidth);
}

void Physics::findMovingBallsInPocket() {
    const real clearHalfWidth = pocketClearHalfWidth();
    for (const std::size_t i : moving)
        reportIfInPocket(i, clearHalfWidth);
}

void Physics::reportIfInPocket(std::size_t i, real clearHalfWidth) {
    if (reportedInPocket[i])
        return;
    const Vector p = bodies[i]->getPosition();
    if (std::fabs(p.getX()) < clearHalfWidth || !isInPocket(p))
        return;
    reportedInPocket[i] = 1;
    std::cout << "IS IN POCKET: " << bodies[i]->getNumber() << '\n';
}

real Physics::pocketClearHalfWidth() const {
    real clear = std::numeric_limits<real>::max();
    for (const Vector& pocket : pockets)
        clear = std::min(clear, std::fabs(pocket.getX()) - pocketSize * POCKET_TEST_MARGIN);
    return clear;
}

bool Physics::isInPocket(const Vector& pos) {
    const real reach = pocketSize * POCKET_TEST_MARGIN;
    for (const Vector& pocket : pockets) {
        const Vector d = pos - pocket;
        if (std::fabs(d.getX()) >= reach || std::fabs(d.getZ()) >= reach)
            continue;
        if (d.magnitude() < pocketSize)
            return true;
    }
    return false;
}

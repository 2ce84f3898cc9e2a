#include "Physics/Physics.h"

#include <algorithm>
#include <iostream>

#include "Common/Constants.h"
#include "Engine/GameState.h"
#include "Physics/ContactGenerator.h"
#include "Physics/ContactResolver.h"
#include "Physics/RigidBody.h"

namespace {
const real DEFAULT_POWER = 1.0f;        // m/s
const real DEFAULT_POCKET_SIZE = static_cast<real>(POCKETSIZE);
const real POCKET_X = static_cast<real>(TABLEWIDTH / 2);
const real POCKET_Z = static_cast<real>(TABLELENGTH / 2);

// Four corners and the two middle pockets, on the cushion lines.
std::vector<Vector> pocketCentres() {
    return {Vector(POCKET_X, 0, POCKET_Z),  Vector(POCKET_X, 0, -POCKET_Z), Vector(-POCKET_X, 0, POCKET_Z),
            Vector(-POCKET_X, 0, -POCKET_Z), Vector(POCKET_X, 0, 0),        Vector(-POCKET_X, 0, 0)};
}
} // namespace

Physics::Physics()
    : resolver(new ContactResolver()), generator(new ContactGenerator()), bodies(), contacts(),
      pockets(pocketCentres()), pocketSize(DEFAULT_POCKET_SIZE), white(nullptr), state(GameState::getInstance()),
      power(DEFAULT_POWER), accumulatedMicroSec(0), reportedInPocket() {}

Physics::~Physics() {
    delete resolver;
    delete generator;
}

void Physics::reset() {
    bodies.clear();
    state = GameState::getInstance();
    power = DEFAULT_POWER;
    pocketSize = DEFAULT_POCKET_SIZE;
    pockets = pocketCentres();
    accumulatedMicroSec = 0;
}

void Physics::add(RigidBody* b) { bodies.push_back(b); }

void Physics::setCueBall(RigidBody* b) { white = b; }

void Physics::hitCueBall(const Vector& normal, real _power, const Vector&) {
    if (white == nullptr) {
        std::cout << "PHYSICS:: NO CUE BALL TO STRIKE\n";
        std::cout.flush();
        return;
    }
    accumulatedMicroSec = 0;
    white->setAwake(true);
    white->updateVelocity(-normal * power * _power);
    std::cout.flush();
}

void Physics::increasePower() { power = std::min(static_cast<real>(power * 1.1), MAX_POWER); }

void Physics::decreasePower() { power = static_cast<real>(power * 0.9); }

void Physics::physicsUpdate(real durationInMicroSec) {
    accumulatedMicroSec += admissibleElapsed(durationInMicroSec);
    reportedInPocket.assign(bodies.size(), 0);
    while (accumulatedMicroSec >= STEP_MICROSECONDS && !isAnimationFinished()) {
        accumulatedMicroSec -= STEP_MICROSECONDS;
        step();
    }
    if (isAnimationFinished()) {
        accumulatedMicroSec = 0;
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

void Physics::step() {
    integrate(STEP_SECONDS);
    findBallsInPocket();
    generator->findNeighbors(bodies);
    generator->generateContacts(bodies, contacts);
    resolver->resolveContacts(contacts);
}

void Physics::integrate(real duration) {
    for (RigidBody* body : bodies)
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
    reportedInPocket.resize(bodies.size(), 0);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (reportedInPocket[i] || !isInPocket(bodies[i]->getPosition()))
            continue;
        reportedInPocket[i] = 1;
        std::cout << "IS IN POCKET: " << bodies[i]->getNumber() << '\n';
    }
}

bool Physics::isInPocket(const Vector& pos) {
    for (const Vector& pocket : pockets)
        if ((pos - pocket).magnitude() < pocketSize)
            return true;
    return false;
}

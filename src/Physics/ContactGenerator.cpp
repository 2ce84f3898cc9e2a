#include "Physics/ContactGenerator.h"

#include <cmath>

#include "Common/Constants.h"
#include "Common/PocketGeometry.h"
#include "Physics/RigidBody.h"

namespace {
const double CONTACT_DISTANCE = 2 * BALLRADIUS; // between touching centres, metres
const double HALF_WIDTH = TABLEWIDTH / 2;       // side cushion faces at x = +-HALF_WIDTH
const double HALF_LENGTH = TABLELENGTH / 2;     // end cushion faces at z = +-HALF_LENGTH
const double X_BOUND = ContactGenerator::CUSHION_X_BOUND;
const double Z_BOUND = ContactGenerator::CUSHION_Z_BOUND;

// Only the first cushion a ball has crossed is reported: a ball in a corner meets the side cushion
// this step and the end cushion, if still there, in a later one.
void appendCushionContact(RigidBody* ball, std::vector<Contact>& contacts) {
    const Vector p = ball->getPosition();
    const double x = p.getX();
    const double z = p.getZ();
    if (x < -X_BOUND)
        contacts.emplace_back(Vector(1, 0, 0), static_cast<real>(BALLRADIUS - (x + HALF_WIDTH)), ball,
                              nullptr);
    else if (x > X_BOUND)
        contacts.emplace_back(Vector(-1, 0, 0), static_cast<real>(BALLRADIUS - (HALF_WIDTH - x)), ball,
                              nullptr);
    else if (z < -Z_BOUND)
        contacts.emplace_back(Vector(0, 0, 1), static_cast<real>(BALLRADIUS - (z + HALF_LENGTH)), ball,
                              nullptr);
    else if (z > Z_BOUND)
        contacts.emplace_back(Vector(0, 0, -1), static_cast<real>(BALLRADIUS - (HALF_LENGTH - z)), ball,
                              nullptr);
}

// On the potting table the cushions stop at the pockets' jaws: the nearest wall within a ball's radius
// is the one it touches. The mouths are wider than a ball short of their fall lines, so a ball meets
// one wall at a time there too.
void appendPocketedCushionContact(RigidBody* ball, std::vector<Contact>& contacts) {
    const Vector p = ball->getPosition();
    PocketGeometry::WallContact wall{};
    if (!PocketGeometry::table().nearestWall(p.getX(), p.getZ(), BALLRADIUS, wall))
        return;
    const Vector normal(static_cast<real>(wall.normal.x), 0, static_cast<real>(wall.normal.z));
    contacts.emplace_back(normal, static_cast<real>(BALLRADIUS - wall.distance), ball, nullptr);
    contacts.back().setJaw(wall.jaw);
}

bool samePlace(const Vector& a, const Vector& b) {
    return a.getX() == b.getX() && a.getY() == b.getY() && a.getZ() == b.getZ();
}

// A cheap test that two centres are too far apart along one axis to touch; the margin keeps it clear
// of any rounding in the exact distance that decides.
const real CONTACT_SEPARATED_ALONG_AXIS = static_cast<real>(CONTACT_DISTANCE * 1.001);

bool farApartAlongAnAxis(const Vector& d) {
    return std::fabs(d.getX()) >= CONTACT_SEPARATED_ALONG_AXIS ||
           std::fabs(d.getZ()) >= CONTACT_SEPARATED_ALONG_AXIS ||
           std::fabs(d.getY()) >= CONTACT_SEPARATED_ALONG_AXIS;
}

// Two centres relPos apart touch when nearer than CONTACT_DISTANCE; distance is set when they may.
bool touchingAt(const Vector& relPos, real& distance) {
    if (farApartAlongAnAxis(relPos))
        return false;
    distance = relPos.magnitude();
    return distance < CONTACT_DISTANCE;
}

// Two balls in the same place have no line of centres. They are pushed apart along the line on which
// they closed, so the overlap and the collision are resolved as a head-on hit; balls that were not
// closing either are parted across the table, the first ball of the contact towards +x.
Vector coincidentNormal(const RigidBody* a, const RigidBody* b) {
    const Vector closing = a->getVelocity() - b->getVelocity();
    if (closing.squareMagnitude() > 0)
        return -closing.unit();
    return Vector(1, 0, 0);
}

// Each touching pair is one contact: two moving balls are met once, from the earlier of the list,
// since a second contact would part them by the overlap again and leave them apart instead of
// touching. A moving ball meets a resting one wherever the resting one stands in the list.
bool pairMetFromTheOtherBall(std::size_t i, std::size_t j, const RigidBody& other) {
    return j < i && other.isAwake();
}
} // namespace

void ContactGenerator::findNeighbors(std::vector<RigidBody*>& bodies) {
    if (bodies != listedBodies)
        rebuildAllNeighbors(bodies);
    else
        rebuildNeighborsNearMoved(bodies);
    rememberPositions(bodies);
}

void ContactGenerator::forgetBodies() {
    listedBodies.clear();
    listedPositions.clear();
}

void ContactGenerator::rebuildAllNeighbors(std::vector<RigidBody*>& bodies) {
    RigidBody::findAllNeighbors(bodies);
    listedBodies = bodies;
}

// A ball that did not move keeps its list unless a ball that moved was on it or is now close to it.
// Being neighbours is symmetric, so those balls are the moved ball's neighbours before and after.
// With more than a couple of balls moved, building every list at once, each pair measured once,
// costs less than rebuilding those lists one by one.
void ContactGenerator::rebuildNeighborsNearMoved(std::vector<RigidBody*>& bodies) {
    std::size_t moved = 0;
    for (std::size_t i = 0; i < bodies.size() && moved <= MOST_MOVED_REBUILT_ONE_BY_ONE; ++i)
        moved += samePlace(bodies[i]->getPosition(), listedPositions[i]) ? 0 : 1;
    if (moved == 0)
        return;
    if (moved > MOST_MOVED_REBUILT_ONE_BY_ONE) {
        RigidBody::findAllNeighbors(bodies);
        return;
    }
    needsRebuild.assign(bodies.size(), 0);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (samePlace(bodies[i]->getPosition(), listedPositions[i]))
            continue;
        markNeighbors(*bodies[i], bodies);
        bodies[i]->findNeighbors(bodies);
        markNeighbors(*bodies[i], bodies);
        needsRebuild[i] = 0;
    }
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (needsRebuild[i])
            bodies[i]->findNeighbors(bodies);
}

// A neighbour list follows the order of the body list, so one walk along both finds every index.
void ContactGenerator::markNeighbors(const RigidBody& body, const std::vector<RigidBody*>& bodies) {
    std::size_t j = 0;
    for (const RigidBody* other : body.getNeighbors()) {
        while (j < bodies.size() && bodies[j] != other)
            ++j;
        if (j < bodies.size())
            needsRebuild[j] = 1;
    }
}

void ContactGenerator::rememberPositions(const std::vector<RigidBody*>& bodies) {
    listedPositions.resize(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i)
        listedPositions[i] = bodies[i]->getPosition();
}

std::vector<Contact> ContactGenerator::generateContacts(std::vector<RigidBody*>& bodies) {
    std::vector<Contact> contacts;
    generateContacts(bodies, contacts);
    return contacts;
}

void ContactGenerator::generateContacts(std::vector<RigidBody*>& bodies, std::vector<Contact>& contacts) {
    contacts.clear();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        RigidBody* const a = bodies[i];
        // A sleeping ball never starts a contact; it can only be the second ball of one.
        if (!a->isAwake())
            continue;
        if (pocketedCushions)
            appendPocketedCushionContact(a, contacts);
        else
            appendCushionContact(a, contacts);
        const Vector p = a->getPosition();
        for (std::size_t j = 0; j < bodies.size(); ++j) {
            RigidBody* const b = bodies[j];
            if (j == i || pairMetFromTheOtherBall(i, j, *b))
                continue;
            const Vector relPos = p - b->getPosition();
            real distance = 0;
            if (!touchingAt(relPos, distance))
                continue;
            const Vector normal = distance > 0 ? relPos.unit() : coincidentNormal(a, b);
            contacts.emplace_back(normal, static_cast<real>(CONTACT_DISTANCE - distance), a, b);
        }
    }
    // The potting table is the snooker table, whose balls carry their whole spin.
    if (pocketedCushions)
        for (Contact& contact : contacts)
            contact.setSnookerTable(true);
}

bool ContactGenerator::touchesCushion(const RigidBody& ball) const {
    const Vector p = ball.getPosition();
    if (pocketedCushions) {
        PocketGeometry::WallContact wall{};
        return PocketGeometry::table().nearestWall(p.getX(), p.getZ(), BALLRADIUS, wall);
    }
    return std::fabs(p.getX()) > X_BOUND || std::fabs(p.getZ()) > Z_BOUND;
}

bool ContactGenerator::touching(const RigidBody& a, const RigidBody& b) {
    real distance = 0;
    return touchingAt(a.getPosition() - b.getPosition(), distance);
}

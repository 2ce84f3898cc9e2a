#include "Physics/Contact.h"

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"
#include "Physics/BallImpact.h"
#include "Physics/CushionImpact.h"
#include "Physics/RigidBody.h"

namespace {
// Two balls' speeds along their line of centres, measured from the first towards the second, m/s.
struct LineSpeeds {
    double first;
    double second;
};

// In a closing impact of two equal balls the striker gives up its whole closing speed, so that it ends
// with the other ball's speed along the line of centres, and the struck ball takes restitution of it.
// The striker is the first ball of the contact unless the second is the faster along the line, as
// when a ball runs into one that is drifting ahead of it: either way the struck ball ends between the
// two speeds, so an impact never adds energy. Speeds along one line, m/s.
bool secondIsTheStriker(double firstAlongLine, double secondAlongLine) {
    return std::fabs(secondAlongLine) > std::fabs(firstAlongLine);
}

// The same impact for speeds measured from the first ball towards the second (first > second). On
// the snooker table the two share the impulse as free balls do, (1 + e) / 2 of the closing speed.
LineSpeeds afterImpact(const LineSpeeds& before, double restitution, bool snookerTable) {
    const double closing = before.first - before.second;
    if (snookerTable) {
        const double change = (1 + BallImpact::RESTITUTION) / 2 * closing;
        return {before.first - change, before.second + change};
    }
    if (secondIsTheStriker(before.first, before.second))
        return {before.first - restitution * closing, before.first};
    return {before.second, before.second + restitution * closing};
}

double squaredSpeed(const Vector& v) {
    const double x = v.getX();
    const double z = v.getZ();
    return x * x + z * z;
}

// velocity as alongFirst * first + alongSecond * second, for two different directions of the table
// plane; false when the two are parallel.
bool partsAlong(const Vector& velocity, const Vector& first, const Vector& second, double& alongFirst,
                double& alongSecond) {
    const double fx = first.getX(), fz = first.getZ();
    const double sx = second.getX(), sz = second.getZ();
    const double vx = velocity.getX(), vz = velocity.getZ();
    const double determinant = fx * sz - fz * sx;
    if (determinant == 0)
        return false;
    alongFirst = (vx * sz - vz * sx) / determinant;
    alongSecond = (fx * vz - fz * vx) / determinant;
    return true;
}

// Side against a cushion, after Han 2005 ("Dynamics in carom and three cushion billiards", J. Mech.
// Sci. Tech. 19), as pooltool implements it. The cushion nose meets the ball CUSHIONHEIGHT above the
// cloth (36.75 mm, the contact height Mathavan et al. 2010 measured on a snooker cushion), so the
// line from the ball's centre to the nose rises at asin(h / R - 1).
const double CUSHION_NOSE_COSINE = std::cos(std::asin(CUSHIONHEIGHT / BALLRADIUS - 1));
// Ball against cushion friction (Mathavan et al. 2010, snooker cushion).
const double CUSHION_FRICTION = 0.14;
// Han's factor 7/2 between an impulse along the cushion and the slip it takes away (per unit mass).
const double HAN_SLIP_PER_IMPULSE = 3.5;

// A ball's velocity after an impact along direction changed its speed along it from one value to another.
Vector changedAlong(const Vector& velocity, const Vector& direction, double from, double to) {
    return velocity + direction * static_cast<real>(to - from);
}
} // namespace

Contact::Contact(Vector _normal, RigidBody* b1, RigidBody* b2) : Contact(_normal, 0, b1, b2) {}

Contact::Contact(Vector _normal, real p, RigidBody* b1, RigidBody* b2)
    : body{b1, b2}, normal(_normal), penetration(p), restitution(RESTITUTION),
      cushionRestitution(CUSHION_RESTITUTION), groupDepth(0), handOversLeft(nullptr), jaw(-1),
      snookerTable(false) {}

void Contact::setSnookerTable(bool on) {
    snookerTable = on;
}

real Contact::calculateRelativeVelocity() const {
    if (body[1] == nullptr)
        return body[0]->getVelocity() * normal;
    return (body[0]->getVelocity() - body[1]->getVelocity()) * normal;
}

void Contact::resolve(real duration) {
    resolveInterpenetration(duration);
    resolveVelocity(duration);
    passOnThroughGroup(duration);
}

// Two moving balls share the correction equally; a ball against a cushion or a resting ball makes it
// alone.
void Contact::resolveInterpenetration(real duration) {
    if (penetration <= 0)
        return;
    if (body[1] == nullptr || !body[1]->isAwake()) {
        moveOutAlone(duration);
        return;
    }
    body[0]->updatePosition(normal * (penetration / 2));
    body[1]->updatePosition(normal * (-penetration / 2));
}

// A ball that ran into the contact during the step is moved back along its own path, so that it
// leaves the contact where it would have touched. That move is only sound while it stays within what
// the ball travelled in the step: a ball that meets a cushion or a ball almost tangentially, or that
// another contact pushed in, would be sent far along its path for a tiny overlap. It is pushed
// straight out along the normal instead, by no more than the overlap.
void Contact::moveOutAlone(real duration) {
    RigidBody* const mover = body[0];
    const Vector velocity = mover->getVelocity();
    const real speedAlongNormal = velocity * normal;
    if (speedAlongNormal != 0) {
        const real timeBack = penetration / speedAlongNormal; // seconds; negative when moving in
        if (std::fabs(timeBack) <= duration) {
            mover->updatePosition(velocity * timeBack);
            return;
        }
    }
    mover->updatePosition(normal * penetration);
}

void Contact::resolveVelocity(real) {
    const real relVel = calculateRelativeVelocity();
    if (relVel >= 0)
        return;
    if (snookerTable) {
        resolveSnookerVelocity();
        return;
    }
    if (body[1] == nullptr) {
        // The cushion mirrors the ball and takes 30 % of its whole speed, running speed included.
        body[0]->updateVelocity(normal * (-2 * relVel));
        body[0]->setVelocity(body[0]->getVelocity() * cushionRestitution);
        if (body[0]->getSpin().side != 0)
            takeSideOffCushion(-relVel);
        return;
    }
    if (!body[1]->isAwake())
        body[1]->setAwake(true);
    if (secondIsTheStriker(body[0]->getVelocity() * normal, body[1]->getVelocity() * normal)) {
        body[1]->updateVelocity(normal * relVel);
        if (!body[0]->isAwake())
            body[0]->setAwake(true);
        body[0]->updateVelocity((-normal) * relVel * restitution);
        return;
    }
    // The striker gives up its whole closing speed; the struck ball takes 0.995 of it.
    body[0]->updateVelocity((-normal) * relVel);
    body[1]->updateVelocity((normal * relVel) * restitution);
}

void Contact::resolveSnookerVelocity() {
    if (body[1] == nullptr) {
        CushionImpact::resolve(*body[0], normal);
        return;
    }
    body[0]->setAwake(true);
    body[1]->setAwake(true);
    BallImpact::resolve(*body[0], *body[1], normal);
}

// Side makes the ball's contact point slip along the cushion nose at R w cos(theta) (Han's tangential
// slip, of which the rest, the ball's own running speed, is the cushion rebound above). Friction
// against that slip gives an impulse along the cushion, at most what would stop the slip (Han's
// sticking case) and at most the cushion friction times the normal impulse of the rebound (his
// sliding case). It pushes the ball along the cushion the way the side turns (running side lengthens
// the angle off the cushion, check side shortens it) and spins the side down by the same impulse.
void Contact::takeSideOffCushion(real closingSpeed) {
    RigidBody* const ball = body[0];
    Spin spin = ball->getSpin();
    const Vector along(normal.getZ(), 0, -normal.getX()); // the vertical axis crossed with the normal
    const double slipSpeed = BALLRADIUS * spin.side * CUSHION_NOSE_COSINE;
    const double normalImpulse = (1 + cushionRestitution) * closingSpeed * CUSHION_NOSE_COSINE;
    const double stopping = std::fabs(slipSpeed) / HAN_SLIP_PER_IMPULSE;
    const double impulse = std::copysign(std::min(stopping, CUSHION_FRICTION * normalImpulse), slipSpeed);
    ball->updateVelocity(along * static_cast<real>(impulse));
    spin.side -= static_cast<real>(2.5 * CUSHION_NOSE_COSINE * impulse / BALLRADIUS);
    ball->setSpin(spin);
}

// The push is handed on even when this contact changed no velocity: the ball behind may still be
// pressing on the cluster. The first contact of a walk holds the walk's hand-over budget.
void Contact::passOnThroughGroup(real duration) {
    if (body[1] == nullptr || !body[1]->isPartOfGroup() || groupDepth >= MAX_GROUP_DEPTH)
        return;
    if (handOversLeft != nullptr) {
        resolveGroupVelocity(duration, normal, body[1]);
        return;
    }
    int budget = MAX_HAND_OVERS;
    handOversLeft = &budget;
    resolveGroupVelocity(duration, normal, body[1]);
    handOversLeft = nullptr;
}

Contact Contact::handOverContact(RigidBody* b, RigidBody* x) const {
    Contact push((b->getPosition() - x->getPosition()).unit(), b, x);
    push.groupDepth = groupDepth + 1;
    push.handOversLeft = handOversLeft;
    push.snookerTable = snookerTable;
    return push;
}

void Contact::handOver(real duration, RigidBody* b, RigidBody* x) const {
    if (*handOversLeft <= 0)
        return;
    Contact push = handOverContact(b, x);
    if (push.calculateRelativeVelocity() < 0) {
        --*handOversLeft;
        push.resolve(duration);
    }
}

// b has just been pushed along -normal. The neighbour ahead nearest to straight ahead on each side
// takes the push on. With one on each side the push is split between the two lines of centres, or,
// where a split would hand on more than came in, passed to one neighbour at a time, the nearer to
// straight ahead first, b keeping what each does not take: every hand-over is then an ordinary
// impact, which can only lose energy.
void Contact::resolveGroupVelocity(real duration, Vector normal, RigidBody* b) {
    const Vector pushDirection = -normal;
    RigidBody* const left = b->findLeft(pushDirection);
    RigidBody* const right = b->findRight(pushDirection);
    if (left == nullptr && right == nullptr)
        return;
    if (left == nullptr || right == nullptr || left == right) {
        handOver(duration, b, left != nullptr ? left : right);
        return;
    }
    if (splitBetween(duration, b, left, right))
        return;
    const Vector position = b->getPosition();
    const bool leftFirst = (left->getPosition() - position).unit() * pushDirection >=
                           (right->getPosition() - position).unit() * pushDirection;
    handOver(duration, b, leftFirst ? left : right);
    handOver(duration, b, leftFirst ? right : left);
}

// In a cluster of touching balls the lines from b to its two neighbours ahead are 60 degrees apart.
// b's velocity is taken as the sum of a part along each line (both pointing ahead), and each part
// meets its neighbour as an ordinary impact; b keeps what the two neighbours leave it. A ball pushed
// between two resting neighbours that touch each other thus passes its whole motion on, 0.995 of each
// part to the neighbour on its line. When the parts would carry more energy between them than b had
// (the neighbours more than a right angle apart, or b moving outside the angle between them), or the
// neighbours' own motion would make the two impacts together gain energy, there is no split.
bool Contact::splitBetween(real duration, RigidBody* b, RigidBody* left, RigidBody* right) const {
    if (*handOversLeft < 2)
        return false;
    const Vector towardsLeft = (left->getPosition() - b->getPosition()).unit();
    const Vector towardsRight = (right->getPosition() - b->getPosition()).unit();
    const Vector velocity = b->getVelocity();
    double alongLeft = 0;
    double alongRight = 0;
    if (!partsAlong(velocity, towardsLeft, towardsRight, alongLeft, alongRight) ||
        !(alongLeft > 0 && alongRight > 0))
        return false;

    const LineSpeeds leftBefore{alongLeft, left->getVelocity() * towardsLeft};
    const LineSpeeds rightBefore{alongRight, right->getVelocity() * towardsRight};
    const bool toLeft = leftBefore.first > leftBefore.second;
    const bool toRight = rightBefore.first > rightBefore.second;
    const LineSpeeds leftAfter = toLeft ? afterImpact(leftBefore, restitution, snookerTable) : leftBefore;
    const LineSpeeds rightAfter = toRight ? afterImpact(rightBefore, restitution, snookerTable) : rightBefore;
    const Vector bAfter =
        towardsLeft * static_cast<real>(leftAfter.first) + towardsRight * static_cast<real>(rightAfter.first);
    const Vector leftVelocity =
        changedAlong(left->getVelocity(), towardsLeft, leftBefore.second, leftAfter.second);
    const Vector rightVelocity =
        changedAlong(right->getVelocity(), towardsRight, rightBefore.second, rightAfter.second);
    const double energyBefore =
        squaredSpeed(velocity) + squaredSpeed(left->getVelocity()) + squaredSpeed(right->getVelocity());
    const double energyAfter =
        squaredSpeed(bAfter) + squaredSpeed(leftVelocity) + squaredSpeed(rightVelocity);
    if (energyAfter > energyBefore)
        return false;

    b->setVelocity(bAfter);
    RigidBody* const neighbours[2] = {left, right};
    const bool handed[2] = {toLeft, toRight};
    const Vector given[2] = {leftVelocity, rightVelocity};
    for (int i = 0; i < 2; ++i)
        if (handed[i]) {
            --*handOversLeft;
            neighbours[i]->setAwake(true);
            neighbours[i]->setVelocity(given[i]);
        }
    for (int i = 0; i < 2; ++i)
        if (handed[i])
            handOverContact(b, neighbours[i]).passOnThroughGroup(duration);
    return true;
}

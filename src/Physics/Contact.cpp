#include "Physics/Contact.h"

#include "Common/Constants.h"
#include "Physics/RigidBody.h"

namespace {
// 2 / sqrt(3) = 1 / sin 60 degrees: in a cluster of touching balls the lines to the two balls ahead
// are 60 degrees apart, and this recovers the push along each line from the part of the velocity at
// right angles to the other.
const double SPLIT_FACTOR = 1.1547005383792515;
} // namespace

Contact::Contact(Vector _normal, RigidBody* b1, RigidBody* b2) : Contact(_normal, 0, b1, b2) {}

Contact::Contact(Vector _normal, real p, RigidBody* b1, RigidBody* b2)
    : body{b1, b2}, normal(_normal), penetration(p), restitution(RESTITUTION),
      cushionRestitution(CUSHION_RESTITUTION), groupDepth(0) {}

real Contact::calculateRelativeVelocity() const {
    if (body[1] == nullptr)
        return body[0]->getVelocity() * normal;
    return (body[0]->getVelocity() - body[1]->getVelocity()) * normal;
}

void Contact::resolve(real duration) {
    resolveInterpenetration(duration);
    resolveVelocity(duration);
    // The push is handed on even when this contact changed no velocity: the ball behind may still be
    // pressing on the cluster.
    if (body[1] != nullptr && body[1]->isPartOfGroup() && groupDepth < MAX_GROUP_DEPTH)
        resolveGroupVelocity(duration, normal, body[1]);
}

// A ball against a cushion or a resting ball is moved back along its own path, so that it leaves the
// contact where it would have touched; two moving balls share the correction equally.
void Contact::resolveInterpenetration(real) {
    if (penetration <= 0)
        return;
    RigidBody* const mover = body[0];
    if (body[1] == nullptr || !body[1]->isAwake()) {
        const Vector velocity = mover->getVelocity();
        const real speedAlongNormal = velocity * normal;
        if (speedAlongNormal == 0) {
            mover->updatePosition(normal * penetration);
        } else {
            const real timeBack = penetration / speedAlongNormal; // seconds; negative when moving in
            mover->updatePosition(velocity * timeBack);
        }
        return;
    }
    mover->updatePosition(normal * (penetration / 2));
    body[1]->updatePosition(normal * (-penetration / 2));
}

void Contact::resolveVelocity(real) {
    const real relVel = calculateRelativeVelocity();
    if (relVel >= 0)
        return;
    if (body[1] == nullptr) {
        // The cushion mirrors the ball and takes 30 % of its whole speed, running speed included.
        body[0]->updateVelocity(normal * (-2 * relVel));
        body[0]->setVelocity(body[0]->getVelocity() * cushionRestitution);
        return;
    }
    // The striker gives up its whole closing speed; the struck ball takes 0.995 of it.
    body[0]->updateVelocity((-normal) * relVel);
    if (!body[1]->isAwake())
        body[1]->setAwake(true);
    body[1]->updateVelocity((normal * relVel) * restitution);
}

void Contact::handOver(real duration, RigidBody* b, RigidBody* x, const Vector& towardsB) const {
    Contact push(towardsB, b, x);
    push.groupDepth = groupDepth + 1;
    if (push.calculateRelativeVelocity() < 0)
        push.resolve(duration);
}

// b has just been pushed along -normal. The neighbour ahead nearest to straight ahead on each side
// takes the push on; with one on each side, b's velocity is split between the two lines of centres.
void Contact::resolveGroupVelocity(real duration, Vector normal, RigidBody* b) {
    const Vector pushDirection = -normal;
    RigidBody* const left = b->findLeft(pushDirection);
    RigidBody* const right = b->findRight(pushDirection);
    if (left == nullptr && right == nullptr)
        return;
    if (left == nullptr || right == nullptr || left == right) {
        RigidBody* const ahead = left != nullptr ? left : right;
        handOver(duration, b, ahead, (b->getPosition() - ahead->getPosition()).unit());
        return;
    }
    const Vector lNormal = (b->getPosition() - left->getPosition()).unit();
    const Vector rNormal = (b->getPosition() - right->getPosition()).unit();
    const Vector trueVel = b->getVelocity();
    const Vector rProj = trueVel.project(rNormal.perp2D());
    const Vector lProj = trueVel.project(lNormal.perp2D());
    const real alpha = static_cast<real>(rProj.magnitude() * SPLIT_FACTOR);
    const real beta = static_cast<real>(lProj.magnitude() * SPLIT_FACTOR);

    b->setVelocity(-lNormal * alpha);
    handOver(duration, b, left, lNormal);
    b->setVelocity(-rNormal * beta);
    handOver(duration, b, right, rNormal);
    // What the two lines of centres do not explain stays with b, whatever the hand-overs left there.
    b->setVelocity(trueVel + lNormal * alpha + rNormal * beta);
}

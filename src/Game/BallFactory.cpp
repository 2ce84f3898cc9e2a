/*
 * Makes bare rigid bodies and puts each in play at its centre; the other hooks do nothing.
 */
#include "Game/BallFactory.h"

#include "Physics/RigidBody.h"

BallFactory::~BallFactory() = default;

void BallFactory::forgetBalls() {}

RigidBody* BallFactory::makeBall(Color, const Vector& centre) {
    RigidBody* ball = new RigidBody();
    ball->returnToPlay(centre);
    return ball;
}

void BallFactory::rackComplete() {}

#pragma once

#include <vector>

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Engine/INotifiable.h"
#include "Physics/Contact.h"

class ContactGenerator;
class ContactResolver;
class GameState;
class RigidBody;

// The world in which the balls move: the balls in play, the pockets, the cue ball and the shot power.
class Physics : public INotifiable {
public:
    Physics();

    void reset();
    void add(RigidBody* b);
    void setCueBall(RigidBody* b);
    // Wakes the cue ball and adds -normal * power * _power to its velocity.
    void hitCueBall(const Vector& normal, real _power, const Vector& stick);
    void increasePower();
    void decreasePower();
    // The speed a strike gives the cue ball, m/s.
    real getPower() const { return power; }
    // Advances the world by the real time elapsed since the previous call, in microseconds.
    void physicsUpdate(real durationInMicroSec);
    void integrate(real duration);
    bool isAnimationFinished();
    void debug();
    void processNotification(ISubject* subject) override;

private:
    void findBallsInPocket();
    bool isInPocket(const Vector& pos);

    ContactResolver* resolver;
    ContactGenerator* generator;
    std::vector<RigidBody*> bodies; // not owned
    std::vector<Contact> contacts;
    std::vector<Vector> pockets;
    real pocketSize; // metres
    RigidBody* white;
    GameState* state;
    real power;      // m/s
};

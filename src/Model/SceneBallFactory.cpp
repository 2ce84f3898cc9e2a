/*
 * Fills the scene with heap-allocated balls and then the table, and empties the scene before
 * deleting the old table, so that it never keeps a pointer to a deleted one.
 */
#include "Model/SceneBallFactory.h"

#include "Model/Ball.h"
#include "Model/Scene.h"
#include "Model/Table.h"

SceneBallFactory::SceneBallFactory(Scene* scene) : scene(scene), table(nullptr) {}

SceneBallFactory::~SceneBallFactory() {
    delete table;
}

void SceneBallFactory::forgetBalls() {
    scene->reset();
    delete table;
    table = nullptr;
}

RigidBody* SceneBallFactory::makeBall(Color colour, const Vector& centre) {
    Ball* ball = new Ball(colour, centre);
    scene->add(ball);
    return ball;
}

void SceneBallFactory::rackComplete() {
    table = new Table(Vector(0, 0, 0));
    scene->add(table);
}

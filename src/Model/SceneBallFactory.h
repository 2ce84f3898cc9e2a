#pragma once

#include "Game/BallFactory.h"

class Scene;
class Table;

// Makes the frame's balls as drawable balls of the scene, and puts the table in the scene after them
// (the room drawn next relies on the state the table leaves). Owns the table of the current frame.
class SceneBallFactory : public BallFactory {
public:
    explicit SceneBallFactory(Scene* scene);
    ~SceneBallFactory() override;
    SceneBallFactory(const SceneBallFactory&) = delete;
    SceneBallFactory& operator=(const SceneBallFactory&) = delete;

    void forgetBalls() override;
    RigidBody* makeBall(Color colour, const Vector& centre) override;
    void rackComplete() override;

private:
    Scene* scene; // not owned
    Table* table; // owned; null before the first frame
};

#pragma once

#include "Common/Timer.h"
#include "Render/Camera.h"
#include "Game/INotifiable.h"

// While the game is paused the camera circles the table at a steady angular speed, taken from the
// time that passed rather than from the number of frames drawn, so it turns as fast on any machine;
// resuming puts the camera back where it was when the pause began, so a pause never spoils the aim.
class PauseOrbit : public INotifiable {
public:
    static constexpr double DEGREES_PER_SECOND = 6.0;

    explicit PauseOrbit(Camera* camera);

    // Remembers the view when a pause begins and restores it when the game goes on.
    void processNotification(ISubject* subject) override;
    // Circles on by the time since the previous turn (or since the pause began).
    void turn();
    // Circles on by the turn of that many seconds.
    void turnFor(double seconds);

private:
    Camera* camera; // not owned
    Camera::View atPause;
    bool paused;
    Timer sinceLastTurn;
};

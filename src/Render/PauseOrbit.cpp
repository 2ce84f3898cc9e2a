/*
 * Drives the paused camera: state notifications save or restore the view, and turn() advances the
 * orbit by the time elapsed since its last call.
 */
#include "Render/PauseOrbit.h"

#include "Game/GameState.h"

PauseOrbit::PauseOrbit(Camera* camera) : camera(camera), atPause(camera->getView()), paused(false) {}

void PauseOrbit::processNotification(ISubject* subject) {
    if (subject->getType() != ISubject::State)
        return;
    const GameState::State current = static_cast<GameState*>(subject)->getCurrentState();
    const bool nowPaused = current == GameState::PAUSE_HIT || current == GameState::PAUSE_ANI;
    // Acts only on a change, so moving from PAUSE_HIT to PAUSE_ANI does not overwrite the saved
    // view with a turned one.
    if (nowPaused && !paused) {
        atPause = camera->getView();
        sinceLastTurn.start();
    } else if (!nowPaused && paused) {
        camera->setView(atPause);
    }
    paused = nowPaused;
}

void PauseOrbit::turn() {
    const double microSeconds = sinceLastTurn.getTimerSnapshot();
    sinceLastTurn.start();
    turnFor(microSeconds * 1e-6);
}

void PauseOrbit::turnFor(double seconds) {
    camera->rotate(static_cast<real>(DEGREES_PER_SECOND * seconds));
}

/*
 * Keeps the camera's view and the session's aim in step, in both directions. A key's method first
 * changes the AimingView and then calls aimFromView(), which submits the direction now seen. The
 * session calls back through aimSet() and turnBegan() as to any listener. mayAim() guards each
 * submit, so a seat without the right to aim can move the camera but not the shot.
 */
#include "UI/ViewAiming.h"

#include <memory>

#include "Game/GameLogic.h"
#include "Opponent/Referee.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Render/Camera.h"
#include "Session/Session.h"

namespace {
// Metres per slide and degrees per turn of the camera keys.
constexpr real SLIDE_METRES = 0.05f;
constexpr real TURN_DEGREES = 1.0f;
} // namespace

ViewAiming::ViewAiming(Session* session, Camera* camera)
    : session(session), aiming(camera), ballAim() {
    // Registered in the body, when both members a callback uses are already built. The destructor
    // unregisters, so the session must outlive this object.
    session->addListener(this);
}

ViewAiming::~ViewAiming() {
    session->removeListener(this);
}

bool ViewAiming::mayAim() const {
    return session->allows(session->keyboardSeat(), Command::Kind::AIM) &&
           session->getPhysics().getCueBall() != nullptr;
}

// Dereferences the cue ball unchecked: call it only after mayAim() or a null check.
Vector ViewAiming::cueBall() const {
    return session->getPhysics().getCueBall()->getPosition();
}

void ViewAiming::aimFromView() {
    if (mayAim())
        session->submit(session->keyboardSeat(), Command::aim(-aiming.strikeNormal(), true));
}

void ViewAiming::aimAlong(const Vector& direction) {
    if (!mayAim())
        return;
    aiming.aimAlong(cueBall(), direction);
    aimFromView();
}

// Tests only for a cue ball, not mayAim(), so that an aim set for another seat is shown as well.
void ViewAiming::aimSet(const Vector& direction) {
    if (session->getPhysics().getCueBall() != nullptr)
        aiming.aimAlong(cueBall(), direction);
    aimFromView();
}

void ViewAiming::turnBegan(int) {
    aimFromView();
}

// The camera moves whoever's turn it is; the shot follows it only where the seat may aim.
// While the seat may aim, behind the cue ball the keys move the view about the ball.
void ViewAiming::slideCamera(int right, int up, int back) {
    // A null pointer tells the view that there is no ball to move about; the empty Vector is then
    // never passed on. Two steps right make 0.1 m.
    const Vector ball = mayAim() ? cueBall() : Vector();
    aiming.slideByKey(mayAim() ? &ball : nullptr, right * SLIDE_METRES, up * SLIDE_METRES,
                      back * SLIDE_METRES);
    aimFromView();
}

void ViewAiming::turnCamera(AimingView::Turn turn, int steps) {
    const Vector ball = mayAim() ? cueBall() : Vector();
    aiming.turnByKey(mayAim() ? &ball : nullptr, turn, steps * TURN_DEGREES);
    aimFromView();
}

void ViewAiming::turnShot(real degreesLeft) {
    if (mayAim())
        aiming.turnShot(cueBall(), degreesLeft);
    aimFromView();
}

void ViewAiming::circleCamera(real degreesLeft) {
    if (mayAim())
        aiming.circleCamera(cueBall(), degreesLeft);
    aimFromView();
}

// Takes a pointer to the member function so that the views from behind and from the top share one
// guard.
void ViewAiming::changeView(void (AimingView::*change)(const Vector& cueBall)) {
    if (mayAim())
        (aiming.*change)(cueBall());
    aimFromView();
}

void ViewAiming::lookFromBehind() {
    changeView(&AimingView::lookFromBehind);
}

void ViewAiming::toggleTopView() {
    changeView(&AimingView::toggleTopView);
}

void ViewAiming::aimAtBall(int step) {
    if (!mayAim())
        return;
    // The lambda holds a reference to this pointer, so the referee must live until step() returns.
    const std::unique_ptr<Referee> rules = session->referee();
    const auto rulesOn = [&rules](int number) { return rules->isOn(GameLogic::colourOf(number)); };
    // With no ball to offer, the view and the aim stay as they were.
    if (const RigidBody* aimed = ballAim.step(session->getPhysics(), step, rulesOn)) {
        aiming.aimAlong(cueBall(), aimed->getPosition() - cueBall());
        aimFromView();
    }
}

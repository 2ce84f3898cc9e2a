#include "UI/MouseAim.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"
#include "Opponent/PotGeometry.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Render/Camera.h"
#include "Session/Session.h"
#include "UI/ViewAiming.h"

MouseAim::MouseAim(Session* session, Camera* camera, ViewAiming* view)
    : session(session), camera(camera), view(view) {}

// A drag belongs to the button that began it; a press while the seat may not aim begins none, so a
// drag begun in the menu, during a shot or on the computer's turn does nothing when aiming starts
// under it.
void MouseAim::button(int button, int buttonState, int x, int y) {
    if (buttonState == GLUT_UP) {
        if (button == dragButton) {
            dragButton = -1;
            stroke.end();
            if (button == GLUT_LEFT_BUTTON && !dragMoved && view->mayAim())
                pointAt(x, y);
        }
        return;
    }
    if (!view->mayAim() ||
        (button != GLUT_LEFT_BUTTON && button != GLUT_RIGHT_BUTTON && button != GLUT_MIDDLE_BUTTON))
        return;
    // A click that places the cue ball in hand begins no drag.
    if (button == GLUT_LEFT_BUTTON && placeCueBallInHand(x, y))
        return;
    dragButton = button;
    dragLastX = x;
    dragLastY = y;
    dragMoved = false;
    dragRate.begin();
    if (button == GLUT_MIDDLE_BUTTON)
        stroke.begin({x, y, now()});
}

int MouseAim::now() const {
    return clock ? clock() : 0;
}

int MouseAim::strokeDrawnBack() const {
    return stroke.isStarted() && !stroke.isStruck() ? stroke.drawnBackPixels() : -1;
}

bool MouseAim::placeCueBallInHand(int x, int y) {
    Vector onCloth;
    return ballPlaneUnder(x, y, onCloth) &&
           session->submit(session->keyboardSeat(), Command::placeCueBall(onCloth));
}

bool MouseAim::ballPlaneUnder(int x, int y, Vector& onPlane) const {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return false;
    // The middle of the pixel, from the middle of the picture.
    const double across = 2.0 * (x + 0.5) / viewport[2] - 1;
    const double up = 1 - 2.0 * (y + 0.5) / viewport[3];
    return camera->ballPlaneAt(across, up, onPlane);
}

bool MouseAim::sightThrough(int x, int y, Vector& from, Vector& along) const {
    Vector onPlane;
    if (!ballPlaneUnder(x, y, onPlane))
        return false;
    from = camera->getEye();
    along = (onPlane - from).unit();
    return true;
}

namespace {
// How far along the line of sight it first meets the ball round centre, metres; negative: never.
double sightMeetsBall(const Vector& from, const Vector& along, const Vector& centre) {
    const Vector to = centre - from;
    const double ahead = to * along;
    const double missSquared = to.squareMagnitude() - ahead * ahead;
    const double r = BALLRADIUS;
    if (ahead <= 0 || missSquared > r * r)
        return -1;
    return ahead - std::sqrt(r * r - missSquared);
}

// A click within this of a pocket's middle on the balls' plane (metres) points at the pocket.
const double POCKET_CLICK_REACH = 0.08;
} // namespace

void MouseAim::pointAt(int x, int y) {
    Vector from, along;
    if (!sightThrough(x, y, from, along))
        return;
    const Physics& physics = session->getPhysics();
    const RigidBody* cue = physics.getCueBall();
    const RigidBody* hit = nullptr;
    double nearest = 0;
    for (const RigidBody* ball : physics.getBodies()) {
        const double at =
            ball != cue && ball->isInPlay() ? sightMeetsBall(from, along, ball->getPosition()) : -1;
        if (at >= 0 && (hit == nullptr || at < nearest)) {
            hit = ball;
            nearest = at;
        }
    }
    if (hit != nullptr) {
        pointedBall = hit->getNumber();
        view->aimAlong(hit->getPosition() - cue->getPosition());
        return;
    }
    const auto pointed =
        std::find_if(physics.getBodies().begin(), physics.getBodies().end(),
                     [this](const RigidBody* ball) { return ball->getNumber() == pointedBall; });
    if (pointed == physics.getBodies().end() || !(*pointed)->isInPlay())
        return;
    const RigidBody* object = *pointed;
    const Vector onPlane = from + along * static_cast<real>(-from.getY() / along.getY());
    for (int pocket = 0; pocket < POCKETCOUNT; ++pocket) {
        const Vector middle = onTable(POCKETS[pocket]);
        if ((onPlane - middle).magnitude() < POCKET_CLICK_REACH) {
            const Vector ghost =
                PotGeometry::ghostBall(object->getPosition(), PotGeometry::pocketAim(pocket));
            view->aimAlong(ghost - cue->getPosition());
            return;
        }
    }
}

// Dragging to the right takes the shot (or the camera) to the right; a stroke strikes as its push
// comes through.
void MouseAim::motion(int x, int y, bool fine) {
    if (dragButton < 0 || !view->mayAim())
        return;
    if (dragButton == GLUT_MIDDLE_BUTTON) {
        if (stroke.add({x, y, now()}))
            session->submit(session->keyboardSeat(), Command::strokeOf(stroke.faults()));
        return;
    }
    const int pixels = x - dragLastX;
    const int pixelsUp = dragLastY - y;
    dragMoved = dragMoved || pixels != 0;
    dragLastX = x;
    dragLastY = y;
    if (dragButton == GLUT_RIGHT_BUTTON && fine)
        raiseCue(pixelsUp);
    else if (dragButton == GLUT_LEFT_BUTTON)
        view->turnShot(-static_cast<real>(leftDragDegrees(pixels, fine)));
    else
        view->circleCamera(-static_cast<real>(pixels) * CIRCLE_DEGREES_PER_PIXEL);
}

// Untimed moves (no clock) turn at the slow rate, as do fine ones.
double MouseAim::leftDragDegrees(int pixels, bool fine) {
    if (fine)
        return pixels * static_cast<double>(FINE_DRAG_DEGREES_PER_PIXEL);
    if (!clock)
        return pixels * DragRate::SLOW_DEGREES_PER_PIXEL;
    return dragRate.degreesFor(pixels, clock());
}

// The pace and the tip stay as they are: only the elevation changes, within its limits (Shot).
void MouseAim::raiseCue(int pixelsUp) {
    if (pixelsUp == 0)
        return;
    Shot raised = session->shotInHand();
    raised.setElevation(raised.getElevation() + pixelsUp * ELEVATION_DEGREES_PER_PIXEL);
    session->submit(session->keyboardSeat(), Command::paceAndTip(raised));
}

void MouseAim::wheel(int direction) {
    if (direction != 0 && view->mayAim())
        session->submit(session->keyboardSeat(),
                        Command(direction > 0 ? Command::Kind::RAISE_POWER : Command::Kind::LOWER_POWER));
}

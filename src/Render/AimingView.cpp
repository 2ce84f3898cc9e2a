#include "Render/AimingView.h"

#include <cmath>

namespace {
const double DEGREES_PER_RADIAN = 180 / 3.14159265358979323846;

// The angle from a to b about the vertical, both horizontal and of unit length, in the sense of
// Camera::turnedLeft.
real degreesLeftFrom(const Vector& a, const Vector& b) {
    const double cross = static_cast<double>(a.getZ()) * b.getX() - static_cast<double>(a.getX()) * b.getZ();
    return static_cast<real>(std::atan2(cross, static_cast<double>(a * b)) * DEGREES_PER_RADIAN);
}
} // namespace

AimingView::AimingView(Camera* cam)
    : camera(cam), current(Mode::FREE), held(false), heldNormal(), before(), modeBefore(Mode::FREE),
      normalBefore(), heldBefore(false), angleBefore(START_VIEW_ANGLE) {}

Vector AimingView::strikeNormal() const {
    return held ? heldNormal : camera->getN();
}

void AimingView::cameraMoved() {
    leaveTopView();
    current = Mode::FREE;
    held = false;
}

void AimingView::hold() {
    heldNormal = strikeNormal();
    held = true;
}

// The shot's left, seen in the picture, lies to the left (against u) unless the camera faces back
// along the shot or is rolled over; then turning the shot to its right moves the line to the left.
void AimingView::turnShot(const Vector& cueBall, real degreesLeftOnScreen) {
    const Vector shotLeft = Camera::turnedLeft(-strikeNormal(), 90);
    const real degreesLeft = shotLeft * camera->getU() > 0 ? -degreesLeftOnScreen : degreesLeftOnScreen;
    switch (current) {
    case Mode::FREE:
        if (held)
            heldNormal = Camera::turnedLeft(heldNormal, degreesLeft);
        camera->orbitAbout(cueBall, -degreesLeft); // a positive orbit turns the view to the right
        break;
    case Mode::TOP:
        heldNormal = Camera::turnedLeft(heldNormal, degreesLeft);
        camera->lookDownOnTable(heldNormal);
        break;
    case Mode::BEHIND:
        camera->lookAlong(cueBall, Camera::turnedLeft(strikeNormal(), degreesLeft));
        break;
    }
}

void AimingView::aimAlong(const Vector& cueBall, const Vector& direction) {
    const Vector normal = -Vector(direction.getX(), 0, direction.getZ()).unit();
    if (normal.magnitude() == 0)
        return;
    if (current == Mode::TOP) {
        heldNormal = normal;
        camera->lookDownOnTable(heldNormal);
        return;
    }
    current = Mode::BEHIND;
    held = false;
    camera->lookAlong(cueBall, normal);
}

void AimingView::circleCamera(const Vector& cueBall, real degreesLeft) {
    if (current == Mode::BEHIND) {
        turnShot(cueBall, degreesLeft);
        return;
    }
    hold();
    current = Mode::FREE;
    camera->rotate(-degreesLeft);
}

void AimingView::leaveTopView() {
    if (current == Mode::TOP)
        camera->setViewAngle(angleBefore);
}

void AimingView::lookFromBehind(const Vector& cueBall) {
    const Vector normal = strikeNormal();
    leaveTopView();
    current = Mode::BEHIND;
    held = false;
    camera->lookAlong(cueBall, normal);
}

void AimingView::toggleTopView(const Vector& cueBall) {
    if (current != Mode::TOP) {
        before = camera->getView();
        modeBefore = current;
        normalBefore = strikeNormal();
        heldBefore = held;
        angleBefore = camera->getViewAngle();
        current = Mode::TOP;
        heldNormal = normalBefore;
        held = true;
        camera->lookDownOnTable(heldNormal);
        return;
    }
    const Vector normal = strikeNormal();
    leaveTopView();
    current = modeBefore;
    camera->setView(before);
    if (current == Mode::BEHIND) {
        aimAlong(cueBall, -normal);
        return;
    }
    held = heldBefore;
    heldNormal = normal;
    camera->orbitAbout(cueBall, -degreesLeftFrom(normalBefore, normal));
}

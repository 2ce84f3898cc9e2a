#include "Render/AimingView.h"

#include <algorithm>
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
      normalBefore(), heldBefore(false), angleBefore(START_VIEW_ANGLE), behindBall() {}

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
        turnBehindBall(cueBall, degreesLeft);
        break;
    }
}

// Circling the camera about the vertical through the ball keeps the ball where it is in the picture
// and the eye's distance, height, tilt and roll as they were. A ball that has moved since the view
// went behind it has the view put behind it again.
void AimingView::turnBehindBall(const Vector& cueBall, real degreesLeft) {
    if (!isBehind(&cueBall)) {
        behindBall = cueBall;
        camera->lookAlong(cueBall, Camera::turnedLeft(strikeNormal(), degreesLeft));
        return;
    }
    camera->orbitAbout(cueBall, -degreesLeft);
}

bool AimingView::isBehind(const Vector* cueBall) const {
    return cueBall != nullptr && current == Mode::BEHIND && (*cueBall - behindBall).squareMagnitude() == 0;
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
    behindBall = cueBall;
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
    behindBall = cueBall;
    camera->lookAlong(cueBall, normal);
}

void AimingView::slideByKey(const Vector* ball, real right, real up, real back) {
    if (!isBehind(ball)) {
        camera->slide(right, up, back);
        cameraMoved();
        return;
    }
    const Vector cueBall = *ball;
    const Vector toEye = camera->getEye() - cueBall;
    const double across = std::hypot(toEye.getX(), toEye.getZ());
    if (right != 0 && across > 0)
        turnBehindBall(cueBall, static_cast<real>(-right / across * DEGREES_PER_RADIAN));
    if (up != 0)
        raiseEyeRoundBall(cueBall, up / toEye.magnitude());
    if (back != 0) {
        const real reach = std::clamp(toEye.magnitude() + back, NEAREST_BEHIND, FARTHEST_BEHIND);
        const Vector step = toEye.unit() * reach - toEye;
        camera->slide(step * camera->getU(), step * camera->getV(), step * camera->getNAxis());
    }
}

void AimingView::turnByKey(const Vector* ball, Turn turn, real degrees) {
    if (!isBehind(ball)) {
        if (turn == Turn::ROLL)
            camera->roll(degrees);
        else if (turn == Turn::CIRCLE)
            camera->rotate(degrees);
        else
            camera->pitch(degrees);
        cameraMoved();
        return;
    }
    const Vector cueBall = *ball;
    const double radians = degrees / DEGREES_PER_RADIAN;
    if (turn == Turn::CIRCLE)
        turnBehindBall(cueBall, degrees);
    else if (turn == Turn::TILT)
        raiseEyeRoundBall(cueBall, -radians); // the view tilts up as the eye goes down
    else
        rollAboutSightOfBall(cueBall, radians);
}

// Rolled about the line of sight to the ball (in the sense of Camera::roll), the view faces a little
// another way; circling it back about the vertical through the ball keeps the shot as it was. Both
// turns keep the ball where it is in the picture.
void AimingView::rollAboutSightOfBall(const Vector& cueBall, double radians) {
    const Vector heading = camera->getN();
    turnViewAbout(camera->getEye(), (cueBall - camera->getEye()).unit(), radians);
    camera->orbitAbout(cueBall, -degreesLeftFrom(camera->getN(), heading));
}

namespace {
// The lowest the eye may stand above the balls' plane behind the ball, metres (the camera's own).
const double LOWEST_EYE = 0.105;
// How steeply the eye may look down on the ball: the eye stays this far back (a share of its
// distance from the ball) from straight above it.
const double LEAST_BACK_SHARE = 0.05;

// w turned about the unit axis by radians, right-handed (Rodrigues' formula).
Vector turnedAbout(const Vector& w, const Vector& axis, double radians) {
    const real c = static_cast<real>(std::cos(radians)), s = static_cast<real>(std::sin(radians));
    return w * c + (axis % w) * s + axis * ((axis * w) * (1 - c));
}
} // namespace

// Turning the eye about a horizontal axis through the ball, square to the shot, carries the ball's
// place in the picture with it unchanged.
void AimingView::raiseEyeRoundBall(const Vector& cueBall, double radians) {
    const Vector back = camera->getN();
    const Vector axis = (back % Vector(0, 1, 0)).unit(); // positive turns carry the back towards the up
    const Vector toEye = turnedAbout(camera->getEye() - cueBall, axis, radians);
    if (cueBall.getY() + toEye.getY() < LOWEST_EYE || toEye * back < LEAST_BACK_SHARE * toEye.magnitude())
        return;
    turnViewAbout(cueBall, axis, radians);
}

void AimingView::turnViewAbout(const Vector& point, const Vector& axis, double radians) {
    const Camera::View view = camera->getView();
    camera->setView(Camera::View{point + turnedAbout(view.eye - point, axis, radians), turnedAbout(view.u, axis, radians),
                                 turnedAbout(view.v, axis, radians), turnedAbout(view.n, axis, radians)});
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

#include "Physics/ShotPreview.h"

#include <algorithm>
#include <cmath>

#include "Physics/BallMotion.h"
#include "Physics/Physics.h"

namespace {
// Two balls pushed each other when the speed at which they close along their line of centres fell
// by more than this in one step, m/s. Rolling alone changes it a thousand times less; a push that
// leaves less than this moves no ball, since a ball slower than about 3 cm/s stops at once.
const double PUSH_SPEED = 0.01;
// A path bends where the direction of motion turns by more than about 0.05 degrees in one step:
// the sine of that angle.
const double BEND_SINE = 1e-3;
// Rolling changes a ball's velocity by a few hundredths of a millimetre per second in a step; a
// change of more than this (m/s) means the ball met a cushion or another ball. A push of PUSH_SPEED
// changes the speed of at least one of the two balls by half as much.
const double KNOCKED_SPEED = PUSH_SPEED / 2;
} // namespace

ShotPreview::ShotPreview() : ghost(), steps(0) {}

ShotPreview::~ShotPreview() = default;

void ShotPreview::compute(const Physics& game, const Vector& normal, real speed, const Vector& stick,
                          real elevationDegrees) {
    cue = Path();
    object = Path();
    ghost = Vector();
    steps = 0;
    const std::vector<RigidBody*>& bodies = game.getBodies();
    const auto found = std::find(bodies.begin(), bodies.end(), game.getCueBall());
    if (found == bodies.end())
        return;
    copyBalls(bodies);
    strike(game, static_cast<std::size_t>(found - bodies.begin()), normal, speed, stick, elevationDegrees);
    bool followingCue = true;
    bool followingObject = false;
    // Both followed balls come to rest at the latest when the whole shot does.
    while ((followingCue || followingObject) && steps < MAX_STEPS) {
        rememberVelocities();
        world->physicsUpdate(static_cast<real>(Physics::STEP_MICROSECONDS));
        ++steps;
        if (followingCue) {
            const bool struckBefore = object.ball >= 0;
            followingCue = followCue();
            followingObject = followingObject || (!struckBefore && object.ball >= 0);
        }
        if (followingObject)
            followingObject = followObject();
    }
    // A ball still followed when the preview stops looking ahead ends its path where it is then.
    if (followingCue)
        mark(cue);
    if (followingObject)
        mark(object);
}

// The copies are the balls as they are now, but each gets its neighbours among the copies: a copied
// list still names the real balls, and a push handed on through it would move them.
void ShotPreview::copyBalls(const std::vector<RigidBody*>& bodies) {
    copies.clear();
    copies.reserve(bodies.size());
    for (const RigidBody* body : bodies)
        copies.push_back(*body);
    copyPointers.clear();
    for (RigidBody& copy : copies)
        copyPointers.push_back(&copy);
    for (RigidBody& copy : copies)
        copy.findNeighbors(copyPointers);
}

void ShotPreview::strike(const Physics& game, std::size_t cueIndex, const Vector& normal, real speed,
                         const Vector& stick, real elevationDegrees) {
    world = std::make_unique<Physics>(Physics::Reporting::SILENT);
    world->setPottingMode(game.isPottingMode());
    for (RigidBody* copy : copyPointers)
        world->add(copy);
    world->setCueBall(copyPointers[cueIndex]);
    world->hitCueBall(normal, speed, stick, elevationDegrees);
    cue.ball = static_cast<int>(cueIndex);
    mark(cue);
}

void ShotPreview::rememberVelocities() {
    velocityBefore.resize(copies.size());
    for (std::size_t i = 0; i < copies.size(); ++i)
        velocityBefore[i] = copies[i].getVelocity();
}

bool ShotPreview::followCue() {
    const std::size_t i = static_cast<std::size_t>(cue.ball);
    const bool pushed = knocked(i);
    if (pushed && object.ball < 0) {
        const int struck = touchedBall(i, -1);
        if (struck >= 0) {
            object.ball = struck;
            ghost = copies[i].getPosition();
            mark(object);
            mark(cue);
        }
    }
    const bool touchesASecondBall = pushed && object.ball >= 0 && touchedBall(i, object.ball) >= 0;
    return follow(cue, pushed, touchesASecondBall);
}

// In the step it is struck the object ball may pass the whole push on, keeping little of it.
bool ShotPreview::followObject() {
    const std::size_t i = static_cast<std::size_t>(object.ball);
    const bool pushed = knocked(i) || steps == object.places.front().step;
    return follow(object, pushed, pushed && touchedBall(i, cue.ball) >= 0);
}

bool ShotPreview::follow(Path& path, bool pushed, bool touchesAnother) {
    const std::size_t i = static_cast<std::size_t>(path.ball);
    const bool ends = touchesAnother || !copies[i].isAwake();
    if (ends || (pushed && !ranStraight(i)))
        mark(path);
    else
        markStride(path);
    return !ends;
}

// Rolling alone changes the velocity by far less than KNOCKED_SPEED in a step.
bool ShotPreview::knocked(std::size_t i) const {
    const Vector change = copies[i].getVelocity() - velocityBefore[i];
    return change.squareMagnitude() > KNOCKED_SPEED * KNOCKED_SPEED;
}

void ShotPreview::markStride(Path& path) const {
    const RigidBody& ball = copies[static_cast<std::size_t>(path.ball)];
    const bool slips = world->isPottingMode() ? BallMotion::slides(ball) : ball.getSpin().sliding();
    if (steps - path.places.back().step >= (slips ? SLIDING_STRIDE_STEPS : STRIDE_STEPS))
        mark(path);
}

void ShotPreview::mark(Path& path) const {
    if (path.places.empty() || path.places.back().step != steps)
        path.places.push_back({steps, copies[static_cast<std::size_t>(path.ball)].getPosition()});
}

bool ShotPreview::ranStraight(std::size_t i) const {
    const Vector before = velocityBefore[i];
    const Vector after = copies[i].getVelocity();
    const double cross =
        static_cast<double>(before.getX()) * after.getZ() - static_cast<double>(before.getZ()) * after.getX();
    const double dot = before * after;
    const double lengths = static_cast<double>(before.magnitude()) * after.magnitude();
    return dot > 0 && std::fabs(cross) <= BEND_SINE * lengths;
}

// Along the line of centres (d, metres) the closing speed falls by more than PUSH_SPEED only when
// the balls pushed each other; it is measured against the distance, so d need not be unit.
bool ShotPreview::touched(std::size_t i, std::size_t j) const {
    const RigidBody& a = copies[i];
    const RigidBody& b = copies[j];
    if (!a.isNeighborAt(b.getPosition()))
        return false;
    const Vector d = b.getPosition() - a.getPosition();
    const double closingBefore = (velocityBefore[i] - velocityBefore[j]) * d;
    const double closingAfter = (a.getVelocity() - b.getVelocity()) * d;
    return closingBefore - closingAfter > PUSH_SPEED * d.magnitude();
}

int ShotPreview::touchedBall(std::size_t i, int except) const {
    for (std::size_t j = 0; j < copies.size(); ++j)
        if (j != i && static_cast<int>(j) != except && copies[j].isInPlay() && touched(i, j))
            return static_cast<int>(j);
    return -1;
}

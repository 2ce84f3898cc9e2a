/*
 * Holds the balls as plain values and answers questions about them: which is the cue ball, which
 * has a number, whether a path is clear and where the centres lie. The lookups return pointers
 * into the balls vector, which hold only until it grows or is replaced.
 */
#include "Opponent/Layout.h"

#include "Game/GameLogic.h"
#include "Physics/RigidBody.h"

namespace {
const double CONTACT_DISTANCE = 2 * BALLRADIUS; // between touching centres, metres

// Distance from point p to the segment a-b, in the ball plane, metres.
double distanceToSegment(const Vector& p, const Vector& a, const Vector& b) {
    const double abx = b.getX() - a.getX();
    const double abz = b.getZ() - a.getZ();
    const double apx = p.getX() - a.getX();
    const double apz = p.getZ() - a.getZ();
    const double length2 = abx * abx + abz * abz;
    // The foot of the perpendicular as a fraction of the segment; a segment of no length gives 0,
    // the distance to a.
    double t = length2 > 0 ? (apx * abx + apz * abz) / length2 : 0;
    // Beyond an end the nearest point is that end: for a (0, 0), b (2, 0) and p (3, 1), t goes
    // from 1.5 to 1 and the distance is about 1.41.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const double dx = apx - t * abx;
    const double dz = apz - t * abz;
    return std::sqrt(dx * dx + dz * dz);
}
} // namespace

Layout Layout::racked() {
    Layout layout;
    int number = 0;
    // A ball's number is its place in the order of frameLayout, so that order must agree with
    // colourOf, which the other factory uses.
    for (const GameLogic::BallPlacement& placement : GameLogic::frameLayout())
        layout.balls.push_back({number++, placement.color, placement.position, true});
    return layout;
}

Layout Layout::of(const std::vector<RigidBody*>& balls) {
    Layout layout;
    for (const RigidBody* ball : balls)
        layout.balls.push_back(
            {ball->getNumber(), GameLogic::colourOf(ball->getNumber()), ball->getPosition(), ball->isInPlay()});
    return layout;
}

// The ball is found even when it is out of play, so callers that need it on the table must test
// inPlay.
const LaidBall* Layout::cueBall() const {
    for (const LaidBall& ball : balls)
        if (ball.colour == WHITE)
            return &ball;
    return nullptr;
}

LaidBall* Layout::cueBall() {
    // The cast to const picks the other overload; without it this would call itself without end.
    return const_cast<LaidBall*>(static_cast<const Layout*>(this)->cueBall());
}

const LaidBall* Layout::numbered(int number) const {
    for (const LaidBall& ball : balls)
        if (ball.number == number)
            return &ball;
    return nullptr;
}

LaidBall* Layout::numbered(int number) {
    return const_cast<LaidBall*>(static_cast<const Layout*>(this)->numbered(number));
}

bool Layout::isClear(const Vector& from, const Vector& to, int exceptA, int exceptB) const {
    for (const LaidBall& ball : balls) {
        if (!ball.inPlay || ball.number == exceptA || ball.number == exceptB)
            continue;
        // A ball exactly two radii from the line is only grazed and does not block it.
        if (distanceToSegment(ball.position, from, to) < CONTACT_DISTANCE)
            return false;
    }
    return true;
}

std::vector<Vector> Layout::centresInPlay() const {
    std::vector<Vector> centres;
    for (const LaidBall& ball : balls)
        if (ball.inPlay)
            centres.push_back(ball.position);
    return centres;
}

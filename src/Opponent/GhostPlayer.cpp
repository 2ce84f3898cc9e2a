/*
 * Chooses a shot by geometry alone, in one pass over the balls on. The pot with the highest chance
 * wins; until one is found, the nearest ball with a clear path is kept as a safety, and
 * playAtNearest steps in when neither turns up. The choice is the shot as meant, and the error
 * enters only in strike.
 */
#include "Opponent/GhostPlayer.h"

#include <algorithm>
#include <cmath>

#include "Opponent/Layout.h"
#include "Opponent/PotGeometry.h"
#include "Opponent/Referee.h"
#include "Opponent/ShotSimulator.h"
#include "Physics/Physics.h"

namespace {
// Its pace: this many times the least speed that gets the object ball to the pocket, m/s.
const double PACE = 1.6;
// A full-ball contact rolls the cue ball on for this far once it has reached the object ball, metres.
const double SAFE_ROLL = 1.0;
} // namespace

GhostPlayer::GhostPlayer(std::uint64_t seed) : noise(), cue(SeededRandom::mix(seed, 0)) {}

Player::Choice GhostPlayer::choose(const Layout& layout, const Referee& referee) {
    Choice choice;
    const LaidBall* cueBall = layout.cueBall();
    if (cueBall == nullptr)
        return choice;
    const Vector from = cueBall->position;
    // The aim error in radians, as the spread that potChance weighs a pot against.
    const double sigma = noise.aimDegrees * PI / 180;
    double nearest = -1;
    for (const LaidBall& ball : layout.balls) {
        if (!ball.inPlay || ball.colour == WHITE || !referee.isOn(ball.colour))
            continue;
        for (int pocket = 0; pocket < POCKETCOUNT; ++pocket) {
            const double chance = PotGeometry::potChance(layout, ball.number, pocket, sigma);
            // Of equal chances the first found stands.
            if (chance <= choice.chance)
                continue;
            const Vector target = PotGeometry::pocketAim(pocket);
            const double least =
                PotGeometry::leastSpeed(from, ball.position, target, PotGeometry::cutCosine(from, ball.position, target));
            // The line runs from the cue ball to the ghost ball's centre, and the pace is capped:
            // a least speed of 2 m/s is played at 3.2 if MAX_POWER allows. Setting the kind to POT
            // also shuts out the safeties below for the rest of the pass.
            choice = Choice{Shot{(PotGeometry::ghostBall(ball.position, target) - from).unit(),
                                 static_cast<real>(std::min<double>(least * PACE, Physics::MAX_POWER)), Vector()},
                            Choice::Kind::POT, ball.number, pocket, chance, 0};
        }
        const double distance = (ball.position - from).magnitude();
        // The path is tested only up to the contact, two radii short of the ball's centre, so a
        // ball lying close behind the target does not block it.
        if (choice.kind == Choice::Kind::SAFETY && (nearest < 0 || distance < nearest) &&
            layout.isClear(from, ball.position - (ball.position - from).unit() * static_cast<real>(2 * BALLRADIUS),
                           cueBall->number, ball.number)) {
            nearest = distance;
            // The speed that rolling friction uses up over the distance, from v squared = 2 *
            // deceleration * distance; a ball 1.5 m away is played for a roll of 2.5 m.
            const double speed = std::sqrt(2 * ShotSimulator::rollingDeceleration() * (distance + SAFE_ROLL));
            choice.shot = Shot{(ball.position - from).unit(), static_cast<real>(speed), Vector()};
            choice.target = ball.number;
        }
    }
    // A negative target means the pass found neither a pot nor a clear ball.
    if (choice.target < 0)
        playAtNearest(layout, referee, choice);
    return choice;
}

// Snookered on every ball on: straight at the nearest, whatever is in the way.
void GhostPlayer::playAtNearest(const Layout& layout, const Referee& referee, Choice& choice) {
    const Vector from = layout.cueBall()->position;
    double nearest = -1;
    for (const LaidBall& ball : layout.balls) {
        const double distance = (ball.position - from).magnitude();
        if (ball.inPlay && ball.colour != WHITE && referee.isOn(ball.colour) && (nearest < 0 || distance < nearest)) {
            nearest = distance;
            choice.shot = Shot{(ball.position - from).unit(), 2.0f, Vector()};
            choice.target = ball.number;
        }
    }
    // With no ball on in play there is still a shot to return, a slow one along the z axis.
    if (nearest < 0)
        choice.shot = Shot{Vector(0, 0, 1), 1.0f, Vector()};
}

Vector GhostPlayer::placeInHand(const Layout& layout, const Referee&) {
    return layout.cueBall()->position;
}

FrameRules::Choice GhostPlayer::afterFoul(const Layout&, const Referee&, const std::vector<FrameRules::Choice>&) {
    return FrameRules::Choice::PLAY;
}

// Each stroke draws from the player's own generator, so its errors depend on the seed and on how
// many strokes came before.
Shot GhostPlayer::strike(const Shot& meant) {
    return noise.apply(meant, cue);
}

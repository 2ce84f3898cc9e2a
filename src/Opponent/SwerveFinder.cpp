#include "Opponent/SwerveFinder.h"

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"
#include "Opponent/PotGeometry.h"

namespace {
// The cue's elevations, degrees. With 0.45 of a radius of side the bend is 7, 15 and 25 degrees in
// all (measured on this table): a ball in the way 30 cm in front of the cue ball takes the steepest to
// get round onto a ball on a metre beyond it; the gentler ones bend a shot past a ball in the way and
// on to a cushion. Steeper still, the bend grows faster with the least error of the tip.
const real ELEVATIONS_TRIED[SwerveFinder::ELEVATIONS] = {15, 30, 45};
// The speeds, m/s: the bend is over once the ball rolls, after some 0.2 to 0.3 m at the softest, 0.5
// to 0.7 m at the middle one and 0.9 to 1.3 m at the firmest (the steeper the cue, the longer).
const real SPEEDS_TRIED[SwerveFinder::SPEEDS] = {1.3f, 1.9f, 2.7f};
const int TRIES_A_RUN = SwerveFinder::TURNS;

double radians(double degrees) {
    return degrees * PI / 180;
}
} // namespace

SwerveFinder::SwerveFinder(const Vector& cueBall, const Vector& target, real side)
    : line((target - cueBall).unit()), side(side) {}

// Struck right of centre (side > 0) the ball bends right, so it is aimed left: a negative turn
// (PotGeometry::turned turns +x towards +z, so a positive turn takes a shot up the table to the
// striker's right, towards -x).
Shot SwerveFinder::tryNumbered(int index) const {
    const int run = index / TRIES_A_RUN;
    const int step = index % TRIES_A_RUN + 1;
    const int elevation = run % ELEVATIONS;
    const int speed = run / ELEVATIONS % SPEEDS;
    const real struck = run / (ELEVATIONS * SPEEDS) % SIDES == 0 ? side : -side;
    const double turn = -std::copysign(radians(step * TURN_STEP_DEGREES), struck);
    return Shot(PotGeometry::turned(line, turn), SPEEDS_TRIED[speed], Vector(struck, 0, 0),
                ELEVATIONS_TRIED[elevation]);
}

std::vector<Shot> SwerveFinder::middlesOfHits(const std::vector<bool>& struckTheBall) const {
    std::vector<Shot> middles;
    const int tries = std::min<int>(TRIES, static_cast<int>(struckTheBall.size()));
    for (int first = 0; first < tries;) {
        if (!struckTheBall[static_cast<std::size_t>(first)]) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < tries && (last + 1) % TRIES_A_RUN != 0 &&
               struckTheBall[static_cast<std::size_t>(last + 1)])
            ++last;
        // Halfway between the run's first and last directions, which for a run of even length lies
        // between two tries.
        const Shot firstShot = tryNumbered(first);
        const Shot lastShot = tryNumbered(last);
        Shot middle = firstShot;
        middle.setDirection(PotGeometry::turned(
            firstShot.getDirection(),
            PotGeometry::angleBetween(firstShot.getDirection(), lastShot.getDirection()) / 2));
        middles.push_back(middle);
        first = last + 1;
    }
    return middles;
}

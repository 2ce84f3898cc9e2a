/*
 * Strays a meant shot by independent Gaussian errors, working on a copy.
 */
#include "Opponent/ExecutionNoise.h"

#include <algorithm>

#include "Common/Constants.h"
#include "Opponent/PotGeometry.h"
#include "Opponent/SeededRandom.h"
#include "Physics/Physics.h"

Shot ExecutionNoise::apply(const Shot& meant, SeededRandom& random) const {
    // Returning before any draw leaves the random sequence where it was.
    if (isNone())
        return meant;
    Shot played = meant;
    const double turn = random.gaussian() * aimDegrees * PI / 180;
    played.setDirection(PotGeometry::turned(meant.getDirection(), turn));
    const double speedError = random.gaussian() * speed;
    played.setSpeed(std::max(static_cast<real>(meant.getSpeed() + speedError), Physics::MIN_POWER));
    // Side and height are drawn in separate statements because C++ leaves the order of evaluating
    // function arguments open, and replaying a seed needs a fixed order.
    const double side = random.gaussian() * tip;
    const double height = random.gaussian() * tip;
    played.setTip(meant.getTip() + Vector(static_cast<real>(side), static_cast<real>(height), 0));
    const double raised = random.gaussian() * elevationDegrees;
    played.setElevation(std::max(static_cast<real>(meant.getElevation() + raised), 0.0f));
    return played;
}

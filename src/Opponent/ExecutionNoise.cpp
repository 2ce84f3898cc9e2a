#include "Opponent/ExecutionNoise.h"

#include <algorithm>

#include "Common/Constants.h"
#include "Opponent/PotGeometry.h"
#include "Opponent/SeededRandom.h"
#include "Physics/Physics.h"

Shot ExecutionNoise::apply(const Shot& meant, SeededRandom& random) const {
    if (isNone())
        return meant;
    Shot played = meant;
    const double turn = random.gaussian() * aimDegrees * PI / 180;
    played.setDirection(PotGeometry::turned(meant.getDirection(), turn));
    const double speedError = random.gaussian() * speed;
    played.setSpeed(std::max(static_cast<real>(meant.getSpeed() + speedError), Physics::MIN_POWER));
    return played;
}

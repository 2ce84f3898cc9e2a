#include "Opponent/ExecutionNoise.h"

#include <algorithm>

#include "Common/Constants.h"
#include "Opponent/PotGeometry.h"
#include "Opponent/SeededRandom.h"
#include "Physics/Physics.h"

Shot ExecutionNoise::apply(const Shot& meant, SeededRandom& random) const {
    Shot played = meant;
    const double turn = random.gaussian() * aimDegrees * PI / 180;
    played.direction = PotGeometry::turned(meant.direction, turn);
    const double speedError = random.gaussian() * speed;
    played.speed = std::clamp(static_cast<real>(meant.speed + speedError), Physics::MIN_POWER, Physics::MAX_POWER);
    return played;
}

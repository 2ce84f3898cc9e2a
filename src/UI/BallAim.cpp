/*
 * Sorts the balls in play, without the cue ball, afresh on each call, then moves from the
 * remembered ball number to its neighbour in that order, wrapping at the ends.
 */
#include "UI/BallAim.h"

#include <algorithm>
#include <vector>

#include "Physics/Physics.h"
#include "Physics/RigidBody.h"

const RigidBody* BallAim::step(const Physics& physics, int step,
                               const std::function<bool(int number)>& isOn) {
    const RigidBody* cue = physics.getCueBall();
    if (cue == nullptr)
        return nullptr;
    const Vector from = cue->getPosition();
    std::vector<const RigidBody*> offered;
    for (const RigidBody* ball : physics.getBodies())
        if (ball != cue && ball->isInPlay())
            offered.push_back(ball);
    if (offered.empty())
        return nullptr;
    std::stable_sort(offered.begin(), offered.end(), [&from, &isOn](const RigidBody* a, const RigidBody* b) {
        const bool aOn = isOn(a->getNumber()), bOn = isOn(b->getNumber());
        if (aOn != bOn)
            return aOn;
        // Squared distances give the same order as distances, without a root.
        return (a->getPosition() - from).squareMagnitude() < (b->getPosition() - from).squareMagnitude();
    });
    const auto last = std::find_if(offered.begin(), offered.end(),
                                   [this](const RigidBody* ball) { return ball->getNumber() == aimedBall; });
    const int count = static_cast<int>(offered.size());
    int index = step > 0 ? 0 : count - 1;
    // Adding count keeps a step back from the first ball in range: with 5 balls, (0 - 1 + 5) % 5 =
    // 4, the last. A remembered ball no longer offered leaves the starting index.
    if (last != offered.end())
        index = (static_cast<int>(last - offered.begin()) + step + count) % count;
    const RigidBody* aimed = offered[static_cast<std::size_t>(index)];
    aimedBall = aimed->getNumber();
    return aimed;
}

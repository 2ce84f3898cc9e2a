/*
 * Searches for an escape by brute force: the table is turned into a layout once, then each
 * numbered shot is simulated up to its first contact until one meets a ball that is on.
 */
#include "Opponent/EscapeFinder.h"

#include "Opponent/PotGeometry.h"

namespace {
// The speeds each direction is tried at, m/s.
const real TRIED_SPEEDS[EscapeFinder::SPEEDS] = {1.4f, 2.6f};
} // namespace

Shot EscapeFinder::shotNumbered(int index) {
    // The integer division gives both speeds the same direction: index 5 is direction 2, 6 degrees
    // round, at the second speed, 2.6.
    const Vector direction = PotGeometry::turned(Vector(1, 0, 0), 2 * PI * (index / SPEEDS) / DIRECTIONS);
    return Shot{direction, TRIED_SPEEDS[index % SPEEDS], Vector()};
}

Layout EscapeFinder::layoutOf(const TableLayout& table) {
    Layout layout = Layout::racked();
    // Balls missing from the table would otherwise stay in play at their racked positions and
    // block paths.
    for (LaidBall& ball : layout.balls)
        ball.inPlay = false;
    for (const BallAt& ball : table) {
        LaidBall* laid = layout.numbered(ball.number);
        if (laid == nullptr) {
            layout.balls.push_back({ball.number, ball.colour, ball.centre, true});
            continue;
        }
        laid->position = ball.centre;
        laid->inPlay = true;
    }
    return layout;
}

bool EscapeFinder::findsEscape(const FrameRules::State& state, const TableLayout& table) {
    const Layout layout = layoutOf(table);
    for (int i = 0; i < SHOTS; ++i) {
        Vector heading;
        const LaidBall* first = layout.numbered(simulator.firstContact(layout, shotNumbered(i), heading));
        if (first != nullptr && FrameRules::isOn(state, first->colour))
            return true;
    }
    return false;
}

#pragma once

#include "Common/Constants.h"
#include "Game/FrameRules.h"
#include "Game/Shot.h"
#include "Opponent/Layout.h"
#include "Opponent/PotGeometry.h"
#include "Opponent/ShotSimulator.h"

// Small layouts of the computer player's tests and benchmarks, and the frame as they find it.
namespace fixtures {
const int CUE = 21;

inline LaidBall ball(int number, Color colour, real x, real z) {
    return {number, colour, Vector(x, 0, z), true};
}

// A red 30 cm out from the top right corner pocket, the cue ball 30 cm behind it, 20 degrees off the
// line to the pocket (nearly straight, a rolling cue ball follows the red in); the black on its spot.
inline Layout easyPot() {
    const Vector pocket = PotGeometry::pocketAim(0);
    const Vector back = Vector(-1, 0, -1.5f).unit();
    const Vector red = pocket + back * 0.3f;
    Layout layout;
    layout.balls.push_back({0, RED, red, true});
    layout.balls.push_back(
        ball(19, BLACK, static_cast<real>(BLACKSPOT.first), static_cast<real>(BLACKSPOT.second)));
    layout.balls.push_back({CUE, WHITE, red + PotGeometry::turned(back, 20 * PI / 180) * 0.3f, true});
    return layout;
}

// The only red is hidden behind the black, which stands just in front of the cue ball.
inline Layout snookeredBehindTheBlack() {
    Layout layout;
    layout.balls.push_back(ball(0, RED, 0.2f, 0.9f));
    layout.balls.push_back(ball(19, BLACK, 0, -0.55f));
    layout.balls.push_back(ball(CUE, WHITE, -0.04f, -0.7f));
    return layout;
}

// The last red 1.2 m up the table from the cue ball, hidden behind the black 30 cm in front of it,
// and two colours either side of the cue ball that close its ways to the side cushions: every
// centre-ball shot round the table meets a ball that is not on first.
inline Layout redBehindTheBlackCueBallHemmedIn() {
    Layout layout;
    layout.balls.push_back(ball(0, RED, 0, 0.7f));
    layout.balls.push_back(ball(15, YELLOW, 0.1f, -0.45f));
    layout.balls.push_back(ball(16, GREEN, -0.1f, -0.45f));
    layout.balls.push_back(ball(17, BROWN, 0.1f, -0.55f));
    layout.balls.push_back(ball(18, BLUE, -0.1f, -0.55f));
    layout.balls.push_back(ball(19, BLACK, 0, -0.2f));
    layout.balls.push_back(ball(CUE, WHITE, 0, -0.5f));
    return layout;
}

// The frame as the layouts find it: the cue ball on the table, so many reds left, the ball on.
inline FrameRules::State frameWith(int reds, FrameRules::On on = FrameRules::On::red()) {
    FrameRules::State state;
    state.cueBallInHand = false;
    state.redsLeft = reds;
    state.on = on;
    return state;
}

inline ShotSimulator::Result playedAsMeant(const Layout& layout, const Shot& shot) {
    ShotSimulator simulator;
    ShotSimulator::Result result;
    simulator.play(layout, shot, result);
    return result;
}
} // namespace fixtures

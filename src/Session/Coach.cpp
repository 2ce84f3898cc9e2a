/*
 * Sets up a top-level opponent, has it choose a shot for the current ball positions under the
 * given referee, and words that choice as a console line.
 */
#include "Session/Coach.h"

#include <cmath>
#include <cstdio>

#include "Opponent/Layout.h"
#include "Opponent/Opponent.h"
#include "Physics/Physics.h"

namespace {
// The same for each adviser: a seed that varied could vary the advice for one position.
const std::uint64_t COACH_SEED = 1;
} // namespace

// A new adviser each time, so that the advice does not depend on the advice given before.
Player::Choice Coach::advise(const Physics& physics, const Referee& referee) {
    Opponent adviser(OpponentLevel::HIGHEST, COACH_SEED);
    return adviser.choose(Layout::of(physics.getBodies()), referee);
}

std::string Coach::describe(const Player::Choice& choice) {
    // A longer line would be cut at 99 characters, not overrun the array. The chance is a
    // fraction: 0.92 prints as 92.
    char line[100];
    const double speed = choice.shot.getSpeed();
    if (choice.kind == Player::Choice::Kind::POT)
        std::snprintf(line, sizeof line, "COACH:: POT %d INTO POCKET %d, SPEED %.2f, CHANCE %d %%",
                      choice.target, choice.pocket, speed,
                      static_cast<int>(std::lround(100 * choice.chance)));
    else
        std::snprintf(line, sizeof line, "COACH:: SAFETY ON %d, SPEED %.2f", choice.target, speed);
    return line;
}

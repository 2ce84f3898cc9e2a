#pragma once

#include <string>

#include "Opponent/Player.h"

class Physics;
class Referee;

// The computer's advice for the player's own shot: the top level's choice for the balls as they lie,
// and a console line that says what it is.
class Coach {
public:
    // The shot the top level would play here, by the rules the referee stands for. The advice follows
    // from the balls and the rules alone: the same position is always advised the same way.
    static Player::Choice advise(const Physics& physics, const Referee& referee);
    // "COACH:: POT 3 INTO POCKET 2, SPEED 1.85, CHANCE 92 %" or "COACH:: SAFETY ON 3, SPEED 0.80".
    static std::string describe(const Player::Choice& choice);
};

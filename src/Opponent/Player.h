#pragma once

#include <string>
#include <vector>

#include "Common/Vector.h"
#include "Game/FrameRules.h"
#include "Game/Shot.h"

class Layout;
class Referee;

// One side of a frame that the game plays for itself: it chooses each shot, places the cue ball when
// it has it in hand, and strikes with its own execution error.
class Player {
public:
    struct Choice {
        enum class Kind { POT, SAFETY };
        Shot shot;
        Kind kind = Kind::SAFETY;
        int target = -1;       // the ball it means to strike first
        int pocket = -1;       // for a pot, the pocket it means the target for
        double chance = 0;     // of the pot going down, as it judged it
        double expected = 0;   // the points it expects the shot to be worth, the opponent's counted against
    };

    virtual ~Player() = default;
    // "1" to "5" for the levels of the computer, "ghost" for the plain ghost-ball player.
    virtual std::string name() const = 0;
    virtual Choice choose(const Layout& layout, const Referee& referee) = 0;
    // Where it puts the cue ball, in the D, when the referee gives it in hand.
    virtual Vector placeInHand(const Layout& layout, const Referee& referee) = 0;
    // The shot its cue actually plays when it means to play `meant`.
    virtual Shot strike(const Shot& meant) = 0;
    // Coming in after the other player's foul, with the balls as they lie: one of the open choices.
    virtual FrameRules::Choice afterFoul(const Layout& layout, const Referee& referee,
                                         const std::vector<FrameRules::Choice>& open) = 0;
};

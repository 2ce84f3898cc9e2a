#pragma once

#include <memory>
#include <vector>

#include "Common/Constants.h"
#include "Game/FrameRules.h"
#include "Physics/ShotRecord.h"

class Layout;

// What the computer player needs of the rules it plays by: which balls are on, and what a shot
// earns. A referee is a value the player copies to judge the shots it plays ahead.
class Referee {
public:
    struct Verdict {
        int points = 0;           // scored by the striker
        int penalty = 0;          // given to the other player for a foul, 0 when none
        bool visitGoesOn = false; // the striker plays again
    };

    virtual ~Referee() = default;
    virtual std::unique_ptr<Referee> clone() const = 0;

    // Whether the striker may strike the ball first (and pot it) now.
    virtual bool isOn(Color ball) const = 0;
    // Judges a shot played from `before` by its record, and puts back on the layout it left, `after`,
    // the balls that return to the table: the rules move on to the next stroke.
    virtual Verdict judge(const Layout& before, const ShotRecord& record, Layout& after) = 0;
    // The next stroke is played with the cue ball in hand, from anywhere in the D.
    virtual bool isCueBallInHand() const = 0;
    virtual bool isFrameOver() const = 0;
    // The most points the balls left on the table can still give one player.
    virtual int pointsLeft() const = 0;
    // The frame between two players it referees, or null when it referees no such frame (a break
    // played alone): then the player plays for points, not for the frame.
    virtual const FrameRules::State* frame() const { return nullptr; }
};

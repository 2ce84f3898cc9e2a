#pragma once

#include "Game/BreakRules.h"
#include "Opponent/Referee.h"

// The rules of break-building as a referee: snooker's ball on and values, and a foul for a shot that
// strikes nothing, strikes or pots a ball not on, or pots the cue ball, with snooker's penalty (the
// value of the ball on or of the ball concerned, whichever is higher, at least 4). The balls come back
// as the break rules say, the cue ball to the D, in hand.
class BreakReferee : public Referee {
public:
    static constexpr int LEAST_PENALTY = 4;

    BreakReferee() = default;
    explicit BreakReferee(const BreakRules& rules) : rules(rules) {}

    std::unique_ptr<Referee> clone() const override;
    bool isOn(Color ball) const override;
    Verdict judge(const Layout& before, const ShotRecord& record, Layout& after) override;
    bool isCueBallInHand() const override { return inHand; }
    bool isFrameOver() const override { return rules.isCleared(); }
    int pointsLeft() const override;

    const BreakRules& getRules() const { return rules; }

private:
    // The value of the ball on, for a penalty: while a colour is on after a red, the lowest of them.
    int valueOfBallOn() const;
    int penaltyFor(int firstStruck, const std::vector<int>& potted, const Layout& layout) const;

    BreakRules rules;
    bool inHand = false;
};

#pragma once

#include "Game/FrameRules.h"
#include "Opponent/Referee.h"

// A frame between two players as a referee: the frame rules' own judgement of every shot, from a
// state of the frame the referee keeps. A shot played ahead after a foul is the player coming in
// playing on, as the rules take it.
class FrameReferee : public Referee {
public:
    explicit FrameReferee(const FrameRules::State& state) : current(state) {}

    std::unique_ptr<Referee> clone() const override;
    bool isOn(Color ball) const override { return FrameRules::isOn(current, ball); }
    Verdict judge(const Layout& before, const ShotRecord& record, Layout& after) override;
    bool isCueBallInHand() const override { return current.cueBallInHand; }
    bool isFrameOver() const override { return current.over; }
    int pointsLeft() const override { return FrameRules::pointsRemaining(current); }
    const FrameRules::State* frame() const override { return &current; }

    const FrameRules::State& state() const { return current; }
    // The balls in play, as the frame rules take them.
    static TableLayout tableLayoutOf(const Layout& layout);
    // Puts the colours the judgement re-spots back on the layout, and the cue ball, if it left the
    // table, in the D where the player in hand would find it.
    static void putBack(const FrameRules::Judgement& judgement, Layout& layout);

private:
    FrameRules::State current;
};

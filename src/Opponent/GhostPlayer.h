#pragma once

#include <cstdint>

#include "Opponent/ExecutionNoise.h"
#include "Opponent/Player.h"
#include "Opponent/SeededRandom.h"

// The plain ghost-ball player the computer is measured against: it plays the easiest pot by
// geometry, aimed at the ghost ball with the tournament cue's error, at a medium pace, and plays
// nothing ahead. With no pot in sight it rolls the cue ball full into the nearest ball on it can see.
class GhostPlayer : public Player {
public:
    explicit GhostPlayer(std::uint64_t seed);

    std::string name() const override { return "ghost"; }
    Choice choose(const Layout& layout, const Referee& referee) override;
    // It plays from where the rules put the cue ball.
    Vector placeInHand(const Layout& layout, const Referee& referee) override;
    Shot strike(const Shot& meant) override;
    // It always plays on.
    FrameRules::Choice afterFoul(const Layout& layout, const Referee& referee,
                                 const std::vector<FrameRules::Choice>& open) override;

private:
    static void playAtNearest(const Layout& layout, const Referee& referee, Choice& choice);

    ExecutionNoise noise;
    SeededRandom cue;
};

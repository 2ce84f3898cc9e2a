#pragma once

#include "Game/EscapeSearch.h"
#include "Game/Shot.h"
#include "Opponent/Layout.h"
#include "Opponent/ShotSimulator.h"

// The computer player's search for an escape from a snooker: the cue ball struck at its centre in
// DIRECTIONS directions round it, at each of SPEEDS speeds, and played ahead with the game's own
// physics. The computer plays the escapes it finds; the frame rules ask it whether a snookered
// striker who missed could have hit a ball on.
class EscapeFinder : public EscapeSearch {
public:
    static constexpr int DIRECTIONS = 120;
    static constexpr int SPEEDS = 2;
    static constexpr int SHOTS = DIRECTIONS * SPEEDS;
    // The index-th shot of the search, 0 <= index < SHOTS; the direction turns every SPEEDS shots.
    static Shot shotNumbered(int index);
    // The balls in play as the computer player sees them, every other ball of the rack out of play.
    static Layout layoutOf(const TableLayout& table);

    // Stops at the first shot that strikes a ball on first.
    bool findsEscape(const FrameRules::State& state, const TableLayout& layout) override;

private:
    ShotSimulator simulator;
};

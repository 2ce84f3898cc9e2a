#pragma once

#include "Game/FrameRules.h"
#include "Game/TableLayout.h"

// The question the miss rule asks of a snookered striker: could the game itself find a shot from
// this layout that strikes a ball on first? The frame rules only ask it; the answer comes from the
// layer above, where the computer player searches for escapes (EscapeFinder).
class EscapeSearch {
public:
    virtual ~EscapeSearch() = default;
    // Whether some shot from `layout` strikes first a ball that the player to play in `state` may
    // strike first (FrameRules::isOn).
    virtual bool findsEscape(const FrameRules::State& state, const TableLayout& layout) = 0;
};

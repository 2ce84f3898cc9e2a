#pragma once

#include "Game/GameLogic.h"
#include "Game/TableLayout.h"

// The balls of a newly racked frame as the frame rules read a table: numbered in rack order.
inline TableLayout rack() {
    TableLayout layout;
    int number = 0;
    for (const GameLogic::BallPlacement& ball : GameLogic::frameLayout())
        layout.push_back({number++, ball.color, ball.position});
    return layout;
}

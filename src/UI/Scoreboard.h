#pragma once

#include <string>
#include <vector>

class FrameForTwo;

// The scoreboard of a frame for two, placed by BoardPlace and never hidden: both
// players' scores with a mark at the player to play, the current break, the ball on, the points
// remaining, "SNOOKERS REQUIRED" when the player behind needs them, the frames won, the message of
// the last shot (a foul and its penalty, a miss, a free ball, the frame's result) and what the
// player to play may do now.
class Scoreboard {
public:
    static std::vector<std::string> linesOf(const FrameForTwo& frames);
};

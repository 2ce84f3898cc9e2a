#pragma once

#include <string>
#include <vector>

#include "Common/Types.h"

class Match;
class Physics;

// What a frame of play shows besides the camera's view and the game state: the board of the mode
// being played, the balls where they lie, the power and the cue tip of the shot in hand. The
// computer's decisions (a concession, the balls put back, the cue ball placed in hand) change it
// with no key pressed and no camera moved: a picture whose content is not the one last drawn is
// stale, and needs a frame. The frame-rate text changes only as frames are drawn and is left out.
class PictureContent {
public:
    static PictureContent of(const Match& match, const Physics& physics);
    // The lines of the board of the mode being played: the break-building figures in practice (none
    // out of potting mode), a drill's board, or the scoreboard of a frame.
    static std::vector<std::string> boardLines(const Match& match);
    bool operator==(const PictureContent& other) const;
    bool operator!=(const PictureContent& other) const { return !(*this == other); }

private:
    std::vector<std::string> board;
    std::vector<real> balls; // x and z of each ball in play, metres, in ball order; NaN for one out of play
    real speed = 0;          // m/s
    real tipAcross = 0;      // ball radii
    real tipUp = 0;
};

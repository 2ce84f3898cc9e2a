#pragma once

#include <iosfwd>

// brellix-sim frame-win-fit LOG...: fits the frame-win chance (FrameWinChance) to the positions of
// the duels' shot logs (brellix-sim duel --log) and writes its figures as the game ships them
// (src/Opponent/FrameWinFit.inc) on out, and on err a table of the chance fitted against the share
// of frames won. The arguments are those after "frame-win-fit". Returns 0, or 2 for a log it cannot
// read (one line on err naming the file and the line).
int runFrameWinFit(int argc, char** argv, std::ostream& out, std::ostream& err);

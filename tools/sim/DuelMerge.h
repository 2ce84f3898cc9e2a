#pragma once

#include <iosfwd>

// brellix-sim duel-merge FILE...: adds up the figures of runs of one duel (brellix-sim duel with
// --first-frame), each file one run's JSON, into the figures of the whole duel, written as the duel
// writes them. The arguments are those after "duel-merge". Returns the exit code: 0, or 2 when a file
// cannot be read or the runs do not make one duel (one line on err naming the problem).
int runDuelMerge(int argc, char** argv, std::ostream& out, std::ostream& err);

#pragma once

#include <iosfwd>

// brellix-sim duel --frames N --seed S A B: seeded frames between two players with no window, the
// figures as JSON on out, a progress line per frame on err. The arguments are those after "duel".
// Returns the exit code: 0, or 2 for bad arguments (one line on err naming the problem).
int runDuel(int argc, char** argv, std::ostream& out, std::ostream& err);

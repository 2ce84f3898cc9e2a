#pragma once

#include <string>

// How many threads Mesa's software renderer, llvmpipe, draws with. Left alone it starts one per core;
// but each thread beyond a few adds CPU time of its own to every frame (waking, waiting at the end
// of the frame, sharing the memory bus), and four keep the game at 60 frames a second at 1280 by 1024
// (the README has the figures). llvmpipe reads LP_NUM_THREADS once, when the first GL context is
// made, and no other driver reads it, so the game sets it before the window exists: on a graphics
// card it changes nothing. A value the user set, whatever it is, stays.
class RasterizerThreads {
public:
    static constexpr const char* VARIABLE = "LP_NUM_THREADS";
    static constexpr unsigned PREFERRED = 4;

    // The value to give the variable on a machine with this many cores (0: not known), or "" when the
    // user has set it (userValue is then not null).
    static std::string countToSet(const char* userValue, unsigned cores);
    // Sets the variable in the environment unless the user has; before the GL context is made.
    static void chooseBeforeContext();
};

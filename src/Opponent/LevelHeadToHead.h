#pragma once

// How the computer's levels fare against each other, frame by frame: a strength for each level
// (Bradley-Terry, on the logistic scale), fitted to the measured duels of each level against the one
// below it (20 frames each on the snooker table's physics, seed 2031, the README's table of the
// levels): 5 beat 4 20-0, 4 beat 3 19-1, 3 beat 2 19-1, 2 beat 1 18-2. Each share is taken as
// (won + 1/2) / (frames + 1), so that 20-0 gives a finite strength; a level two or more apart adds
// the steps between. Used where two computer players meet and no one watches (a tournament's other
// ties), so that the tie can be decided at once.
class LevelHeadToHead {
public:
    // The chance that a player of level `a` wins a frame against one of level `b` (both 1 to 5;
    // others are taken as the nearest level): above 1/2 when a > b, and chance(a, b) + chance(b, a) = 1.
    static double frameChance(int a, int b);
    // The level's strength, logistic units above level 1.
    static double strength(int level);
};

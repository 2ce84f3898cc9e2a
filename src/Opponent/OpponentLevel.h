#pragma once

#include "Opponent/ExecutionNoise.h"

// How well one level of the computer plays: how true its cue is, and how much it looks ahead.
struct OpponentLevel {
    static constexpr int LOWEST = 1;
    static constexpr int HIGHEST = 5;

    ExecutionNoise noise;
    int pocketsTried;      // pot candidates, the likeliest by geometry, that are played ahead
    int speedsPerPot;      // speeds tried for each of them
    int tipsPerPot;        // cue-tip offsets tried at each speed (1: the centre of the ball only)
    int safetiesTried;     // balls on looked at for a safety (thin, half and full contacts)
    int finalists;         // candidates that are played ahead under noise, after one clean run each
    int samplesPerFinalist; // noisy runs of each finalist
    double positionWeight; // how much the next shot's chance counts (0: it plays for the pot alone)
    int refinedPots;       // the best pots after their noisy runs whose pace and spin are tried finer
    // What a missed pot costs it beyond the chance it leaves the other player at once, points: the
    // table given away. The stronger the player, the more it keeps from pots it would often miss.
    double missCost;
    // Whether it plays safe on purpose: without, it plays a pot whenever it sees one, and a safety
    // only when it sees none.
    bool playsSafe;
    // Whether, in a frame between two players, it judges a shot by its chance of winning the frame
    // (FrameWinChance) rather than by points.
    bool playsForTheFrame;
    // The best contenders whose leave is judged by the next shot played ahead, not by geometry alone
    // (0: none, as at every level: in duels it did not measurably pay, see lookingTwoShotsAhead).
    int lookedAhead = 0;

    // Levels LOWEST to HIGHEST; a number out of range gives the nearest level.
    static OpponentLevel of(int level);
    // The same level choosing by points alone, with safeties, as every level once did: the yardstick
    // the duels measure the levels' choosing against.
    static OpponentLevel byPoints(int level);
    // The best contenders of lookingTwoShotsAhead.
    static constexpr int LOOKED_AHEAD = 6;
    // The same level judging the positions its LOOKED_AHEAD best contenders leave by the next shot
    // played ahead (Opponent::lookTwoShotsAhead), for duels that measure it against the level as it is:
    // at the top level over 10-frame duels it potted and scored as the level does, within their
    // scatter, at a sixth more thinking, so no level plays so.
    static OpponentLevel lookingTwoShotsAhead(int level);
};

#pragma once

#include <array>
#include <string>

#include "Game/FrameRules.h"
#include "Opponent/Player.h"

class Layout;

// The lines of a duel's shot log, each one JSON object on one line:
//   {"frame":0,"shot":3,"side":1,"player":"5","kind":"pot",...}   a shot, as chosen and as it went;
//   {"frame":0,"shot":9,"side":0,"player":"5","kind":"after_foul","choice":"play"}   a choice after a foul;
//   {"frame":0,"kind":"frame","scores":[72,15],"winner":0}   the end of a frame.
// A shot line holds what the player judged (target, pocket, chance, expected worth), the frame as it
// stood (scores, lead of the striker, points and reds left, whether the striker was snookered), the
// cue's elevation, the distances and cut of the shot, what
// happened (outcome made, missed, safe or foul; points; the foul's name and penalty) and the striker's
// chance of winning the frame (FrameWinChance) before and after the shot.
class DuelLog {
public:
    struct Shot {
        int frame = 0;
        int number = 0; // of the shot in its frame
        std::string player;
        Player::Choice choice;
        double thinkSeconds = 0;
        bool fromHand = false; // the cue ball was in hand, placed in the D
    };

    // Whether a pot went down: the visit goes on, or the frame ended on the points it scored.
    static bool potMade(const FrameRules::Judgement& judgement, int striker);
    static std::string shotLine(const Shot& shot, const Layout& before, const FrameRules::State& stateBefore,
                                const FrameRules::Judgement& judgement);
    static std::string afterFoulLine(const Shot& shot, int side, FrameRules::Choice choice);
    static std::string frameLine(int frame, const std::array<int, 2>& scores, int winner);
};

#pragma once

#include <cstdint>

#include "Game/Shot.h"
#include "Opponent/CueStroke.h"
#include "Opponent/ExecutionNoise.h"
#include "Opponent/SeededRandom.h"

// The cue of a person at the keyboard and mouse. The strike key plays the shot as it was aimed, or
// strays from it by the error of the chosen difficulty: the same model as the computer's cue
// (ExecutionNoise), drawn from a generator seeded anew for every frame, so the frame's shots are
// the same from the same seed. The shot it plays is the one the match keeps, so a replay or a saved
// shot plays the stray shot again exactly; the preview shows the shot as it was meant.
class HumanCue {
public:
    enum class Difficulty { ASSISTED, CLUB, PROFESSIONAL };
    // The game starts without error, as it was always played.
    static constexpr Difficulty DEFAULT_DIFFICULTY = Difficulty::ASSISTED;
    static constexpr int DIFFICULTIES = 3;

    // The club cue's deviation of the direction, degrees, and of the speed, m/s. The aim's figure was
    // measured: with it a straight pot of an object ball 1.1 m from a corner pocket on the pocket's
    // 45-degree line, the cue ball 0.3 m behind it, goes in about 70 % of the time (the club player's
    // 60-80 %; HumanCueTest measures it through the physics). The speed's is the computer's level 2.
    static constexpr double CLUB_AIM_DEGREES = 0.34;
    static constexpr double CLUB_SPEED = 0.15; // m/s

    // The noise of each difficulty: none, the club figures, and the computer's top level (the
    // tournament noise of the computational pool tournaments).
    static ExecutionNoise noiseOf(Difficulty difficulty);
    // "ASSISTED", "CLUB", "PROFESSIONAL": the console's and the menu's word.
    static const char* nameOf(Difficulty difficulty);
    // In turn: assisted, club, professional, then assisted again.
    static Difficulty next(Difficulty difficulty);

    explicit HumanCue(std::uint64_t seed = DEFAULT_SEED);

    Difficulty getDifficulty() const { return difficulty; }
    void setDifficulty(Difficulty chosen) { difficulty = chosen; }
    // The shot played when `meant` is struck in the match's frame `frame` (its rack number): the
    // draws start again from the frame's own seed when the frame is a new one. Assisted plays `meant`.
    Shot strike(const Shot& meant, int frame);
    // The same for a shot struck by a stroke of the mouse: its faults add to the difficulty's error
    // (CueStroke::noiseOf), drawn from the same frame's generator. A faultless stroke strikes as the
    // key does.
    Shot strike(const Shot& meant, int frame, const CueStroke::Faults& stroke);

    static constexpr std::uint64_t DEFAULT_SEED = 33;

private:
    std::uint64_t seed;
    Difficulty difficulty;
    int frameDrawn; // the frame whose seed the generator follows; -1 before the first strike
    SeededRandom random;
};

/*
 * Plays a meant shot with the chosen difficulty's error and the stroke's faults added, drawn from
 * one generator that both strike overloads share. The error therefore depends on the seed, the
 * frame and the strikes already made in that frame.
 */
#include "Opponent/HumanCue.h"

#include "Opponent/OpponentLevel.h"

ExecutionNoise HumanCue::noiseOf(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::CLUB:
        return ExecutionNoise::scaledFromAim(CLUB_AIM_DEGREES, CLUB_SPEED);
    case Difficulty::PROFESSIONAL:
        return OpponentLevel::of(OpponentLevel::HIGHEST).noise;
    default:
        return ExecutionNoise::none();
    }
}

const char* HumanCue::nameOf(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::CLUB:
        return "CLUB";
    case Difficulty::PROFESSIONAL:
        return "PROFESSIONAL";
    default:
        return "ASSISTED";
    }
}

HumanCue::Difficulty HumanCue::next(Difficulty difficulty) {
    // PROFESSIONAL gives (2 + 1) % 3 = 0, ASSISTED again: the enumerators must run from 0 without
    // gaps.
    return static_cast<Difficulty>((static_cast<int>(difficulty) + 1) % DIFFICULTIES);
}

HumanCue::HumanCue(std::uint64_t seed)
    : seed(seed), difficulty(DEFAULT_DIFFICULTY), frameDrawn(-1), random(seed) {}

Shot HumanCue::strike(const Shot& meant, int frame) {
    return strike(meant, frame, CueStroke::Faults());
}

Shot HumanCue::strike(const Shot& meant, int frame, const CueStroke::Faults& stroke) {
    // Only the last frame is remembered, so going back to an earlier one restarts its draws too.
    if (frame != frameDrawn) {
        frameDrawn = frame;
        random = SeededRandom(SeededRandom::mix(seed, static_cast<std::uint64_t>(frame)));
    }
    return CueStroke::noiseOf(stroke, noiseOf(difficulty)).apply(meant, random);
}

/*
 * Stands in for the match's rules while one shot is played. start() lays the table, parks the
 * match's rules in judged and strikes; shotEnded() or newFrame() later ends the replay through
 * handBack(). A non-null judged is what marks a replay as running.
 */
#include "Game/ShotReplay.h"

#include <iostream>

#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Physics/Physics.h"

const char* const ShotReplay::START_LINE = "REPLAY:: START";
const char* const ShotReplay::END_LINE = "REPLAY:: END";
const char* const ShotReplay::NOTHING_TO_REPLAY_LINE = "REPLAY:: NO SHOT TO PLAY AGAIN";

ShotReplay::ShotReplay(Match* match, Physics* physics, GameLogic* logic, const GameState* state)
    : match(match), physics(physics), logic(logic), state(state), judged(nullptr), putBackAfter(false), after() {}

void ShotReplay::playAgain(const ShotFile::Setup& shot) {
    // Captured before start(), whose apply() rearranges the balls.
    after = ShotFile::capture(*physics, shot.shot);
    putBackAfter = true;
    start(shot);
}

void ShotReplay::playFile(const ShotFile::Setup& shot) {
    putBackAfter = false;
    start(shot);
}

// The match strikes only from aiming; the table is set only once it is sure to.
void ShotReplay::start(const ShotFile::Setup& shot) {
    if (isRunning() || state->getCurrentState() != GameState::HIT_BALL)
        return;
    std::cout << START_LINE << '\n';
    ShotFile::apply(shot, *logic, *physics);
    // Kept before setRules() replaces them, since handBack() can return only what judged holds;
    // both come before the strike, so the shot ends under these rules.
    judged = &match->getRules();
    match->setRules(this);
    match->strike(shot.shot);
}

void ShotReplay::shotEnded(const ShotRecord&) {
    if (putBackAfter)
        ShotFile::apply(after, *logic, *physics);
    handBack();
    std::cout << END_LINE << '\n';
}

void ShotReplay::newFrame() {
    // Copied first because handBack() nulls judged, and the frame's own rules must still hear of
    // the new frame.
    Rules* const own = judged;
    handBack();
    if (own != nullptr)
        own->newFrame();
}

int ShotReplay::playerToPlay() const {
    return judged != nullptr ? judged->playerToPlay() : 0;
}

const Rules& ShotReplay::standingFor() const {
    if (judged != nullptr)
        return *judged;
    return *this;
}

void ShotReplay::handBack() {
    if (judged != nullptr)
        match->setRules(judged);
    judged = nullptr;
}

/*
 * Keeps the frame's shots as a stack that follows the game state. The step from aiming to
 * animation pushes the layout, the shot and the practice rules, a new game clears the stack, and
 * undo restores the top entry before dropping it. It therefore depends on being notified of each
 * state change, in order.
 */
#include "Game/ShotHistory.h"

#include <iostream>

#include "Game/Match.h"
#include "Game/PracticeRules.h"
#include "Game/ShotReplay.h"

const char* const ShotHistory::NOTHING_TO_UNDO_LINE = "UNDO:: NO SHOT TO TAKE BACK";
const char* const ShotHistory::PRACTICE_ONLY_LINE = "UNDO:: ONLY IN PRACTICE";

ShotHistory::ShotHistory(Match* match, Physics* physics, GameLogic* logic, const ShotReplay* replay)
    : match(match), physics(physics), logic(logic), replay(replay) {}

// On ANIMATION from aiming the match has the shot but the physics has not struck it yet: the balls
// lie as they did before it.
void ShotHistory::processNotification(ISubject* subject) {
    // The cast below is unchecked and relies on this test.
    if (subject->getType() != ISubject::State)
        return;
    const GameState::State now = static_cast<GameState*>(subject)->getCurrentState();
    if (now == GameState::NEW_GAME)
        shots.clear();
    else if (now == GameState::ANIMATION && previous == GameState::HIT_BALL && !replay->isPlayingAgain())
        shots.push_back({ShotFile::capture(*physics, match->lastStruck()), match->getPractice().getRules()});
    previous = now;
}

// The pointer leads into the vector, so it must not be kept past the next strike, undo or new
// game.
const ShotFile::Setup* ShotHistory::lastShot() const {
    return shots.empty() ? nullptr : &shots.back().before;
}

bool ShotHistory::isPractice() const {
    // Compares addresses, not kinds of rules: while a replay stands in as the match's rules, this
    // is false.
    return &match->getRules() == &match->getPractice();
}

void ShotHistory::undo() {
    if (!isPractice()) {
        std::cout << PRACTICE_ONLY_LINE << '\n';
        return;
    }
    if (shots.empty()) {
        std::cout << NOTHING_TO_UNDO_LINE << '\n';
        return;
    }
    const Played& last = shots.back();
    ShotFile::apply(last.before, *logic, *physics);
    match->getPractice().restoreRules(last.practice);
    std::cout << "UNDO:: SHOT " << shots.size() << " TAKEN BACK\n";
    // Comes last because last refers to this entry, and the line above counts it.
    shots.pop_back();
}

/*
 * Carries a shot from aiming through the physics to the rules' verdict, with the game state as the
 * gate: strike works only from HIT_BALL and advance only in ANIMATION. Once the physics reports
 * the animation finished, endShot lets the rules judge the record before aiming resumes. One
 * pointer, rules, selects which of the three owned rule sets, or an outside one, does the judging.
 */
#include "Game/Match.h"

#include "Game/Drill.h"
#include "Game/FrameForTwo.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/PracticeRules.h"
#include "Physics/Physics.h"

Match::Match(Physics* physics, GameLogic* logic, GameState* state)
    : physics(physics), logic(logic), state(state), practice(new PracticeRules(physics, logic)),
      frameForTwo(new FrameForTwo(physics, logic)), drill(new Drill(physics, logic)), rules(practice), inHand(), struck(), frames(0) {}

Match::~Match() {
    delete practice;
    delete frameForTwo;
    delete drill;
}

// Asks which rules the current ones stand for, so a set standing in for practice counts too.
bool Match::isPractice() const {
    return &rules->standingFor() == practice;
}

bool Match::isFramesForTwo() const {
    return rules == frameForTwo;
}

bool Match::isDrill() const {
    return rules == drill;
}

void Match::playFramesForTwo() {
    setRules(frameForTwo);
}

void Match::playDrill(DrillRules::Kind kind) {
    drill->setKind(kind);
    setRules(drill);
}

void Match::setRules(Rules* played) {
    rules = played != nullptr ? played : practice;
}

void Match::rack() {
    state->setCurrentState(GameState::NEW_GAME);
    logic->rack();
    rules->newFrame();
    ++frames;
    state->setCurrentState(GameState::HIT_BALL);
}

void Match::strike(const Shot& shot) {
    if (state->getCurrentState() != GameState::HIT_BALL || !rules->mayStrike())
        return;
    struck = shot;
    // The state changes first, so that everything that follows the game knows a shot is running
    // before the cue ball moves.
    rules->shotStarted(shot);
    state->setCurrentState(GameState::ANIMATION);
    physics->hitCueBall(shot.strikeNormal(), shot.getSpeed(), shot.getTip(), shot.getElevation());
}

void Match::advance(real elapsedMicroSec) {
    if (state->getCurrentState() != GameState::ANIMATION)
        return;
    physics->physicsUpdate(elapsedMicroSec);
    if (physics->isAnimationFinished())
        endShot();
}

void Match::endShot() {
    // The rules finish while the state is still ANIMATION, so observers of HIT_BALL see their work
    // done and strike refuses a shot until then.
    rules->shotEnded(physics->getLastShot());
    state->setCurrentState(GameState::HIT_BALL);
}

bool Match::resumeFramesForTwo(const SavedMatch& saved, std::string& why) {
    state->setCurrentState(GameState::NEW_GAME);
    logic->rack();
    setRules(frameForTwo);
    // On failure frameForTwo starts a new frame; the frame count and the return to aiming are the
    // same either way.
    const bool resumed = frameForTwo->resume(saved, why);
    if (!resumed)
        frameForTwo->newFrame();
    ++frames;
    state->setCurrentState(GameState::HIT_BALL);
    return resumed;
}

const ShotRecord& Match::lastShot() const {
    return physics->getLastShot();
}

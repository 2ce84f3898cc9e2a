/*
 * Steps the computer's visit through phases, one call of idle at a time: decide and start a
 * search, poll for its result, swing the aim, pause, strike. The search runs on another thread and
 * hands its shot back through the future into choice, which aiming and striking then read. That
 * thread borrows the opponent, so the future must be finished before the opponent is used here,
 * replaced or destroyed.
 */
#include "UI/ComputerTurn.h"

#include <algorithm>
#include <chrono>

#include "Game/FrameForTwo.h"
#include "Game/Match.h"
#include "Opponent/FrameReferee.h"
#include "Opponent/Layout.h"
#include "Opponent/Opponent.h"
#include "Opponent/PotGeometry.h"
#include "Opponent/SeededRandom.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "UI/EventHandler.h"

namespace {
Vector unitOf(const Vector& v) {
    return Vector(v.getX(), 0, v.getZ()).unit();
}
} // namespace

ComputerTurn::ComputerTurn(Match* match, Physics* physics, EventHandler* aiming)
    : match(match), physics(physics), aiming(aiming), level(DEFAULT_LEVEL), playing(false), opponent(),
      thinking(), phase(Phase::READY), choice(), aimBefore(), phaseStart(0), frameNumber(-1) {}

// A plan still running finishes before the opponent it uses goes.
ComputerTurn::~ComputerTurn() {
    settle();
}

void ComputerTurn::nextLevel() {
    level = level >= OpponentLevel::HIGHEST ? OpponentLevel::LOWEST : level + 1;
}

void ComputerTurn::setPlaying(bool on) {
    settle();
    playing = on;
    phase = Phase::READY;
}

// A plan given up (a new frame, the end of the frame) still runs to its end before anything it uses
// changes.
void ComputerTurn::settle() {
    // The future is invalid before the first search and after get, and waiting on it then is
    // undefined.
    if (thinking.valid())
        thinking.wait();
}

FrameForTwo& ComputerTurn::frames() const {
    return match->getFrameForTwo();
}

bool ComputerTurn::isComputersTurn() const {
    return playing && !match->isPractice() && !frames().getRules().state().over &&
           frames().playerToPlay() == COMPUTER;
}

void ComputerTurn::idle(double now) {
    if (!isComputersTurn()) {
        settle();
        phase = Phase::READY;
        return;
    }
    switch (phase) {
    case Phase::READY:
        if (decide())
            startThinking(now);
        break;
    case Phase::THINKING:
        if (thinking.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            break;
        choice = thinking.get();
        // Read only now, since a mouse drag can still move the aim during the search.
        aimBefore = unitOf(-aiming->strikeNormal());
        phase = Phase::TURNING;
        phaseStart = now;
        break;
    case Phase::TURNING:
        // 0.3 s into the 1.2 s turn gives 0.25; a late call is capped at 1, so the aim cannot
        // overshoot.
        aimAt(std::min(1.0, (now - phaseStart) / TURN_SECONDS));
        if (now - phaseStart >= TURN_SECONDS) {
            phase = Phase::PAUSING;
            phaseStart = now;
        }
        break;
    case Phase::PAUSING:
        if (now - phaseStart >= PAUSE_SECONDS)
            strike();
        break;
    }
}

// Separate ifs rather than a switch, so one call can run from READY right through to the strike.
// If decide returns false the phase stays READY and nothing is struck.
void ComputerTurn::skipWait(double now) {
    if (!isComputersTurn())
        return;
    if (phase == Phase::READY)
        idle(now);
    if (phase == Phase::THINKING) {
        waitForChoice();
        idle(now);
    }
    if (phase == Phase::TURNING || phase == Phase::PAUSING) {
        aimAt(1);
        strike();
    }
}

void ComputerTurn::waitForChoice() {
    if (phase == Phase::THINKING && thinking.valid())
        thinking.wait();
}

bool ComputerTurn::decide() {
    settle();
    // One opponent serves a whole rack, so a level changed meanwhile waits for the next one.
    // Mixing in the rack number varies the seed between racks.
    if (match->getFrameNumber() != frameNumber) {
        frameNumber = match->getFrameNumber();
        opponent = std::make_unique<Opponent>(level, SeededRandom::mix(FrameForTwo::LOTS_SEED, frameNumber));
    }
    const FrameRules::State& state = frames().getRules().state();
    const Layout layout = Layout::of(physics->getBodies());
    if (state.choosing) {
        const FrameRules::Choice decision = opponent->afterFoul(layout, FrameReferee(state), frames().getRules().choices());
        // If the call succeeds, no search starts; if it is refused, the computer plays on from
        // here.
        if (decision == FrameRules::Choice::OFFENDER_AGAIN)
            return !frames().offenderPlaysAgain();
        if (decision == FrameRules::Choice::PUT_BACK)
            return !frames().putBallsBack();
    }
    // The test for snookers names no player, so the scores must show that the computer is the one
    // behind.
    if (FrameRules::snookersRequired(state) &&
        state.scores[COMPUTER] < state.scores[static_cast<std::size_t>(1 - COMPUTER)]) {
        frames().concede();
        return false;
    }
    if (frames().isBallInHand())
        frames().placeCueBallAt(opponent->placeInHand(layout, FrameReferee(state)));
    return true;
}

// The layout and the rules' state are copied for the thread: the game's own balls stay still while
// the computer thinks, and only that thread uses the opponent.
void ComputerTurn::startThinking(double now) {
    // Taken afresh, because decide may just have placed the cue ball.
    const Layout layout = Layout::of(physics->getBodies());
    const FrameReferee referee(frames().getRules().state());
    Opponent* const player = opponent.get();
    thinking = std::async(std::launch::async, [player, layout, referee] { return player->choose(layout, referee); });
    aiming->aimAlong(unitOf(-aiming->strikeNormal()));
    phase = Phase::THINKING;
    phaseStart = now;
}

// The aim turns from where it was to the chosen direction, the camera behind the cue ball on it.
void ComputerTurn::aimAt(double fraction) {
    const Vector target = choice.shot.getDirection();
    // Measured from the starting aim, so steps do not add up: at 0.25 a turn of 40 degrees stands
    // at 10. At 1 the target itself is used, free of rounding.
    const double angle = PotGeometry::angleBetween(aimBefore, target) * fraction;
    const Vector direction = fraction >= 1 ? target : PotGeometry::turned(aimBefore, angle);
    aiming->aimAlong(direction);
    match->shotInHand().setSpeed(choice.shot.getSpeed());
    match->shotInHand().setTip(choice.shot.getTip());
}

void ComputerTurn::strike() {
    // Reset before the strike, so that the next visit starts with its decisions.
    phase = Phase::READY;
    match->strike(opponent->strike(choice.shot));
}

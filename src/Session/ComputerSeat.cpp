/*
 * Plays the computer's visits as a state machine that idle() steps while the player waits. READY
 * takes the decisions and starts a plan on another thread, THINKING polls for it, TURNING swings
 * the aim and PAUSING holds it until the strike, which leads back to READY. skipWait() runs
 * through the same phases in one call and may block for the plan. The moves leave through
 * Session::submit(), which can refuse them.
 */
#include "Session/ComputerSeat.h"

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
#include "Session/Session.h"

ComputerSeat::ComputerSeat(Session* session)
    : session(session), level(DEFAULT_LEVEL), playing(false), opponent(), thinking(), cancelled(),
      phase(Phase::READY), choice(), aimBefore(), phaseStart(0), frameNumber(-1) {}

// The futures of std::async wait for their threads as they go: no thread outlives the seat.
ComputerSeat::~ComputerSeat() = default;

void ComputerSeat::nextLevel() {
    // A new level reaches play when decide() next makes an opponent; one already made keeps its
    // own.
    level = level >= OpponentLevel::HIGHEST ? OpponentLevel::LOWEST : level + 1;
}

void ComputerSeat::setLevel(int chosen) {
    level = std::clamp(chosen, OpponentLevel::LOWEST, OpponentLevel::HIGHEST);
}

void ComputerSeat::setPlaying(bool on) {
    cancel();
    playing = on;
}

// A future from std::async blocks in its destructor until its thread ends, so the running plan is
// moved aside instead of dropped, and the game does not stall.
void ComputerSeat::cancel() {
    if (thinking.valid())
        cancelled.push_back(std::move(thinking));
    phase = Phase::READY;
    frameNumber = -1; // the cancelled thread keeps the opponent it thinks with
    forgetFinishedPlans();
}

bool ComputerSeat::isThinking() const {
    return phase == Phase::THINKING;
}

void ComputerSeat::forgetFinishedPlans() {
    cancelled.erase(std::remove_if(cancelled.begin(), cancelled.end(),
                                   [](const std::future<Player::Choice>& plan) {
                                       // A wait of zero seconds only asks whether the plan has
                                       // finished, so plans still running stay in the list.
                                       return plan.wait_for(std::chrono::seconds(0)) ==
                                              std::future_status::ready;
                                   }),
                    cancelled.end());
}

FrameForTwo& ComputerSeat::frames() const {
    return session->getMatch().getFrameForTwo();
}

bool ComputerSeat::isComputersTurn() const {
    return playing && session->getMatch().isFramesForTwo() && !frames().getRules().state().over &&
           frames().playerToPlay() == COMPUTER;
}

void ComputerSeat::idle(double now) {
    forgetFinishedPlans();
    if (!isComputersTurn()) {
        // The turn went away in the middle of a visit, so what is left of it is given up. In READY
        // there is nothing to give up.
        if (phase != Phase::READY)
            cancel();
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
        // Read only when the plan arrives, so that the turn starts from where the aim stands now.
        aimBefore = session->shotInHand().getDirection();
        phase = Phase::TURNING;
        phaseStart = now;
        break;
    case Phase::TURNING:
        // 0.6 s into the 1.2 s gives 0.5, half the angle; a late call is held at 1.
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

void ComputerSeat::skipWait(double now) {
    if (!isComputersTurn())
        return;
    // The phase is tested afresh after each step, so one call can go from READY to the strike. If
    // decide() ends the turn, the phase stays READY and nothing is struck.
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

void ComputerSeat::waitForChoice() {
    if (phase == Phase::THINKING && thinking.valid())
        thinking.wait();
}

bool ComputerSeat::decide() {
    const int rack = session->getMatch().getFrameNumber();
    if (rack != frameNumber || opponent == nullptr) {
        frameNumber = rack;
        // The rack's number goes into the seed, so each rack has its own; an opponent made again
        // for the same rack gets the same seed.
        opponent = std::make_shared<Opponent>(level, SeededRandom::mix(FrameForTwo::LOTS_SEED, frameNumber));
    }
    const FrameRules::State& state = frames().getRules().state();
    const Layout layout = Layout::of(session->getPhysics().getBodies());
    if (state.choosing) {
        // Either of the two answers below ends the turn if the session accepts it. If it refuses,
        // or the answer is to play on, the computer goes on to a shot.
        const FrameRules::Choice decision =
            opponent->afterFoul(layout, FrameReferee(state), frames().getRules().choices());
        if (decision == FrameRules::Choice::OFFENDER_AGAIN)
            return !session->submit(COMPUTER, Command(Command::Kind::OFFENDER_AGAIN));
        if (decision == FrameRules::Choice::PUT_BACK)
            return !session->submit(COMPUTER, Command(Command::Kind::PUT_BALLS_BACK));
    }
    // The scores are compared as well, so that the computer concedes only when it is the one
    // behind; 1 - COMPUTER is seat 0.
    if (FrameRules::snookersRequired(state) &&
        state.scores[COMPUTER] < state.scores[static_cast<std::size_t>(1 - COMPUTER)]) {
        session->submit(COMPUTER, Command(Command::Kind::CONCEDE));
        return false;
    }
    // This moves the cue ball, so the layout above is then out of date; startThinking() takes a
    // new one.
    if (frames().isBallInHand())
        session->submit(COMPUTER, Command::placeCueBall(opponent->placeInHand(layout, FrameReferee(state))));
    return true;
}

// The layout and the rules' state are copied for the thread, which shares the opponent: the game's
// own balls stay still while the computer thinks, and only that thread uses the opponent meanwhile.
void ComputerSeat::startThinking(double now) {
    const Layout layout = Layout::of(session->getPhysics().getBodies());
    const FrameReferee referee(frames().getRules().state());
    const std::shared_ptr<Opponent> player = opponent;
    thinking =
        std::async(std::launch::async, [player, layout, referee] { return player->choose(layout, referee); });
    // The view goes behind the cue ball on the aim as it is.
    session->submit(COMPUTER, Command::aim(session->shotInHand().getDirection(), false));
    phase = Phase::THINKING;
    phaseStart = now;
}

// The aim turns from where it was to the chosen direction, the view behind the cue ball on it.
void ComputerSeat::aimAt(double fraction) {
    const Vector target = choice.shot.getDirection();
    // Part of the whole angle from aimBefore, not from the last step, so errors do not add up. At
    // the end the target itself is used, free of rounding.
    const double angle = PotGeometry::angleBetween(aimBefore, target) * fraction;
    const Vector direction = fraction >= 1 ? target : PotGeometry::turned(aimBefore, angle);
    session->submit(COMPUTER, Command::aim(direction, false));
    session->submit(COMPUTER, Command::paceAndTip(choice.shot));
}

void ComputerSeat::strike() {
    // Set before the command goes out, so that whatever the session does in answer finds the visit
    // ended. The plan was collected before this phase, so no thread is using the opponent.
    phase = Phase::READY;
    session->submit(COMPUTER, Command::strike(opponent->strike(choice.shot)));
}

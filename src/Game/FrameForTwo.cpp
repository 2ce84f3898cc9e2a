/*
 * Runs a match between two players by carrying the frame rules' judgements out on the table.
 * shotStarted() records the balls and the rules' state, and shotEnded() has the shot judged
 * against that record, feeds the statistics, moves the balls and prints the result. Between shots
 * the player at the table can choose after a foul, nominate a ball, place the cue ball in hand or
 * concede. The layout before the last foul is kept beside the rules' own state from that moment,
 * and the two must stay in step for the balls to be put back.
 */
#include "Game/FrameForTwo.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include "Game/BreakRules.h"
#include "Game/GameLogic.h"
#include "Game/Respotter.h"
#include "Game/SavedMatch.h"
#include "Game/Shot.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"

namespace {
// Players are 0 and 1 to the rules and 1 and 2 to the people playing.
int shown(int player) {
    return player + 1;
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

// visitTimedFrom stays 0 until setClock(), newFrame() or resume() reads the clock, so one of them
// has to run before a visit is timed.
FrameForTwo::FrameForTwo(Physics* physics, GameLogic* logic)
    : physics(physics), logic(logic), rules(LOTS_SEED), bestOf(1), framesWon{{0, 0}}, framesPlayed(0),
      preview(Preview::WHOLE), statistics(), rulesBeforeShot(), struckDirection(), clock(steadySeconds),
      visitTimedFrom(0) {}

// The visit is timed afresh, as a reading of the old clock cannot be subtracted from one of the
// new.
void FrameForTwo::setClock(std::function<double()> seconds) {
    clock = std::move(seconds);
    visitTimedFrom = clock();
}

// Steps by two, so an odd length stays odd: 7 gives 9, and 9 would give 11, past the longest, so
// it gives 1.
int FrameForTwo::nextBestOf(int frames) {
    return frames + 2 > LONGEST_MATCH ? 1 : frames + 2;
}

FrameForTwo::Preview FrameForTwo::nextPreview(Preview setting) {
    switch (setting) {
    case Preview::WHOLE:
        return Preview::SHORT;
    case Preview::SHORT:
        return Preview::OFF;
    default:
        return Preview::WHOLE;
    }
}

const char* FrameForTwo::nameOf(Preview setting) {
    switch (setting) {
    case Preview::WHOLE:
        return "WHOLE";
    case Preview::SHORT:
        return "SHORT";
    default:
        return "OFF";
    }
}

void FrameForTwo::newMatch() {
    framesWon = {{0, 0}};
    framesPlayed = 0;
    statistics = Statistics();
}

// Integer division gives the majority: in a best of 5, 5 / 2 is 2, so the third frame won decides
// the match.
bool FrameForTwo::isMatchOver() const {
    return std::max(framesWon[0], framesWon[1]) > bestOf / 2;
}

// The players break in turn; a match already decided starts again from no frames won.
void FrameForTwo::newFrame() {
    if (isMatchOver())
        newMatch();
    // Comes after newMatch(), which replaces the statistics and would wipe out a frame begun
    // before it.
    statistics.newFrame();
    visitTimedFrom = clock();
    physics->setPottingMode(true);
    // The count of frames played picks the breaker: player 0 after 0, 2, 4 frames, player 1 after
    // 1, 3, 5.
    rules.newFrame(framesPlayed % FrameRules::PLAYERS);
    message.clear();
    // Nothing here racks the balls, so they must already stand in their starting places when this
    // layout is taken.
    beforeShot = beforeFoul = layoutNow();
    printTurn();
}

bool FrameForTwo::mayStrike() const {
    return !rules.state().over;
}

// Has to run before the balls move, as shotEnded() judges the shot from this layout. The state is
// copied before cueBallPlaced() clears the ball in hand, so the statistics still see that the shot
// was played from hand.
void FrameForTwo::shotStarted(const Shot& shot) {
    beforeShot = layoutNow();
    rulesBeforeShot = rules.state();
    struckDirection = shot.getDirection();
    if (rules.state().cueBallInHand)
        rules.cueBallPlaced();
}

void FrameForTwo::shotEnded(const ShotRecord& record) {
    if (rules.state().over)
        return;
    // Read before rules.play(), which may pass the turn to the other player.
    const int striker = rules.state().toPlay;
    const FrameRules::Judgement judgement = rules.play(beforeShot, record, layoutNow());
    statistics.shotJudged({striker, rulesBeforeShot, beforeShot, struckDirection, record, judgement});
    const double now = clock();
    // Time runs from the end of the previous shot to the end of this one, so the rolling of the
    // balls counts for the striker.
    statistics.addTime(striker, now - visitTimedFrom);
    visitTimedFrom = now;
    // rules.play() has kept its own state from before this foul; putBallsBack() needs this layout
    // to go with it.
    if (judgement.foul)
        beforeFoul = beforeShot;
    // The colours go back first, so that the cue ball is then given a place in the D clear of
    // them.
    respot(judgement);
    if (judgement.cueBallInHand)
        putCueBallInTheD();
    describe(judgement);
    printJudgement(judgement);
    if (judgement.frameOver)
        recordFrameEnd();
    else if (judgement.foul || judgement.blackRespotted || judgement.nextToPlay != striker)
        printTurn();
}

void FrameForTwo::respot(const FrameRules::Judgement& judgement) {
    for (const FrameRules::Respot& r : judgement.respots)
        if (RigidBody* ball = logic->ballNumbered(r.number))
            physics->returnToPlay(ball, r.place);
}

// The cue ball's own position is left out of the occupied places, so it cannot stand in its own
// way.
void FrameForTwo::putCueBallInTheD() {
    RigidBody* cue = cueBall();
    if (cue == nullptr)
        return;
    std::vector<Vector> occupied;
    for (const BallAt& ball : layoutNow())
        if (ball.colour != WHITE)
            occupied.push_back(ball.centre);
    physics->returnToPlay(cue, Respotter::cueBallPlace(occupied));
}

// Makes the table match the layout in both directions: a ball potted since then returns to its
// place, and a ball in play that the layout lacks is taken off, as when a saved match with few
// reds is resumed on a full rack.
void FrameForTwo::putBack(const TableLayout& layout) {
    for (RigidBody* ball : logic->getBalls()) {
        const auto where = std::find_if(layout.begin(), layout.end(),
                                        [&](const BallAt& placed) { return placed.number == ball->getNumber(); });
        if (where != layout.end())
            physics->returnToPlay(ball, where->centre);
        else if (ball->isInPlay())
            ball->leavePlay();
    }
}

// MISS and FREE BALL arise only with a foul, so they can be appended with a leading space, as in
// "FOUL: WRONG BALL FIRST 7 MISS". The later parts may stand alone and add the space only when
// there is text before them.
void FrameForTwo::describe(const FrameRules::Judgement& judgement) {
    message.clear();
    if (judgement.foul)
        message = "FOUL: " + judgement.foul->what + " " + std::to_string(judgement.foul->penalty);
    if (judgement.miss)
        message += " MISS";
    if (judgement.freeBall)
        message += " FREE BALL";
    if (judgement.touchingBall >= 0)
        message = (message.empty() ? "" : message + " ") + "TOUCHING BALL";
    if (judgement.blackRespotted)
        message = (message.empty() ? "" : message + " ") + "SCORES LEVEL: RE-SPOTTED BLACK";
    if (judgement.frameOver)
        message = (message.empty() ? "" : message + " ") + "PLAYER " + std::to_string(shown(judgement.winner)) +
                  " WINS THE FRAME";
}

void FrameForTwo::printJudgement(const FrameRules::Judgement& judgement) const {
    if (judgement.foul)
        std::cout << "FOUL:: " << judgement.foul->what << ' ' << judgement.foul->penalty << '\n';
    if (judgement.miss)
        std::cout << "MISS\n";
    if (judgement.freeBall)
        std::cout << "FREE BALL\n";
    if (judgement.touchingBall >= 0)
        std::cout << "TOUCHING BALL\n";
    std::cout << "SCORE:: " << judgement.scores[0] << ' ' << judgement.scores[1] << '\n';
}

void FrameForTwo::printTurn() const {
    std::cout << "TURN:: PLAYER " << shown(rules.state().toPlay) << '\n';
}

// The winner is used as an index, so the frame must be over with a winner of 0 or 1. Both callers
// return early once the frame is over, which keeps a frame from being counted twice.
void FrameForTwo::recordFrameEnd() {
    const FrameRules::State& end = rules.state();
    statistics.frameEnded();
    ++framesWon[static_cast<std::size_t>(end.winner)];
    ++framesPlayed;
    std::cout << "FRAME:: PLAYER " << shown(end.winner) << " WINS " << end.scores[0] << ' ' << end.scores[1] << '\n';
}

// The rules refuse the choice unless one is open. Once they accept it, toPlay is the offender, so
// the message names the right player.
bool FrameForTwo::offenderPlaysAgain() {
    if (!rules.choose(FrameRules::Choice::OFFENDER_AGAIN))
        return false;
    message = "PLAYER " + std::to_string(shown(rules.state().toPlay)) + " PLAYS AGAIN";
    printTurn();
    return true;
}

bool FrameForTwo::putBallsBack() {
    if (!rules.choose(FrameRules::Choice::PUT_BACK))
        return false;
    // choose() has restored the rules' state from before the foul, keeping the present scores; the
    // balls must follow, or the two would disagree on what is on the table.
    putBack(beforeFoul);
    message = "BALLS PUT BACK: PLAYER " + std::to_string(shown(rules.state().toPlay)) + " PLAYS AGAIN";
    printTurn();
    return true;
}

// The balls on the table that may be named, lowest value first: the colours after a red; with a
// free ball every ball but the ball on itself.
bool FrameForTwo::nominateNext() {
    const FrameRules::State& state = rules.state();
    if (state.over)
        return false;
    std::vector<Color> candidates;
    const TableLayout layout = layoutNow();
    for (int c = RED; c <= BLACK; ++c) {
        const Color ball = static_cast<Color>(c);
        const bool onTable =
            std::any_of(layout.begin(), layout.end(), [&](const BallAt& b) { return b.colour == ball; });
        const bool colourOn = state.on.kind == FrameRules::On::Kind::ANY_COLOUR && ball != RED;
        const bool freeBall = state.freeBall && !FrameRules::isKindOn(state.on, ball);
        if (onTable && (colourOn || freeBall))
            candidates.push_back(ball);
    }
    if (candidates.empty())
        return false;
    // Goes round through the candidates and then to none: with the six colours on, none leads to
    // yellow and black leads back to none. A nominated ball that is no longer a candidate starts
    // again at the first, which also avoids stepping past end().
    auto next = candidates.begin();
    if (state.nominated) {
        next = std::find(candidates.begin(), candidates.end(), *state.nominated);
        next = next == candidates.end() ? candidates.begin() : next + 1;
    }
    if (next == candidates.end())
        rules.clearNomination();
    else
        rules.nominate(*next);
    // Reads the nomination after the change, so state has to refer to the rules' own state and not
    // to a copy.
    std::cout << "NOMINATED:: " << (state.nominated ? BreakRules::nameOf(*state.nominated) : "NONE") << '\n';
    return true;
}

void FrameForTwo::concede() {
    if (rules.state().over)
        return;
    rules.concede(rules.state().toPlay);
    message = "PLAYER " + std::to_string(shown(rules.state().winner)) + " WINS THE FRAME: CONCEDED";
    // Follows rules.concede(), which sets the winner that is counted here.
    recordFrameEnd();
}

bool FrameForTwo::placeCueBallAt(const Vector& centre) {
    RigidBody* cue = cueBall();
    if (!isBallInHand() || cue == nullptr || !FrameRules::isInD(centre))
        return false;
    std::vector<Vector> others;
    // The cue ball is left out, or its present place would block a step shorter than a ball.
    for (const BallAt& ball : layoutNow())
        if (ball.colour != WHITE)
            others.push_back(ball.centre);
    if (!Respotter::isFree(centre, others))
        return false;
    physics->returnToPlay(cue, centre);
    return true;
}

bool FrameForTwo::moveCueBallInHand(real across, real along) {
    const RigidBody* cue = cueBall();
    return cue != nullptr && placeCueBallAt(cue->getPosition() + Vector(across, 0, along));
}

TableLayout FrameForTwo::layoutNow() const {
    return logic->layout();
}

RigidBody* FrameForTwo::cueBall() const {
    return logic->ballNumbered(GameLogic::CUE_BALL);
}

// Takes the state and the balls from before the last foul as well as the present ones, so that
// putting the balls back still works after resume().
SavedMatch FrameForTwo::saved() const {
    SavedMatch match;
    match.bestOf = bestOf;
    match.framesWon = framesWon;
    match.preview = preview;
    match.rules = rules.state();
    match.rulesBeforeFoul = rules.stateBeforeFoul();
    match.balls = layoutNow();
    match.ballsBeforeFoul = beforeFoul;
    match.statistics = statistics;
    return match;
}

bool FrameForTwo::resume(const SavedMatch& match, std::string& why) {
    // Checks both states against their layouts before anything is changed, so a refusal leaves the
    // match and the table as they were.
    if (!rules.resume(match.rules, match.balls, match.rulesBeforeFoul, match.ballsBeforeFoul, why))
        return false;
    physics->setPottingMode(true);
    putBack(match.balls);
    bestOf = match.bestOf;
    framesWon = match.framesWon;
    // Each finished frame has one winner, so the sum restores the order of breaking: at 2 to 1 it
    // is 3, and player 1 breaks next.
    framesPlayed = framesWon[0] + framesWon[1];
    preview = match.preview;
    statistics = match.statistics;
    beforeShot = layoutNow();
    beforeFoul = match.ballsBeforeFoul;
    // Timing starts now, so the time between saving and resuming is charged to nobody.
    visitTimedFrom = clock();
    message.clear();
    printTurn();
    return true;
}

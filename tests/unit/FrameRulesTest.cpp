/*
 * Checks the snooker rules in FrameRules in two ways. Most rules are rows of one table: each Case
 * describes a frame, a shot and the judgement expected, and one test hands every row to the static
 * FrameRules::judge() and compares the answer field by field. What runs over several strokes, such
 * as choices after a foul and counted misses, is played on a FrameRules object through setState(),
 * play() and choose(), in that order. The layouts come from small helpers that return fresh
 * values, so no test changes what another one sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/BreakRules.h"
#include "Game/EscapeSearch.h"
#include "Game/FrameRules.h"
#include "Game/GameLogic.h"
#include "Game/SnookerCheck.h"

#include "RackedLayout.h"

namespace {
using On = FrameRules::On;
using State = FrameRules::State;
using Choice = FrameRules::Choice;

// Ball numbers of the rack.
const int RED0 = 0, RED1 = 1, YELLOW_BALL = 15, GREEN_BALL = 16, BROWN_BALL = 17, BLUE_BALL = 18,
          BLACK_BALL = 19, PINK_BALL = 20, CUE = GameLogic::CUE_BALL;

// The colour is looked up from the number, so a layout cannot hold a ball whose number and colour
// disagree. The height is always 0, the plane in which all these layouts lie.
BallAt ball(int number, double x, double z) {
    return {number, GameLogic::colourOf(number), Vector(static_cast<real>(x), 0, static_cast<real>(z))};
}

// Works on its own copy of the layout, so the caller's stays whole. A number that is not in the
// layout is simply passed over, and an empty list gives the layout back as it was.
TableLayout without(TableLayout layout, const std::vector<int>& numbers) {
    layout.erase(std::remove_if(layout.begin(), layout.end(),
                                [&](const BallAt& b) {
                                    return std::find(numbers.begin(), numbers.end(), b.number) != numbers.end();
                                }),
                 layout.end());
    return layout;
}

// Moves a ball, or adds it when it is not there yet. The old entry is taken out first, since
// otherwise the layout would hold the same number twice; the moved ball ends up last in the list.
TableLayout with(TableLayout layout, const BallAt& moved) {
    layout = without(layout, {moved.number});
    layout.push_back(moved);
    return layout;
}

// Small layouts on a bare table: the cue ball in open view of a red, or hidden from it by the green.
TableLayout openRed() {
    // Cue ball and red both lie on x = 0, 1.5 apart, and the green at x = 0.6 is well clear of the
    // line between them. One red only, so the state that goes with this layout has redsLeft 1.
    return {ball(CUE, 0, -1.0), ball(RED0, 0, 0.5), ball(GREEN_BALL, 0.6, 0), ball(BLACK_BALL, 0, 1.4605)};
}
// The cue ball in open view of a red and of the blue, which lies to one side.
TableLayout blueAside() {
    // The blue is at x = 0.6, off the line to the red, so a shot can be aimed plainly at either of
    // them. That is what the rows about aiming with a colour on depend on.
    return {ball(CUE, 0, -1.0), ball(RED0, 0, 0.5), ball(BLUE_BALL, 0.6, 0), ball(BLACK_BALL, 0, 1.4605)};
}
// The cue ball resting against the red, which is in view of nothing else.
TableLayout cueTouchingRed() {
    // The centres are exactly two radii apart, so the gap between the surfaces is zero. The cue
    // ball is on the near side of the red: a shot towards greater z plays into it.
    return {ball(CUE, 0, 0.5 - 2 * BALLRADIUS), ball(RED0, 0, 0.5), ball(GREEN_BALL, 0.6, 0), ball(BLACK_BALL, 0, 1.4605)};
}
// The red is where openRed() has it, but the green now stands on the same line only 0.1 from the
// cue ball's centre, close enough to cover the red on both sides. Used as the layout after a shot
// it leaves the next player snookered; used as the one before, the striker.
TableLayout greenHidesRed() {
    return {ball(CUE, 0, -1.0), ball(RED0, 0, 0.5), ball(GREEN_BALL, 0, -0.9), ball(BLACK_BALL, 0, 1.4605)};
}
// Only the colours from `from` to the black, on their spots, and the cue ball in open view.
TableLayout coloursFrom(Color from) {
    TableLayout layout = rack();
    // The comparison goes by the order of the Color values, not by ball numbers: black is number
    // 19 and pink 20, so a test on numbers would drop the wrong ball for PINK. White is excluded
    // by name so that the cue ball is not judged by that order. For PINK, what stays is pink,
    // black and cue ball.
    layout.erase(std::remove_if(layout.begin(), layout.end(),
                                [&](const BallAt& b) { return b.colour == RED || (b.colour != WHITE && b.colour < from); }),
                 layout.end());
    // The cue ball goes to a fixed place away from the middle line instead of its place in the
    // rack.
    return with(layout, ball(CUE, 0.3, -0.3));
}

// One row of the rules: the frame before, the shot, and the judgement expected.
struct Case {
    // Also the message printed with a failing check, which is how a failure in the table is traced
    // to its row.
    std::string rule;
    // redsLeft is not set by the rows; the test counts it from the layout before judging.
    State state;
    TableLayout before = rack();
    // Needed when balls moved without being potted, as when a shot leaves a snooker. It is used as
    // it stands, so a row that gives it must leave out the potted balls itself.
    std::optional<TableLayout> after; // default: before without the balls potted
    ShotRecord shot;
    // Expected:
    std::string foul; // "" for none
    // Compared only when the judgement holds a foul.
    int penalty = 0;
    int points = 0;
    // The full totals expected after the shot, not the change. They start from scoresBefore() and
    // are added to by expectPoints() and expectFoul().
    std::array<int, 2> scores{{0, 0}};
    int nextToPlay = 0;
    std::string nextOn = "RED";
    bool freeBall = false;
    bool miss = false;
    bool frameOver = false;
    // -1 while nobody has won.
    int winner = -1;
    bool inHand = false;
    // Order counts, because the colours are compared as one joined text.
    std::vector<Color> respots;
    bool blackRespotted = false;

    // Rows begin with the cue ball lying on the table; placedFromHand() is the exception.
    explicit Case(std::string rule) : rule(std::move(rule)) { state.cueBallInHand = false; }
    Case& on(On value) { state.on = value; return *this; }
    // Sets the expected totals as well, so it has to stand before expectPoints() or expectFoul()
    // in a row; called later it would wipe out what they added.
    Case& scoresBefore(int a, int b) { state.scores = {{a, b}}; scores = state.scores; return *this; }
    // Has to come before the expectations that depend on who is at the table: expectPoints(),
    // expectFoul() and expectTurnPasses() all read toPlay at the moment they are called. Without
    // one of the latter two the striker is expected to stay on.
    Case& striker(int player) { state.toPlay = player; nextToPlay = player; return *this; }
    Case& freeBallBefore() { state.freeBall = true; return *this; }
    Case& nominated(Color colour) { state.nominated = colour; return *this; }
    Case& misses(int count) { state.misses = count; return *this; }
    Case& placedFromHand() { state.cueBallInHand = true; return *this; }
    // The cue ball came off a cushion before it met any ball.
    Case& offACushionFirst() { shot.events.push_back({0.5, ShotEvent::Kind::CUSHION, CUE, -1, 1}); return *this; }
    Case& expectTouching(int number) { touching = number; return *this; }
    // -1 when the cue ball is expected to touch nothing at rest.
    int touching = -1;
    // The cue ball struck along (x, z); by default it is struck along no line the rules can read.
    Case& aimed(double x, double z) { shot.aim = Vector(static_cast<real>(x), 0, static_cast<real>(z)).unit(); return *this; }
    // Struck straight at the centre of a ball of the layout before.
    Case& aimedAt(int number) {
        // Reads the layout as it is at this moment, so layout() must come earlier in the row;
        // otherwise the aim is taken from the full rack. A number not found gives a default
        // Vector, and the aim would then point nowhere useful, which the check on aimedAtNumber is
        // there to catch.
        const auto centreOf = [&](int n) {
            for (const BallAt& b : before)
                if (b.number == n)
                    return b.centre;
            return Vector();
        };
        // Only the direction is kept: the line from the cue ball's centre to the other centre, at
        // unit length.
        shot.aim = (centreOf(number) - centreOf(CUE)).unit();
        aimedAtNumber = number;
        return *this;
    }
    int aimedAtNumber = -1; // the ball aimedAt() chose, which must be the first on the line
    Case& blackAlreadyRespotted() { state.blackRespotted = true; return *this; }
    Case& layout(TableLayout value) { before = std::move(value); return *this; }
    Case& leaves(TableLayout value) { after = std::move(value); return *this; }
    // The first number listed becomes firstStruck, so {BLUE_BALL, RED0} is not the same as {RED0,
    // BLUE_BALL}. It is read before the list is moved away. An empty list means that no ball was
    // struck, recorded as -1.
    Case& struck(std::vector<int> together) {
        shot.firstStruck = together.empty() ? -1 : together.front();
        shot.firstStruckTogether = std::move(together);
        return *this;
    }
    Case& potted(std::vector<int> numbers) { shot.potted = std::move(numbers); return *this; }
    // The penalty goes to the other player, who is also expected to play next. With striker(1),
    // scoresBefore(10, 20) and a value of 6 the row expects scores of 16 and 20 and player 0 at
    // the table.
    Case& expectFoul(std::string what, int value) {
        foul = std::move(what);
        penalty = value;
        scores[1 - state.toPlay] += value;
        nextToPlay = 1 - state.toPlay;
        return *this;
    }
    // Adds to the striker's total and leaves nextToPlay alone, since a scoring shot keeps the
    // turn.
    Case& expectPoints(int value) { points = value; scores[state.toPlay] += value; return *this; }
    Case& expectTurnPasses() { nextToPlay = 1 - state.toPlay; return *this; }
    Case& expectOn(std::string name) { nextOn = std::move(name); return *this; }
    Case& expectFreeBall() { freeBall = true; return *this; }
    Case& expectMiss() { miss = true; return *this; }
    Case& expectInHand() { inHand = true; return *this; }
    Case& expectRespots(std::vector<Color> colours) { respots = std::move(colours); return *this; }
    Case& expectWinner(int player) { frameOver = true; winner = player; return *this; }
    // A black that comes back on level scores is played from hand, so both expectations are set
    // together.
    Case& expectBlackRespotted() { blackRespotted = true; inHand = true; return *this; }
    // What the escape search answers, asked or not; none by default (no search given).
    std::optional<bool> escapeFound;
    // escape(false) differs from leaving the call out: the first passes a search that finds
    // nothing, the second passes no search at all.
    Case& escape(bool found) { escapeFound = found; return *this; }
    // The least gap the cue ball left between itself and the numbered ball during the shot, metres;
    // every other ball stayed far off.
    Case& cueBallPassed(int number, double gap) {
        // Distances are kept between centres, indexed by ball number, so two radii are added to
        // the gap. resize() fills only the places it creates, so a second call for another ball
        // keeps the first one's value, and a row can chain several. Balls not mentioned stay at 10
        // metres, far beyond the one ball's width that matters for a miss.
        shot.cueBallNearest.resize(CUE + 1, 10.0);
        shot.cueBallNearest[static_cast<std::size_t>(number)] = 2 * BALLRADIUS + gap;
        return *this;
    }
};

// Gives the answer the row sets.
class FixedEscape : public EscapeSearch {
public:
    // The answer is fixed for good; the position asked about plays no part in it. This tests what
    // the rules make of an answer, not the search.
    explicit FixedEscape(bool found) : found(found) {}
    bool findsEscape(const State&, const TableLayout&) override { return found; }

private:
    const bool found;
};

// Counting from the layout keeps redsLeft in step with the balls actually on it.
int redsIn(const TableLayout& layout) {
    return static_cast<int>(std::count_if(layout.begin(), layout.end(), [](const BallAt& b) { return b.colour == RED; }));
}

// Joins the names with single spaces, so two lists can be compared as text and a failure prints
// colour names instead of enum numbers. An empty list gives an empty text.
std::string names(const std::vector<Color>& colours) {
    std::string text;
    for (const Color c : colours)
        text += std::string(text.empty() ? "" : " ") + BreakRules::nameOf(c);
    return text;
}

const On ANY = On::anyColour();
On inTurn(Color c) {
    return On::colourInTurn(c);
}

// Each row is a temporary Case passed along its own chain of setters and then copied into the
// vector. Within a chain, what describes the frame goes first and what is expected goes last,
// because the expectations are worked out from the state so far. For example, scoresBefore(40, 47)
// followed by expectPoints(7) expects 47 to 47, the level score on which the black is respotted.
std::vector<Case> rulesTable() {
    return {
        // Scoring and the ball on.
        Case("RedPottedScoresOneAndAColourIsOn").struck({RED0}).potted({RED0}).expectPoints(1).expectOn("COLOUR"),
        Case("TwoRedsInOneShotScoreTwo").struck({RED0}).potted({RED0, RED1}).expectPoints(2).expectOn("COLOUR"),
        Case("ColourAfterARedScoresAndComesBack").on(ANY).struck({BLACK_BALL}).potted({BLACK_BALL})
            .expectPoints(7).expectRespots({BLACK}),
        Case("NothingPottedPassesTheTurn").struck({RED0}).expectTurnPasses(),
        Case("ColourAfterTheLastRedThenTheColoursInOrder").on(ANY).layout(coloursFrom(YELLOW)).struck({PINK_BALL})
            .potted({PINK_BALL}).expectPoints(6).expectOn("YELLOW").expectRespots({PINK}),
        Case("ColourInTurnStaysDown").on(inTurn(YELLOW)).layout(coloursFrom(YELLOW)).struck({YELLOW_BALL})
            .potted({YELLOW_BALL}).expectPoints(2).expectOn("GREEN"),
        Case("TwoRedsStruckTogetherAreNoFoul").struck({RED0, RED1}).potted({RED1}).expectPoints(1).expectOn("COLOUR"),
        // Fouls: the value of the ball on, at least 4 and at most 7, or the higher value concerned.
        Case("NoBallStruckOnARed").layout(openRed()).struck({}).expectFoul("NO BALL STRUCK", 4).expectMiss(),
        Case("NoBallStruckOnTheNominatedBlack").on(ANY).nominated(BLACK).layout(openRed()).struck({})
            .expectFoul("NO BALL STRUCK", 7).expectMiss(),
        Case("NoBallStruckOnThePink").on(inTurn(PINK)).layout(coloursFrom(PINK)).struck({})
            .expectFoul("NO BALL STRUCK", 6).expectOn("PINK").expectMiss(),
        Case("WrongBallFirstTakesTheHigherValue").struck({BLUE_BALL}).expectFoul("WRONG BALL FIRST", 5).expectMiss(),
        Case("WrongBallFirstIsAtLeastFour").struck({YELLOW_BALL}).expectFoul("WRONG BALL FIRST", 4).expectMiss(),
        // A red struck again with a colour on is playing at reds in successive strokes, whatever was named.
        Case("RedStruckFirstWithAColourOn").on(ANY).struck({RED0}).expectFoul("REDS IN SUCCESSIVE STROKES", 7)
            .expectMiss(),
        Case("RedStruckFirstWithTheBlueNominated").on(ANY).nominated(BLUE).layout(blueAside()).struck({RED0})
            .expectFoul("REDS IN SUCCESSIVE STROKES", 7).expectMiss(),
        Case("RedAndBlueStruckTogetherWithAColourOn").on(ANY).layout(blueAside()).aimedAt(BLUE_BALL)
            .struck({BLUE_BALL, RED0}).expectFoul("REDS IN SUCCESSIVE STROKES", 7).expectMiss(),
        // A foul before a colour is named is 7, unless the shot was plainly aimed at one: that one counts
        // as named, the nominated colour above it.
        Case("FoulOnThePlainlyAimedBlueTakesTheBluesValue").on(ANY).layout(blueAside()).aimedAt(BLUE_BALL).struck({})
            .expectFoul("NO BALL STRUCK", 5).expectMiss(),
        Case("MissAimedAtNothingAfterARedIsSeven").on(ANY).layout(blueAside()).aimed(-1, 0).struck({})
            .expectFoul("NO BALL STRUCK", 7).expectMiss(),
        Case("NominatedColourOutranksTheAim").on(ANY).nominated(BLACK).layout(blueAside()).aimedAt(BLUE_BALL)
            .struck({BLUE_BALL}).expectFoul("WRONG BALL FIRST", 7).expectMiss(),
        Case("AimedBlueStruckAndPottedScores").on(ANY).layout(blueAside()).aimedAt(BLUE_BALL).struck({BLUE_BALL})
            .potted({BLUE_BALL}).expectPoints(5).expectRespots({BLUE}),
        Case("ColourStruckUnaimedAndAnotherPottedIsSeven").on(ANY).struck({BLUE_BALL}).potted({PINK_BALL})
            .expectFoul("BALL NOT ON POTTED", 7).expectRespots({PINK}),
        Case("RedAndPinkStruckTogetherTakeThePinksValue").struck({RED0, PINK_BALL}).potted({RED0})
            .expectFoul("WRONG BALL FIRST", 6).expectMiss(),
        Case("TwoColoursStruckTogetherWithAColourOn").on(ANY).struck({BLUE_BALL, BLACK_BALL})
            .expectFoul("WRONG BALL FIRST", 7).expectMiss(),
        Case("NominatedPinkButBlueStruckFirst").on(ANY).nominated(PINK).struck({BLUE_BALL})
            .expectFoul("WRONG BALL FIRST", 6).expectMiss(),
        Case("BallNotOnPottedTakesItsValue").struck({RED0}).potted({RED0, BLACK_BALL})
            .expectFoul("BALL NOT ON POTTED", 7).expectRespots({BLACK}),
        Case("ColourOtherThanTheOneStruckPotted").on(ANY).aimedAt(BLUE_BALL).struck({BLUE_BALL}).potted({PINK_BALL})
            .expectFoul("BALL NOT ON POTTED", 6).expectRespots({PINK}),
        Case("InOffOnARedGivesBallInHand").struck({RED0}).potted({CUE}).expectFoul("IN-OFF", 4).expectInHand(),
        Case("InOffOnTheBlue").on(inTurn(BLUE)).layout(coloursFrom(BLUE)).struck({BLUE_BALL}).potted({CUE})
            .expectFoul("IN-OFF", 5).expectOn("BLUE").expectInHand(),
        Case("CueBallPottedWithTheBlackTakesTheBlacksValue").struck({RED0}).potted({BLACK_BALL, CUE})
            .expectFoul("BALL NOT ON POTTED", 7).expectInHand().expectRespots({BLACK}),
        Case("RedsPottedInAFoulStayDownAndScoreNothing").struck({RED0}).potted({RED0, RED1, CUE})
            .expectFoul("IN-OFF", 4).expectInHand(),
        Case("PenaltyGoesToPlayerZeroWhenPlayerOneFouls").striker(1).scoresBefore(10, 20).struck({PINK_BALL})
            .expectFoul("WRONG BALL FIRST", 6).expectMiss(),
        // Free ball.
        Case("FoulLeavingTheOpponentSnookeredGivesAFreeBall").layout(openRed()).leaves(greenHidesRed()).struck({})
            .expectFoul("NO BALL STRUCK", 4).expectFreeBall().expectMiss(),
        Case("FoulLeavingTheOpponentInViewGivesNoFreeBall").layout(openRed()).struck({})
            .expectFoul("NO BALL STRUCK", 4).expectMiss(),
        Case("NoFreeBallWithTheCueBallInHand").layout(openRed()).leaves(without(greenHidesRed(), {CUE}))
            .struck({RED0}).potted({CUE}).expectFoul("IN-OFF", 4).expectInHand(),
        Case("FreeBallPottedCountsAsARedAndComesBack").freeBallBefore().layout(greenHidesRed()).struck({GREEN_BALL})
            .potted({GREEN_BALL}).expectPoints(1).expectOn("COLOUR").expectRespots({GREEN}),
        Case("FreeBallAndRedPottedScoreOneEach").freeBallBefore().layout(greenHidesRed()).struck({GREEN_BALL, RED0})
            .potted({GREEN_BALL, RED0}).expectPoints(2).expectOn("COLOUR").expectRespots({GREEN}),
        Case("FreeBallInTheColoursScoresTheBallOnsValue").freeBallBefore().on(inTurn(YELLOW))
            .layout(coloursFrom(YELLOW)).struck({BLUE_BALL}).potted({BLUE_BALL}).expectPoints(2).expectOn("YELLOW")
            .expectRespots({BLUE}),
        Case("FreeBallAndBallOnPottedScoreOnlyTheBallOn").freeBallBefore().on(inTurn(YELLOW))
            .layout(coloursFrom(YELLOW)).struck({BLUE_BALL}).potted({BLUE_BALL, YELLOW_BALL}).expectPoints(2)
            .expectOn("GREEN").expectRespots({BLUE}),
        Case("FreeBallPlayedBesideAnotherColourIsAFoul").freeBallBefore().layout(greenHidesRed())
            .struck({GREEN_BALL, BLACK_BALL}).expectFoul("WRONG BALL FIRST", 7).expectFreeBall(),
        // A nominated free ball is struck first, or together with a ball on.
        Case("NominatedFreeBallMustBeStruckBeforeTheRed").freeBallBefore().nominated(GREEN).layout(greenHidesRed())
            .struck({RED0}).expectFoul("WRONG BALL FIRST", 4).expectFreeBall(),
        Case("NominatedBlackFreeBallMissedTakesItsValue").freeBallBefore().nominated(BLACK).layout(greenHidesRed())
            .struck({RED0}).expectFoul("WRONG BALL FIRST", 7).expectFreeBall(),
        Case("NominatedFreeBallAndARedTogetherAreFair").freeBallBefore().nominated(GREEN).layout(greenHidesRed())
            .struck({GREEN_BALL, RED0}).potted({RED0}).expectPoints(1).expectOn("COLOUR"),
        Case("SnookeringBehindTheFreeBallIsAFoul").freeBallBefore().layout(greenHidesRed()).struck({GREEN_BALL})
            .expectFoul("SNOOKER BEHIND FREE BALL", 4).expectFreeBall(),
        // The miss.
        Case("NoMissWhenTheStrikerWasSnookered").layout(greenHidesRed()).struck({}).expectFoul("NO BALL STRUCK", 4)
            .expectFreeBall(),
        Case("SnookeredWhereTheCueBallWasPlacedFromHandIsNoMiss").placedFromHand().layout(greenHidesRed()).struck({})
            .expectFoul("NO BALL STRUCK", 4).expectFreeBall(),
        // ... and with the escape search given: a miss when it finds an escape and the cue ball never
        // came within a ball's width of a ball on (the green beside it is not on).
        Case("SnookeredWithAnEscapeFoundAndNoBallOnNearIsAMiss").layout(greenHidesRed()).escape(true)
            .cueBallPassed(GREEN_BALL, 0.02).cueBallPassed(RED0, 2 * BALLRADIUS + 0.001).struck({})
            .expectFoul("NO BALL STRUCK", 4).expectFreeBall().expectMiss(),
        Case("SnookeredWithTheCueBallWithinABallsWidthOfARedIsNoMiss").layout(greenHidesRed()).escape(true)
            .cueBallPassed(RED0, 2 * BALLRADIUS - 0.001).struck({}).expectFoul("NO BALL STRUCK", 4).expectFreeBall(),
        Case("SnookeredWithNoEscapeFoundIsNoMiss").layout(greenHidesRed()).escape(false).cueBallPassed(RED0, 0.5)
            .struck({}).expectFoul("NO BALL STRUCK", 4).expectFreeBall(),
        Case("SnookeredStrikingTheGreenWithAnEscapeFoundIsAMiss").layout(greenHidesRed()).escape(true)
            .cueBallPassed(RED0, 0.5).struck({GREEN_BALL}).expectFoul("WRONG BALL FIRST", 4).expectFreeBall()
            .expectMiss(),
        Case("NoMissWhenTheStrikerNeededSnookers").on(inTurn(PINK)).layout(coloursFrom(PINK)).scoresBefore(0, 40)
            .struck({}).expectFoul("NO BALL STRUCK", 6).expectOn("PINK"),
        Case("ThirdMissWithAFullBallInViewLosesTheFrame").layout(openRed()).misses(2).scoresBefore(30, 0).struck({})
            .expectFoul("NO BALL STRUCK", 4).expectMiss().expectWinner(1),
        // Touching ball: played away fair, played into a push shot; said when the cue ball comes to rest so.
        Case("PlayedAwayFromATouchingRedIsFair").layout(cueTouchingRed()).struck({}).expectTurnPasses()
            .expectTouching(RED0),
        Case("PlayedIntoTheTouchingRedIsAPushShot").layout(cueTouchingRed()).struck({RED0})
            .leaves(with(cueTouchingRed(), ball(RED0, 0, 0.8))).expectFoul("PUSH SHOT", 4),
        Case("TouchingRedMetAgainOffACushionIsFair").layout(cueTouchingRed()).offACushionFirst().struck({RED0})
            .leaves(with(cueTouchingRed(), ball(RED0, 0, 0.8))).expectTurnPasses(),
        Case("PlayedAwayFromATouchingGreenWithARedOnMustHitARed")
            .layout({ball(CUE, 0.6, -2 * BALLRADIUS), ball(GREEN_BALL, 0.6, 0), ball(RED0, 0.6, -0.5), ball(BLACK_BALL, 0, 1.4605)})
            .struck({}).expectFoul("NO BALL STRUCK", 4).expectMiss().expectTouching(GREEN_BALL),
        Case("CueBallComingToRestAgainstTheBlackIsSaid").layout(openRed())
            .leaves({ball(CUE, 0, 1.4605 - 2 * BALLRADIUS - 0.0003), ball(RED0, 0, 0.5), ball(GREEN_BALL, 0.6, 0),
                     ball(BLACK_BALL, 0, 1.4605)})
            .struck({RED0}).expectTurnPasses().expectTouching(BLACK_BALL),
        // The end of the frame.
        Case("LastBlackPottedEndsTheFrame").on(inTurn(BLACK)).layout(coloursFrom(BLACK)).scoresBefore(50, 40)
            .struck({BLACK_BALL}).potted({BLACK_BALL}).expectPoints(7).expectOn("BLACK").expectWinner(0),
        Case("FoulOnTheLastBlackEndsTheFrame").on(inTurn(BLACK)).layout(coloursFrom(BLACK)).scoresBefore(50, 40)
            .struck({BLACK_BALL}).potted({CUE}).expectFoul("IN-OFF", 7).expectOn("BLACK").expectInHand()
            .expectWinner(0),
        Case("ScoresLevelAfterTheBlackRespotIt").on(inTurn(BLACK)).layout(coloursFrom(BLACK)).scoresBefore(40, 47)
            .struck({BLACK_BALL}).potted({BLACK_BALL}).expectPoints(7).expectOn("BLACK").expectRespots({BLACK})
            .expectBlackRespotted(),
        Case("ReSpottedBlackPottedEndsTheFrame").on(inTurn(BLACK)).blackAlreadyRespotted().layout(coloursFrom(BLACK))
            .scoresBefore(47, 47).struck({BLACK_BALL}).potted({BLACK_BALL}).expectPoints(7).expectOn("BLACK")
            .expectWinner(0),
        Case("ReSpottedBlackMissedPassesTheTurn").on(inTurn(BLACK)).blackAlreadyRespotted()
            .layout(coloursFrom(BLACK)).scoresBefore(47, 47).struck({BLACK_BALL}).expectOn("BLACK").expectTurnPasses(),
    };
}

// Uses EXPECT throughout, so one wrong field does not hide the others and the remaining rows still
// run.
void expectJudgement(const Case& row, const FrameRules::Judgement& j) {
    const std::string& why = row.rule;
    // No foul is compared as an empty text, which lets one line cover both a missing foul and an
    // unexpected one.
    EXPECT_EQ(j.foul ? j.foul->what : "", row.foul) << why;
    if (j.foul) {
        EXPECT_EQ(j.foul->penalty, row.penalty) << why;
        // The bounds are checked apart from the row's own number, so a mistyped expectation
        // outside the permitted range fails as well.
        EXPECT_GE(j.foul->penalty, FrameRules::MIN_PENALTY) << why;
        EXPECT_LE(j.foul->penalty, FrameRules::MAX_PENALTY) << why;
    }
    EXPECT_EQ(j.points, row.points) << why;
    EXPECT_EQ(j.scores, row.scores) << why;
    EXPECT_EQ(j.frameOver, row.frameOver) << why;
    EXPECT_EQ(j.winner, row.winner) << why;
    // The rows state no next player for a frame that has ended or for a respotted black, so there
    // is nothing to compare.
    if (!row.frameOver && !row.blackRespotted) {
        EXPECT_EQ(j.nextToPlay, row.nextToPlay) << why;
    }
    EXPECT_EQ(j.nextOn.name(), row.nextOn) << why;
    EXPECT_EQ(j.freeBall, row.freeBall) << why;
    EXPECT_EQ(j.miss, row.miss) << why;
    EXPECT_EQ(j.cueBallInHand, row.inHand) << why;
    EXPECT_EQ(j.blackRespotted, row.blackRespotted) << why;
    EXPECT_EQ(j.touchingBall, row.touching) << why;
    std::vector<Color> respotted;
    for (const FrameRules::Respot& r : j.respots)
        respotted.push_back(r.colour);
    EXPECT_EQ(names(respotted), names(row.respots)) << why;
    // Choices are expected only after a foul with the frame still going: two as a rule, three when
    // a miss is called. The row for the third miss has both a foul and a miss but expects none,
    // because the frame is over.
    const bool choosing = !row.foul.empty() && !row.frameOver && !row.blackRespotted;
    EXPECT_EQ(j.choices.size(), choosing ? (row.miss ? 3u : 2u) : 0u) << why;
}

TEST(FrameRulesTest, EachRuleOfTheTable) {
    // Each row is copied, as its redsLeft is filled in below.
    for (Case row : rulesTable()) {
        row.state.redsLeft = redsIn(row.before);
        // Guards the table itself: a judgement on a frame that cannot occur would prove nothing.
        // ASSERT leaves the test at once, so later rows do not run until this one is put right.
        ASSERT_EQ(FrameRules::whyImpossible(row.state, row.before), "") << row.rule;
        // Checks that a row using aimedAt() really has a clear line to its ball. With another ball
        // in between, the rules would read the aim as being at that one, and the row would test
        // something other than its name says.
        if (row.aimedAtNumber >= 0) {
            // Two lists in step: firstOnTheLine() answers with a position in others, and the same
            // position in numbers tells which ball that is. The cue ball is left out because the
            // line starts from it.
            std::vector<Vector> others;
            std::vector<int> numbers;
            for (const BallAt& b : row.before)
                if (b.number != CUE) {
                    others.push_back(b.centre);
                    numbers.push_back(b.number);
                }
            const BallAt& cue = *std::find_if(row.before.begin(), row.before.end(), [](const BallAt& b) { return b.number == CUE; });
            const int first = SnookerCheck::firstOnTheLine(cue.centre, row.shot.aim, others);
            // A negative answer means that no ball is on the line; it is tested first, before
            // being used as an index.
            ASSERT_TRUE(first >= 0 && numbers[static_cast<std::size_t>(first)] == row.aimedAtNumber) << row.rule;
        }
        // Without leaves(), every ball but the potted ones is taken to lie where it was.
        TableLayout after = row.after ? *row.after : without(row.before, row.shot.potted);
        // The object is built even for rows without a search, where the value is never used,
        // because judge() then gets a null pointer. It must outlive the call, as only its address
        // is passed.
        FixedEscape escape(row.escapeFound.value_or(false));
        expectJudgement(row, FrameRules::judge(row.state, row.before, row.shot, after,
                                               row.escapeFound ? &escape : nullptr));
    }
}

// A colour comes back on a free place: with a red lying on the black's spot, the black goes on the
// highest spot free, or as near its own as it can.
TEST(FrameRulesTest, RespottedColourTakesAFreePlace) {
    State state;
    state.cueBallInHand = false;
    state.on = ANY;
    const TableLayout before = rack();
    ShotRecord shot;
    // A fair shot: a colour is on, and the black is both struck first and potted, so it has to
    // come back.
    shot.firstStruck = BLACK_BALL;
    shot.firstStruckTogether = {BLACK_BALL};
    shot.potted = {BLACK_BALL};
    const Vector blackSpot = onTable(BLACKSPOT);
    // Only a red has moved, so the other colours still occupy their own spots. With the black's
    // spot covered too, a place off the spots has to be found.
    const TableLayout after = with(without(before, {BLACK_BALL}), ball(RED0, blackSpot.getX(), blackSpot.getZ()));
    const FrameRules::Judgement j = FrameRules::judge(state, before, shot, after);
    ASSERT_EQ(j.respots.size(), 1u);
    // Further than two radii from the spot means clear of the red lying there; the loop then asks
    // the same of every other ball, where just touching is still allowed.
    EXPECT_GT((j.respots[0].place - blackSpot).magnitude(), 2 * BALLRADIUS);
    for (const BallAt& other : after)
        EXPECT_GE((other.centre - j.respots[0].place).magnitude(), 2 * BALLRADIUS) << "ball " << other.number;
}

// Each state departs from the default one only as far as its reason requires, so that the reason
// expected is the one that applies.
TEST(FrameRulesTest, ImpossibleStatesAreRefusedWithTheReason) {
    struct Impossible {
        const char* name;
        State state;
        TableLayout layout;
        const char* reason;
    };
    State player2;
    player2.toPlay = 2;
    State negative;
    negative.scores = {{-1, 0}};
    State beyondAnyFrame;
    // One above the limit, that is 10000, the smallest score that must be refused.
    beyondAnyFrame.scores = {{0, FrameRules::MAX_SCORE + 1}};
    State yellowWithReds;
    yellowWithReds.on = inTurn(YELLOW);
    // The default state has a red on, so taking away the reds is enough to make it impossible.
    State redWithNone;
    redWithNone.redsLeft = 0;
    State greenBeforeYellow;
    greenBeforeYellow.on = inTurn(GREEN);
    // With reds left, the reason would be the reds and not the yellow, so they are set to none
    // here, matching the layout of colours only.
    greenBeforeYellow.redsLeft = 0;
    State freeBallOnColour;
    freeBallOnColour.on = ANY;
    freeBallOnColour.freeBall = true;
    const Impossible cases[] = {
        {"PlayerTwo", player2, rack(), "the player to play must be 0 or 1"},
        {"NegativeScore", negative, rack(), "a score cannot be below zero"},
        {"ColourInTurnWithReds", yellowWithReds, rack(), "a colour in turn cannot be on while reds are on the table"},
        {"RedOnWithNoRed", redWithNone, coloursFrom(YELLOW), "a red cannot be on with no red on the table"},
        {"GreenBeforeYellow", greenBeforeYellow, coloursFrom(YELLOW),
         "a colour in turn cannot be on while a lower colour is on the table"},
        {"ScoreBeyondAnyFrame", beyondAnyFrame, rack(), "a score cannot be above 9999"},
        {"FreeBallAfterARed", freeBallOnColour, rack(), "a free ball cannot follow a red that was potted"},
    };
    for (const Impossible& c : cases)
        EXPECT_EQ(FrameRules::whyImpossible(c.state, c.layout), c.reason) << c.name;
}

// The rules with the last red left, in open view (openRed()), the first player to play it from where
// the cue ball lies.
FrameRules lastRedInOpenView() {
    State start;
    start.cueBallInHand = false;
    // Has to agree with openRed(), which holds a single red.
    start.redsLeft = 1;
    FrameRules rules;
    std::string why;
    // EXPECT and not ASSERT: googletest's ASSERT macros return without a value and so cannot be
    // used in a function that returns one.
    EXPECT_TRUE(rules.setState(start, openRed(), why)) << why;
    return rules;
}

// After a foul the player coming in chooses; the offender playing again voids the free ball; the
// balls put back bring the frame back as it was, with the penalty kept.
TEST(FrameRulesTest, ChoicesAfterAFoul) {
    // A default record stands for a shot that strikes nothing and pots nothing.
    ShotRecord nothing;
    FrameRules rules = lastRedInOpenView();
    // With a red on, striking nothing costs 4. The red was in open view before, which makes it a
    // miss, and is hidden afterwards, which gives player 1 a free ball.
    rules.play(openRed(), nothing, greenHidesRed());
    EXPECT_EQ(rules.state().toPlay, 1);
    EXPECT_TRUE(rules.state().freeBall);
    EXPECT_EQ(rules.choices().size(), 3u);
    EXPECT_TRUE(rules.nominate(BLUE)) << "the free ball may be named before the choice";

    // Each choice is tried on its own copy, because choosing uses up the choices and changes the
    // state.
    FrameRules again = rules;
    ASSERT_TRUE(again.choose(Choice::OFFENDER_AGAIN));
    EXPECT_EQ(again.state().toPlay, 0);
    EXPECT_FALSE(again.state().freeBall);
    EXPECT_FALSE(again.state().nominated) << "the free ball went with the choice";
    EXPECT_TRUE(again.choices().empty());

    FrameRules play = rules;
    ASSERT_TRUE(play.choose(Choice::PLAY));
    EXPECT_EQ(play.state().toPlay, 1);
    EXPECT_TRUE(play.state().freeBall);
    // The nomination made before the choice is still there after PLAY, and can be changed
    // afterwards.
    EXPECT_EQ(play.state().nominated, std::optional<Color>(BLUE));
    EXPECT_TRUE(play.nominate(GREEN));
    EXPECT_EQ(play.state().misses, 0);

    FrameRules putBack = rules;
    ASSERT_TRUE(putBack.choose(Choice::PUT_BACK));
    EXPECT_EQ(putBack.state().toPlay, 0);
    EXPECT_FALSE(putBack.state().freeBall);
    EXPECT_FALSE(putBack.state().nominated);
    // Only the position goes back: the 4 points stay with player 1, and the miss is counted.
    EXPECT_EQ(putBack.state().scores, (std::array<int, 2>{{0, 4}}));
    EXPECT_EQ(putBack.state().misses, 1);
    EXPECT_FALSE(putBack.choose(Choice::PLAY)) << "no second choice";
}

// Missed three times in a row with the balls put back each time, a ball on in full view: the
// frame goes to the opponent. Playing on from where the balls lie starts the count again.
TEST(FrameRulesTest, ThreeMissesInARowLoseTheFrame) {
    ShotRecord nothing;
    FrameRules rules = lastRedInOpenView();
    // PUT_BACK returns the turn to player 0 and raises the count to 1 and then 2. The stroke after
    // the loop is the third miss, the one that ends the frame.
    for (int miss = 1; miss <= 2; ++miss) {
        const FrameRules::Judgement j = rules.play(openRed(), nothing, openRed());
        ASSERT_TRUE(j.miss);
        ASSERT_FALSE(j.frameOver) << "miss " << miss;
        ASSERT_TRUE(rules.choose(Choice::PUT_BACK));
    }
    const FrameRules::Judgement third = rules.play(openRed(), nothing, openRed());
    EXPECT_TRUE(third.frameOver);
    EXPECT_EQ(third.winner, 1);

    FrameRules fresh = lastRedInOpenView();
    for (int miss = 1; miss <= 2; ++miss) {
        fresh.play(openRed(), nothing, openRed());
        // The second miss is played on instead of put back, which sets the count to 0. Player 0 is
        // still the striker, so the next miss is the same player's third in a row, yet counts as
        // the first.
        ASSERT_TRUE(fresh.choose(miss == 1 ? Choice::PUT_BACK : Choice::OFFENDER_AGAIN));
    }
    EXPECT_EQ(fresh.state().misses, 0);
    EXPECT_FALSE(fresh.play(openRed(), nothing, openRed()).frameOver);
}

TEST(FrameRulesTest, ConcedingGivesTheFrameToTheOpponent) {
    FrameRules rules;
    // The argument is the player who gives up, not the one who wins.
    rules.concede(0);
    EXPECT_TRUE(rules.state().over);
    EXPECT_EQ(rules.state().winner, 1);
    // Nothing is left to score once the frame is over, even with all the balls on the table.
    EXPECT_EQ(FrameRules::pointsRemaining(rules.state()), 0);
}

TEST(FrameRulesTest, PointsRemainingAndSnookersRequired) {
    State state;
    // The default state is the start of a frame: 15 reds, each with a black, make 15 * 8 = 120,
    // and the six colours add 2 + 3 + 4 + 5 + 6 + 7 = 27.
    EXPECT_EQ(FrameRules::pointsRemaining(state), 147);
    state.on = ANY;
    state.redsLeft = 14;
    // The colour due after the potted red counts as a black: 7 + 14 * 8 + 27 = 146.
    EXPECT_EQ(FrameRules::pointsRemaining(state), 146);
    state.on = inTurn(PINK);
    state.redsLeft = 0;
    // Pink and black: 6 + 7.
    EXPECT_EQ(FrameRules::pointsRemaining(state), 13);
    state.scores = {{20, 33}};
    // Player 0 is 13 behind with 13 left, so can still draw level without a penalty. One point
    // more, 14 behind, and the balls on the table no longer suffice.
    EXPECT_FALSE(FrameRules::snookersRequired(state));
    state.scores = {{20, 34}};
    EXPECT_TRUE(FrameRules::snookersRequired(state));
}

TEST(FrameRulesTest, CueBallInHandGoesInTheD) {
    EXPECT_TRUE(FrameRules::isInD(GameLogic::cueBallStart()));
    EXPECT_TRUE(FrameRules::isInD(onTable(BROWNSPOT)));
    // The D lies on the side of the baulk line with smaller z. This point is 1 mm inside the far
    // end of its arc, straight behind the brown spot.
    EXPECT_TRUE(FrameRules::isInD(Vector(0, 0, static_cast<real>(BAULK - DRADIUS + 0.001))));
    EXPECT_FALSE(FrameRules::isInD(Vector(0, 0, static_cast<real>(BAULK + 0.01)))) << "beyond the baulk line";
    // On the right side of the baulk line, but a centimetre wider than the radius, so outside the
    // arc.
    EXPECT_FALSE(FrameRules::isInD(Vector(static_cast<real>(DRADIUS + 0.01), 0, static_cast<real>(BAULK - 0.01))));
}
} // namespace

#include "Game/FrameRules.h"

#include <algorithm>

#include "Game/BreakRules.h"
#include "Game/EscapeSearch.h"
#include "Game/Respotter.h"
#include "Game/SnookerCheck.h"

namespace {
using On = FrameRules::On;
using State = FrameRules::State;

// The values of a red and the black that may follow it.
const int RED_AND_BLACK = 8;

bool isColour(Color ball) {
    return ball != WHITE && ball != RED;
}

int penaltyFor(int value) {
    return std::clamp(value, FrameRules::MIN_PENALTY, FrameRules::MAX_PENALTY);
}

// What a shot did, in kinds of ball.
struct Stroke {
    std::vector<Color> firstTogether; // the first ball struck first, then any struck with it
    std::vector<int> pottedNumbers;   // balls other than the cue ball, in the order they dropped
    std::vector<Color> potted;
    bool cuePotted = false;
    std::optional<Color> pushed; // a ball the cue ball touched at the strike, played into

    bool hasPotted(Color kind) const { return std::find(potted.begin(), potted.end(), kind) != potted.end(); }
    int redsPotted() const { return static_cast<int>(std::count(potted.begin(), potted.end(), RED)); }
};

std::optional<Color> kindOf(const TableLayout& layout, int number) {
    for (const BallAt& ball : layout)
        if (ball.number == number)
            return ball.colour;
    return std::nullopt;
}

// Balls the record names that were not in play before the shot are left out: they cannot have
// been struck or potted.
Stroke strokeOf(const ShotRecord& shot, const TableLayout& before) {
    Stroke stroke;
    std::vector<int> together = shot.firstStruckTogether;
    // The first ball struck is moved to the front, once: first 7 with {3, 7} becomes {7, 3}. A
    // negative firstStruck means no ball, and nothing is put in front.
    together.erase(std::remove(together.begin(), together.end(), shot.firstStruck), together.end());
    if (shot.firstStruck >= 0)
        together.insert(together.begin(), shot.firstStruck);
    for (const int number : together)
        if (const std::optional<Color> kind = kindOf(before, number); kind && *kind != WHITE)
            stroke.firstTogether.push_back(*kind);
    for (const int number : shot.potted) {
        const std::optional<Color> kind = kindOf(before, number);
        if (!kind)
            continue;
        if (*kind == WHITE) {
            stroke.cuePotted = true;
        } else {
            stroke.pottedNumbers.push_back(number);
            stroke.potted.push_back(*kind);
        }
    }
    return stroke;
}

// The balls this stroke plays as on: the ball on itself (with a colour on after a red, the colour
// nominated, else the colour the shot was plainly aimed at, else the colour struck first) and, with a
// free ball, the ball played as it.
struct Target {
    On on;
    std::optional<Color> colour;
    std::optional<Color> freeBall;
    // With a colour on: it was nominated or aimed at, as a referee takes the obvious ball as named.
    bool colourNamed = false;
    // The free ball was nominated, so the cue ball must strike it first.
    bool freeBallNominated = false;

    bool isBallOn(Color ball) const {
        switch (on.kind) {
        case On::Kind::RED:
            return ball == RED;
        case On::Kind::ANY_COLOUR:
            return colour && ball == *colour;
        default:
            return ball == on.colour;
        }
    }
    bool isPlayed(Color ball) const { return isBallOn(ball) || (freeBall && ball == *freeBall); }
    int valueOn() const {
        switch (on.kind) {
        case On::Kind::RED:
            return BreakRules::valueOf(RED);
        case On::Kind::ANY_COLOUR:
            return colour ? BreakRules::valueOf(*colour) : 0;
        default:
            return BreakRules::valueOf(on.colour);
        }
    }
    // The value every penalty of the stroke starts from: the ball on, or the free ball played if
    // that is higher (it is a ball concerned).
    int baseValue() const { return std::max(valueOn(), freeBall ? BreakRules::valueOf(*freeBall) : 0); }
};

// aimed: the kind of the first ball on the cue ball's line at the strike, if any.
Target targetOf(const State& state, const Stroke& stroke, std::optional<Color> aimed) {
    Target target{state.on, std::nullopt, std::nullopt};
    if (state.on.kind == On::Kind::ANY_COLOUR) {
        if (state.nominated)
            target.colour = state.nominated;
        else if (aimed && isColour(*aimed))
            target.colour = aimed;
        target.colourNamed = target.colour.has_value();
        if (!target.colour && !stroke.firstTogether.empty() && isColour(stroke.firstTogether.front()))
            target.colour = stroke.firstTogether.front();
    }
    if (state.freeBall) {
        if (state.nominated) {
            target.freeBall = state.nominated;
            target.freeBallNominated = !target.isBallOn(*state.nominated);
        } else {
            for (const Color ball : stroke.firstTogether)
                if (!target.isBallOn(ball)) {
                    target.freeBall = ball;
                    break;
                }
        }
    }
    return target;
}

// The highest value among the balls that are not on; -1 when every one of them is.
int highestValueNotOn(const std::vector<Color>& balls, const Target& target) {
    int highest = -1;
    for (const Color ball : balls)
        if (!target.isPlayed(ball))
            highest = std::max(highest, BreakRules::valueOf(ball));
    return highest;
}

bool includes(const std::vector<Color>& balls, Color ball) {
    return std::find(balls.begin(), balls.end(), ball) != balls.end();
}

// The fouls of what was struck and potted, highest penalty first; of two equal, the first found. A
// foul with a colour on that was neither nominated nor aimed at is a foul after potting a red before
// nominating: 7 points, as is striking a red again (playing at reds in successive strokes).
std::optional<FrameRules::Foul> strokeFoul(const Stroke& stroke, const Target& target) {
    std::vector<FrameRules::Foul> fouls;
    const int base = target.baseValue();
    // The cue ball in a pocket names the foul when no other costs more: it is the one that gives
    // the cue ball in hand.
    if (stroke.cuePotted)
        fouls.push_back({"IN-OFF", penaltyFor(base)});
    if (stroke.firstTogether.empty()) {
        fouls.push_back({"NO BALL STRUCK", penaltyFor(base)});
    } else {
        const int worst = highestValueNotOn(stroke.firstTogether, target);
        if (worst >= 0)
            fouls.push_back({"WRONG BALL FIRST", penaltyFor(std::max(base, worst))});
        if (target.on.kind == On::Kind::ANY_COLOUR && includes(stroke.firstTogether, RED))
            fouls.push_back({"REDS IN SUCCESSIVE STROKES", FrameRules::MAX_PENALTY});
        // A nominated free ball is struck first, or together with a ball on.
        if (target.freeBallNominated && !includes(stroke.firstTogether, *target.freeBall))
            fouls.push_back({"WRONG BALL FIRST", penaltyFor(base)});
    }
    // Moving the touching ball: the value of the ball on or of the ball pushed, the higher.
    if (stroke.pushed)
        fouls.push_back({"PUSH SHOT", penaltyFor(std::max(base, BreakRules::valueOf(*stroke.pushed)))});
    const int worstPotted = highestValueNotOn(stroke.potted, target);
    if (worstPotted >= 0)
        fouls.push_back({"BALL NOT ON POTTED", penaltyFor(std::max(base, worstPotted))});
    if (fouls.empty())
        return std::nullopt;
    std::stable_sort(fouls.begin(), fouls.end(),
                     [](const FrameRules::Foul& a, const FrameRules::Foul& b) { return a.penalty > b.penalty; });
    if (target.on.kind == On::Kind::ANY_COLOUR && !target.colourNamed)
        fouls.front().penalty = FrameRules::MAX_PENALTY;
    return fouls.front();
}

// Touching nothing counts as missing, and so does striking a ball not on together with one that
// is. judgeFoul needs this to tell a miss from a foul made after a good contact.
bool firstContactMissed(const Stroke& stroke, const Target& target) {
    if (stroke.firstTogether.empty())
        return true;
    return std::any_of(stroke.firstTogether.begin(), stroke.firstTogether.end(),
                       [&](Color ball) { return !target.isPlayed(ball); });
}

// The points of a stroke without a foul.
int pointsOf(const Stroke& stroke, const Target& target) {
    // A nominated free ball may be the ball on itself; it is then not counted as a free ball, or a
    // potted red would score 2 instead of 1.
    const bool freeBallPotted = target.freeBall && !target.isBallOn(*target.freeBall) && stroke.hasPotted(*target.freeBall);
    switch (target.on.kind) {
    case On::Kind::RED:
        // Two reds and a free blue give 2 + 1 = 3: the free ball scores as a red, not as a blue.
        return stroke.redsPotted() + (freeBallPotted ? 1 : 0);
    case On::Kind::ANY_COLOUR:
        return target.colour && stroke.hasPotted(*target.colour) ? BreakRules::valueOf(*target.colour) : 0;
    default:
        return stroke.hasPotted(target.on.colour) || freeBallPotted ? target.valueOn() : 0;
    }
}

// Unlike Target::isBallOn, this knows no stroke: with a colour on after a red, each of the six
// passes.
bool kindIsOn(const On& on, Color ball) {
    switch (on.kind) {
    case On::Kind::RED:
        return ball == RED;
    case On::Kind::ANY_COLOUR:
        return isColour(ball);
    default:
        return ball == on.colour;
    }
}

// The pointer leads into the layout given and lasts as long as that layout is unchanged; null
// means the cue ball is off the table.
const BallAt* cueBallOf(const TableLayout& layout) {
    for (const BallAt& ball : layout)
        if (ball.colour == WHITE)
            return &ball;
    return nullptr;
}

// The ball the cue ball rests against, or null: one that is on for the player to play if it touches
// one, as the referee names only the ball on when the cue ball touches one on and one not.
const BallAt* touchingBall(const TableLayout& layout, const State& state) {
    const BallAt* cue = cueBallOf(layout);
    if (!cue)
        return nullptr;
    const BallAt* touching = nullptr;
    for (const BallAt& ball : layout) {
        if (ball.colour == WHITE || (ball.centre - cue->centre).magnitude() > FrameRules::TOUCHING_DISTANCE)
            continue;
        if (!touching || (FrameRules::isOn(state, ball.colour) && !FrameRules::isOn(state, touching->colour)))
            touching = &ball;
    }
    return touching;
}

// The cue ball went straight into the ball it touched: that ball is the first it met, before any
// cushion. Played away, the cue ball can come back to it only off a cushion or another ball.
bool playedInto(const ShotRecord& shot, const TableLayout& before, int touching) {
    const BallAt* cue = cueBallOf(before);
    if (!cue || shot.firstStruck != touching)
        return false;
    for (const ShotEvent& event : shot.events) {
        if (event.kind == ShotEvent::Kind::CUSHION && event.a == cue->number)
            return false;
        if (event.kind == ShotEvent::Kind::BALL && (event.a == cue->number || event.b == cue->number))
            return true;
    }
    return true;
}

// A touching ball played into is a push; played away from one that is on, it counts as struck, so
// that striking nothing else is fair.
void judgeTouchingBall(Stroke& stroke, const State& state, const ShotRecord& shot, const TableLayout& before) {
    const BallAt* touching = touchingBall(before, state);
    if (!touching)
        return;
    if (playedInto(shot, before, touching->number))
        stroke.pushed = touching->colour;
    else if (stroke.firstTogether.empty() && FrameRules::isOn(state, touching->colour))
        stroke.firstTogether.push_back(touching->colour);
}

std::optional<Color> aimedAt(const TableLayout& before, const Vector& aim) {
    const BallAt* cue = cueBallOf(before);
    if (!cue)
        return std::nullopt;
    std::vector<Vector> centres;
    std::vector<Color> kinds;
    for (const BallAt& ball : before)
        if (ball.colour != WHITE) {
            centres.push_back(ball.centre);
            kinds.push_back(ball.colour);
        }
    const int first = SnookerCheck::firstOnTheLine(cue->centre, aim, centres);
    return first < 0 ? std::nullopt : std::optional<Color>(kinds[static_cast<std::size_t>(first)]);
}

// The centres of the balls on and of the balls not on (the obstacles), the cue ball left out;
// `without` (a ball number, or -1) is left out of both.
void splitBallsOn(const TableLayout& layout, const On& on, std::vector<Vector>& ballsOn, std::vector<Vector>& others,
                  int without = -1) {
    for (const BallAt& ball : layout) {
        if (ball.colour == WHITE || ball.number == without)
            continue;
        (kindIsOn(on, ball.colour) ? ballsOn : others).push_back(ball.centre);
    }
}

// False without a cue ball or with no ball on, so callers need not test for a cue ball in a
// pocket.
bool snookeredOn(const TableLayout& layout, const On& on, int without = -1) {
    const BallAt* cue = cueBallOf(layout);
    if (!cue)
        return false;
    std::vector<Vector> ballsOn, others;
    splitBallsOn(layout, on, ballsOn, others, without);
    return !ballsOn.empty() && SnookerCheck::isSnookered(cue->centre, ballsOn, others);
}

bool fullBallAvailable(const TableLayout& layout, const On& on) {
    const BallAt* cue = cueBallOf(layout);
    if (!cue)
        return false;
    std::vector<Vector> ballsOn, others;
    splitBallsOn(layout, on, ballsOn, others);
    return std::any_of(ballsOn.begin(), ballsOn.end(),
                       [&](const Vector& ball) { return SnookerCheck::fullBallClear(cue->centre, ball, others); });
}

// The striker needed snookers: behind by more than the points left for him.
bool neededSnookers(const State& state) {
    const int striker = state.toPlay;
    // With the yellow on 27 points remain: 27 behind can still be levelled and gives false, 28
    // behind gives true.
    return state.scores[1 - striker] - state.scores[striker] > FrameRules::pointsRemaining(state);
}


// The cue ball passed within MISS_DISTANCE of a ball that was on (any ball, with a free ball). A
// record that measured nothing cannot show a miss, so it counts as near.
bool cameNearABallOn(const State& state, const TableLayout& before, const ShotRecord& shot) {
    if (shot.cueBallNearest.empty())
        return true;
    return std::any_of(before.begin(), before.end(), [&](const BallAt& ball) {
        const std::size_t index = static_cast<std::size_t>(ball.number);
        return ball.colour != WHITE && FrameRules::isOn(state, ball.colour) && ball.number >= 0 &&
               index < shot.cueBallNearest.size() && shot.cueBallNearest[index] <= FrameRules::MISS_DISTANCE;
    });
}

// A snookered striker who missed is called for a miss only when the game could find an escape, and
// the cue ball never went near a ball on: the search, the dearest question, is asked last.
bool missedAFoundEscape(const State& state, const TableLayout& before, const ShotRecord& shot,
                        EscapeSearch* escapes) {
    return escapes != nullptr && !cameNearABallOn(state, before, shot) && escapes->findsEscape(state, before);
}

// The colours that go back, highest value first, each on the place the rules give it, found on the
// table as the shot left it and with the colours already put back.
std::vector<FrameRules::Respot> placeRespots(std::vector<FrameRules::Respot> respots, const TableLayout& after) {
    // The order decides who gets a contested place: the more valuable colour chooses first and its
    // place counts as occupied for the next.
    std::stable_sort(respots.begin(), respots.end(), [](const FrameRules::Respot& a, const FrameRules::Respot& b) {
        return BreakRules::valueOf(a.colour) > BreakRules::valueOf(b.colour);
    });
    std::vector<Vector> occupied;
    // A ball about to be respotted must not block a place with its old position, should the layout
    // still hold it.
    for (const BallAt& ball : after)
        if (std::none_of(respots.begin(), respots.end(), [&](const FrameRules::Respot& r) { return r.number == ball.number; }))
            occupied.push_back(ball.centre);
    for (FrameRules::Respot& respot : respots) {
        respot.place = Respotter::colourPlace(respot.colour, occupied);
        occupied.push_back(respot.place);
    }
    return respots;
}

// Takes a copy, so the caller's layout stays as the shot left it. Erasing by number first keeps a
// ball from appearing twice.
TableLayout withRespots(TableLayout layout, const std::vector<FrameRules::Respot>& respots) {
    for (const FrameRules::Respot& respot : respots) {
        layout.erase(std::remove_if(layout.begin(), layout.end(), [&](const BallAt& b) { return b.number == respot.number; }),
                     layout.end());
        layout.push_back({respot.number, respot.colour, respot.place});
    }
    return layout;
}

// The ball on for the next player once the visit ends.
On onAfterVisit(const On& on, int redsLeft) {
    // A colour in turn stays on for the other player. Otherwise a missed colour after a red leads
    // back to red, or to yellow if none is left; redsLeft must already be without the reds of this
    // stroke.
    if (on.kind == On::Kind::COLOUR)
        return on;
    return redsLeft > 0 ? On::red() : On::colourInTurn(YELLOW);
}

// The ball on for the striker after a stroke that scored.
On onAfterScoring(const On& on, int redsLeft, const Stroke& stroke) {
    switch (on.kind) {
    case On::Kind::RED:
        return On::anyColour();
    case On::Kind::ANY_COLOUR:
        return onAfterVisit(on, redsLeft);
    default:
        // A free ball potted in place of the colour scores but leaves that colour on. The black
        // stays on as well, as there is nothing after it and endFrame decides.
        if (!stroke.hasPotted(on.colour) || on.colour == BLACK)
            return on;
        return On::colourInTurn(static_cast<Color>(on.colour + 1));
    }
}

// A free ball must not leave the cue ball snookered, on the balls that were on, behind it, except
// when only the pink and the black are left.
bool snookeredBehindFreeBall(const State& state, const Target& target, const Stroke& stroke,
                             const TableLayout& after, const TableLayout& before) {
    if (!target.freeBall || target.isBallOn(*target.freeBall) || stroke.hasPotted(*target.freeBall))
        return false;
    if (state.on == On::colourInTurn(PINK))
        return false;
    int freeBallNumber = -1;
    for (const BallAt& ball : before)
        if (ball.colour == *target.freeBall)
            freeBallNumber = ball.number;
    // The snooker must be the free ball's own doing: it has to vanish when that ball is left out.
    // One that other balls make by themselves is no foul.
    return snookeredOn(after, state.on) && !snookeredOn(after, state.on, freeBallNumber);
}

std::uint32_t nextLots(std::uint32_t lots) {
    return lots * 1664525u + 1013904223u; // Numerical Recipes' linear congruential generator
}

// Reached once the black was the ball on and has been scored or fouled. Unequal scores decide the
// frame; level ones bring the black back, and the next points then separate the players.
void endFrame(FrameRules::Judgement& judgement, const TableLayout& before, const TableLayout& after) {
    State& next = judgement.next;
    if (next.scores[0] != next.scores[1]) {
        judgement.frameOver = next.over = true;
        judgement.winner = next.winner = next.scores[0] > next.scores[1] ? 0 : 1;
        return;
    }
    // Level after the last black: it goes back on its spot, lots decide who plays it, from hand.
    next.lots = nextLots(next.lots);
    // Bit 16 is used because the lowest bit of this generator just alternates between draws:
    // multiplier and increment are both odd.
    next.toPlay = static_cast<int>((next.lots >> 16) & 1u);
    next.on = On::colourInTurn(BLACK);
    next.blackRespotted = judgement.blackRespotted = true;
    next.cueBallInHand = judgement.cueBallInHand = true;
    next.freeBall = next.choosing = next.mayPutBack = false;
    next.breakScore = 0;
    int blackNumber = -1;
    for (const BallAt& ball : before)
        if (ball.colour == BLACK)
            blackNumber = ball.number;
    judgement.respots.push_back({blackNumber, BLACK, Vector()});
    judgement.respots = placeRespots(judgement.respots, after);
    judgement.choices.clear();
}

void judgeFoul(FrameRules::Judgement& judgement, const State& state, const Stroke& stroke, const Target& target,
               const TableLayout& before, const ShotRecord& shot, const TableLayout& after, EscapeSearch* escapes) {
    State& next = judgement.next;
    const int striker = state.toPlay;
    const int opponent = 1 - striker;
    next.scores[opponent] += judgement.foul->penalty;
    next.toPlay = opponent;
    next.breakScore = 0;
    next.cueBallInHand = judgement.cueBallInHand = stroke.cuePotted;
    next.on = onAfterVisit(state.on, next.redsLeft);
    const bool snookered = FrameRules::isSnookered(state, before);
    judgement.miss = firstContactMissed(stroke, target) && !neededSnookers(state) &&
                     (!snookered || missedAFoundEscape(state, before, shot, escapes));
    next.misses = judgement.miss && fullBallAvailable(before, state.on) ? state.misses + 1 : 0;
    for (std::size_t i = 0; i < stroke.potted.size(); ++i)
        if (stroke.potted[i] != RED)
            judgement.respots.push_back({stroke.pottedNumbers[i], stroke.potted[i], Vector()});
    judgement.respots = placeRespots(judgement.respots, after);
    if (state.on == On::colourInTurn(BLACK)) {
        endFrame(judgement, before, after);
        return;
    }
    if (next.misses >= FrameRules::MISSES_TO_LOSE) {
        judgement.frameOver = next.over = true;
        judgement.winner = next.winner = opponent;
        return;
    }
    // A cue ball in hand is off the table, so never snookered.
    next.freeBall = snookeredOn(withRespots(after, judgement.respots), next.on);
    next.choosing = true;
    next.mayPutBack = judgement.miss;
    judgement.choices = {FrameRules::Choice::PLAY, FrameRules::Choice::OFFENDER_AGAIN};
    if (judgement.miss)
        judgement.choices.push_back(FrameRules::Choice::PUT_BACK);
}

void judgeFair(FrameRules::Judgement& judgement, const State& state, const Stroke& stroke, const Target& target,
               const TableLayout& before, const TableLayout& after) {
    State& next = judgement.next;
    const int striker = state.toPlay;
    judgement.points = pointsOf(stroke, target);
    next.misses = 0;
    next.cueBallInHand = false;
    for (std::size_t i = 0; i < stroke.potted.size(); ++i) {
        const Color ball = stroke.potted[i];
        // Yellow potted in its turn stays down; yellow potted as a free ball, or after a red, goes
        // back.
        const bool staysDown = ball == RED || (state.on.kind == On::Kind::COLOUR && ball == state.on.colour);
        if (!staysDown)
            judgement.respots.push_back({stroke.pottedNumbers[i], ball, Vector()});
    }
    judgement.respots = placeRespots(judgement.respots, after);
    if (judgement.points > 0) {
        next.scores[striker] += judgement.points;
        next.breakScore += judgement.points;
        next.on = onAfterScoring(state.on, next.redsLeft, stroke);
    } else {
        next.toPlay = 1 - striker;
        next.breakScore = 0;
        next.on = onAfterVisit(state.on, next.redsLeft);
    }
    // Read from the state before the stroke: next.on may be the black merely because the pink has
    // just gone down.
    const bool blackTaken = state.on == On::colourInTurn(BLACK) && judgement.points > 0;
    if (blackTaken)
        endFrame(judgement, before, after);
}
} // namespace

std::string FrameRules::On::name() const {
    switch (kind) {
    case Kind::RED:
        return "RED";
    case Kind::ANY_COLOUR:
        return "COLOUR";
    default:
        return BreakRules::nameOf(colour);
    }
}

std::string FrameRules::On::word() const {
    switch (kind) {
    case Kind::RED:
        return "red";
    case Kind::ANY_COLOUR:
        return "colour";
    default:
        return BreakRules::wordOf(colour);
    }
}

bool FrameRules::On::fromWord(const std::string& word, On& on) {
    if (word == "red") {
        on = red();
        return true;
    }
    if (word == "colour") {
        on = anyColour();
        return true;
    }
    Color colour = WHITE;
    if (!BreakRules::colourOfWord(word, colour) || colour == RED)
        return false;
    on = colourInTurn(colour);
    return true;
}

FrameRules::FrameRules() : FrameRules(1) {}

FrameRules::FrameRules(std::uint32_t lots) {
    current.lots = lots;
    newFrame(0);
}

// The lots survive so that a later draw continues the sequence instead of repeating the first.
// Saving the fresh state in beforeFoul drops what an earlier frame left there.
void FrameRules::newFrame(int breaker) {
    const std::uint32_t lots = current.lots;
    current = State();
    current.lots = lots;
    current.toPlay = breaker;
    beforeFoul = current;
}

// All or nothing: an impossible state leaves the rules as they were and puts the reason in `why`,
// which is empty on success.
bool FrameRules::setState(const State& state, const TableLayout& layout, std::string& why) {
    why = whyImpossible(state, layout);
    if (!why.empty())
        return false;
    current = state;
    beforeFoul = state;
    return true;
}

bool FrameRules::resume(const State& now, const TableLayout& layout, const State& atFoul,
                        const TableLayout& atFoulLayout, std::string& why) {
    if (now.over)
        why = now.winner == 0 || now.winner == 1 ? "" : "a frame over needs a winner, 0 or 1";
    else
        why = whyImpossible(now, layout);
    const std::string atFoulWhy = why.empty() ? whyImpossible(atFoul, atFoulLayout) : "";
    if (!atFoulWhy.empty())
        why = "before the last foul: " + atFoulWhy;
    if (!why.empty())
        return false;
    current = now;
    beforeFoul = atFoul;
    return true;
}

std::string FrameRules::whyImpossible(const State& state, const TableLayout& layout) {
    if (state.toPlay != 0 && state.toPlay != 1)
        return "the player to play must be 0 or 1";
    if (state.scores[0] < 0 || state.scores[1] < 0)
        return "a score cannot be below zero";
    if (state.scores[0] > MAX_SCORE || state.scores[1] > MAX_SCORE)
        return "a score cannot be above " + std::to_string(MAX_SCORE);
    int reds = 0;
    bool colourOnTable[BLACK + 1] = {};
    for (const BallAt& ball : layout) {
        reds += ball.colour == RED ? 1 : 0;
        colourOnTable[ball.colour] = true;
    }
    if (reds != state.redsLeft)
        return "the count of reds left must be the count of reds on the table";
    if (!colourOnTable[WHITE] && !state.cueBallInHand)
        return "the cue ball must be on the table unless it is in hand";
    switch (state.on.kind) {
    case On::Kind::RED:
        if (reds == 0)
            return "a red cannot be on with no red on the table";
        break;
    case On::Kind::ANY_COLOUR:
        if (state.freeBall)
            return "a free ball cannot follow a red that was potted";
        break;
    case On::Kind::COLOUR:
        if (!isColour(state.on.colour))
            return "the colour in turn must be a colour";
        if (reds > 0)
            return "a colour in turn cannot be on while reds are on the table";
        if (!colourOnTable[state.on.colour])
            return "the colour in turn must be on the table";
        for (int lower = YELLOW; lower < state.on.colour; ++lower)
            if (colourOnTable[lower])
                return "a colour in turn cannot be on while a lower colour is on the table";
        break;
    }
    if (state.blackRespotted && state.on != On::colourInTurn(BLACK))
        return "a re-spotted black leaves only the black on";
    if (state.nominated && (*state.nominated == WHITE || (!state.freeBall && !kindIsOn(state.on, *state.nominated))))
        return "only the colour on or a free ball can be nominated";
    return "";
}

// A free ball opens every object ball; isKindOn leaves it out of account.
bool FrameRules::isOn(const State& state, Color ball) {
    if (ball == WHITE)
        return false;
    return state.freeBall || kindIsOn(state.on, ball);
}

bool FrameRules::isKindOn(const On& on, Color ball) {
    return kindIsOn(on, ball);
}

int FrameRules::valueOf(Color ball) {
    return BreakRules::valueOf(ball);
}

int FrameRules::pointsRemaining(const State& state) {
    if (state.over)
        return 0;
    switch (state.on.kind) {
    case On::Kind::RED:
        // With 15 reds this is 15 * 8 + 27 = 147; a free ball adds nothing here.
        return state.redsLeft * RED_AND_BLACK + COLOURS_VALUE;
    case On::Kind::ANY_COLOUR:
        // The colour due now is worth up to 7 more: after the last red, 0 + 27 + 7 = 34.
        return state.redsLeft * RED_AND_BLACK + COLOURS_VALUE + valueOf(BLACK);
    default: {
        int left = 0;
        for (int c = state.on.colour; c <= BLACK; ++c)
            left += valueOf(static_cast<Color>(c));
        return left;
    }
    }
}

bool FrameRules::snookersRequired(const State& state) {
    // Looks at both players alike. With one red left and red on, 35 points remain, so a gap of 35
    // gives false and 36 gives true.
    return !state.over && std::abs(state.scores[0] - state.scores[1]) > pointsRemaining(state);
}

// Judged from where the cue ball lies at the strike, placed there from hand or not.
bool FrameRules::isSnookered(const State& state, const TableLayout& layout) {
    return state.freeBall || snookeredOn(layout, state.on);
}

FrameRules::Judgement FrameRules::judge(const State& given, const TableLayout& before, const ShotRecord& shot,
                                        const TableLayout& after, EscapeSearch* escapes) {
    State state = given;
    if (state.choosing) { // a shot played before choosing: the player coming in plays on
        state.choosing = state.mayPutBack = false;
        state.misses = 0;
    }
    Judgement judgement;
    judgement.next = state;
    if (state.over) {
        judgement.frameOver = true;
        judgement.winner = state.winner;
        judgement.scores = state.scores;
        judgement.nextToPlay = state.toPlay;
        judgement.nextOn = state.on;
        return judgement;
    }
    Stroke stroke = strokeOf(shot, before);
    judgeTouchingBall(stroke, state, shot, before);
    const Target target = targetOf(state, stroke, aimedAt(before, shot.aim));
    State& next = judgement.next;
    next.redsLeft = std::max(0, state.redsLeft - stroke.redsPotted());
    next.nominated.reset();
    next.freeBall = false;
    next.blackRespotted = state.blackRespotted;
    judgement.foul = strokeFoul(stroke, target);
    if (!judgement.foul && snookeredBehindFreeBall(state, target, stroke, after, before))
        judgement.foul = Foul{"SNOOKER BEHIND FREE BALL", penaltyFor(target.baseValue())};
    if (judgement.foul)
        judgeFoul(judgement, state, stroke, target, before, shot, after, escapes);
    else
        judgeFair(judgement, state, stroke, target, before, after);
    judgement.scores = next.scores;
    judgement.nextToPlay = next.toPlay;
    judgement.nextOn = next.on;
    judgement.freeBall = next.freeBall;
    if (!next.cueBallInHand && !next.over) {
        const TableLayout left = withRespots(after, judgement.respots);
        const BallAt* touching = touchingBall(left, next);
        judgement.touchingBall = touching ? touching->number : -1;
    }
    return judgement;
}

FrameRules::Judgement FrameRules::play(const TableLayout& before, const ShotRecord& shot, const TableLayout& after) {
    const Judgement judgement = judge(current, before, shot, after, escapes);
    if (judgement.foul) {
        beforeFoul = current;
        beforeFoul.choosing = beforeFoul.mayPutBack = false;
        beforeFoul.nominated.reset();
    }
    current = judgement.next;
    return judgement;
}

std::vector<FrameRules::Choice> FrameRules::choices() const {
    if (!current.choosing)
        return {};
    std::vector<Choice> open = {Choice::PLAY, Choice::OFFENDER_AGAIN};
    if (current.mayPutBack)
        open.push_back(Choice::PUT_BACK);
    return open;
}

bool FrameRules::choose(Choice choice) {
    if (!current.choosing || (choice == Choice::PUT_BACK && !current.mayPutBack))
        return false;
    const int offender = 1 - current.toPlay;
    switch (choice) {
    case Choice::PLAY:
        current.misses = 0;
        break;
    case Choice::OFFENDER_AGAIN:
        current.toPlay = offender;
        current.freeBall = false;
        current.nominated.reset();
        current.misses = 0;
        break;
    case Choice::PUT_BACK: {
        State restored = beforeFoul;
        restored.scores = current.scores;
        restored.misses = current.misses;
        restored.lots = current.lots;
        restored.breakScore = 0;
        current = restored;
        return true;
    }
    }
    current.choosing = current.mayPutBack = false;
    return true;
}

// The player coming in after a foul may name the free ball before choosing to play it.
bool FrameRules::nominate(Color ball) {
    if (current.over || ball == WHITE)
        return false;
    const bool colourOn = current.on.kind == On::Kind::ANY_COLOUR && isColour(ball);
    if (!colourOn && !current.freeBall)
        return false;
    current.nominated = ball;
    return true;
}

// The scores stay as they are, so the winner of a conceded frame may have fewer points.
void FrameRules::concede(int player) {
    if (current.over || (player != 0 && player != 1))
        return;
    current.over = true;
    current.winner = 1 - player;
    current.choosing = current.mayPutBack = false;
}

// Lowers the flag and checks nothing; whether the place was allowed is for the caller to ask
// through isInD.
void FrameRules::cueBallPlaced() {
    current.cueBallInHand = false;
}

// The D is a half circle behind the baulk line, its edge included. Squares avoid a root: 3 across
// and 4 behind give 9 + 16 = 25, inside if the radius is 5 or more. The last test keeps the ball's
// centre a radius clear of the end of the cloth.
bool FrameRules::isInD(const Vector& centre) {
    const double behind = BAULK - centre.getZ();
    const double across = centre.getX() - BROWNSPOT.first;
    const bool onCloth = centre.getZ() >= -TABLELENGTH / 2 + BALLRADIUS;
    return behind >= 0 && across * across + behind * behind <= DRADIUS * DRADIUS && onCloth;
}

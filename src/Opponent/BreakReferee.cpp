/*
 * Judges a shot by the break rules and brings the layout into line with the ruling. The balls'
 * numbers are turned into colours through the layout, the penalty is worked out against the ball
 * on, and rules then scores the shot before the balls due back are placed. What is on carries over
 * in rules from one shot to the next, so shots must be judged in the order played.
 */
#include "Opponent/BreakReferee.h"

#include <algorithm>

#include "Game/Respotter.h"
#include "Opponent/Layout.h"

namespace {
const int HIGHEST_PENALTY = 7;
const int COLOURS_TOTAL = 2 + 3 + 4 + 5 + 6 + 7; // yellow to black
const int BLACK_VALUE = 7;

Color colourOf(const Layout& layout, int number) {
    const LaidBall* ball = layout.numbered(number);
    return ball == nullptr ? WHITE : ball->colour;
}

// Returns one ball at most, the first of this colour out of play. Where none is out, nothing
// changes.
void putBack(Layout& layout, Color colour) {
    for (LaidBall& ball : layout.balls) {
        if (ball.colour != colour || ball.inPlay)
            continue;
        const std::vector<Vector> occupied = layout.centresInPlay();
        ball.position = colour == WHITE ? Respotter::cueBallPlace(occupied) : Respotter::colourPlace(colour, occupied);
        ball.inPlay = true;
        return;
    }
}
} // namespace

std::unique_ptr<Referee> BreakReferee::clone() const {
    return std::make_unique<BreakReferee>(*this);
}

bool BreakReferee::isOn(Color ball) const {
    switch (rules.getOn()) {
    case BreakRules::On::RED:
        return ball == RED;
    case BreakRules::On::ANY_COLOUR:
        return ball != RED && ball != WHITE;
    case BreakRules::On::COLOUR_IN_ORDER:
        return rules.ballOnName() == BreakRules::nameOf(ball);
    default:
        return false;
    }
}

int BreakReferee::valueOfBallOn() const {
    for (int colour = RED; colour <= BLACK; ++colour)
        if (isOn(static_cast<Color>(colour)))
            return BreakRules::valueOf(static_cast<Color>(colour));
    return 0;
}

// The highest value among the ball on, a wrong ball struck first and the balls wrongly potted,
// held within the limits. With a red on, blue struck first and black potted, it rises from 1 to 5
// to 7. A negative firstStruck is a foul in itself.
int BreakReferee::penaltyFor(int firstStruck, const std::vector<int>& potted, const Layout& layout) const {
    bool foul = firstStruck < 0;
    int concerned = valueOfBallOn();
    const Color first = colourOf(layout, firstStruck);
    if (firstStruck >= 0 && !isOn(first)) {
        foul = true;
        concerned = std::max(concerned, BreakRules::valueOf(first));
    }
    // After a red, the colour on is the one struck first: any other colour potted is not on.
    for (const int number : potted) {
        const Color colour = colourOf(layout, number);
        const bool onNow = isOn(colour) && (colour == RED || colour == first);
        if (colour == WHITE || !onNow) {
            foul = true;
            concerned = std::max(concerned, BreakRules::valueOf(colour));
        }
    }
    return foul ? std::clamp(concerned, LEAST_PENALTY, HIGHEST_PENALTY) : 0;
}

Referee::Verdict BreakReferee::judge(const Layout&, const ShotRecord& record, Layout& layout) {
    const int firstStruck = record.firstStruck;
    const std::vector<int>& potted = record.potted;
    Verdict verdict;
    // Comes before rules.judge, because isOn reads the ball on from rules as it stood for this
    // shot.
    verdict.penalty = penaltyFor(firstStruck, potted, layout);
    BreakRules::Shot shot;
    if (firstStruck >= 0)
        shot.firstStruck = colourOf(layout, firstStruck);
    for (const int number : potted)
        shot.potted.push_back(colourOf(layout, number));
    const BreakRules::Verdict ruled = rules.judge(shot);
    verdict.points = verdict.penalty > 0 ? 0 : ruled.points;
    verdict.visitGoesOn = verdict.penalty == 0 && !ruled.breakEnded && !rules.isCleared();
    for (const Color colour : ruled.respot)
        putBack(layout, colour);
    inHand = ruled.cueBallBack;
    // Last, so that the colours just put back count as occupied places.
    if (inHand)
        putBack(layout, WHITE);
    return verdict;
}

// With 2 reds left and a red on, 2 * 8 + 27 = 43; with a colour on first, 7 more make 50. From the
// pink on, 6 + 7 = 13.
int BreakReferee::pointsLeft() const {
    switch (rules.getOn()) {
    case BreakRules::On::RED:
        return rules.getRedsLeft() * (1 + BLACK_VALUE) + COLOURS_TOTAL;
    case BreakRules::On::ANY_COLOUR:
        return BLACK_VALUE + rules.getRedsLeft() * (1 + BLACK_VALUE) + COLOURS_TOTAL;
    case BreakRules::On::COLOUR_IN_ORDER: {
        int left = 0;
        for (int colour = valueOfBallOn(); colour <= BLACK_VALUE; ++colour)
            left += colour;
        return left;
    }
    default:
        return 0;
    }
}

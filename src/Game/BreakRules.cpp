/*
 * Judges each shot against the ball on and keeps the state that decides the next one. The judging
 * first settles whether the shot scores, then takes the reds off the count and gathers the colours
 * to respot, and lastly either moves the ball on forward or ends the break. The ball on is not
 * stored but derived from colourAfterRed, redsLeft and coloursCleared, so the order in which a
 * shot changes these matters.
 */
#include "Game/BreakRules.h"

#include <algorithm>
#include <cctype>

namespace {
// Both tables are indexed by the Color value, so their order must match the enum's.
const char* const NAMES[] = {"WHITE", "RED", "YELLOW", "GREEN", "BROWN", "BLUE", "PINK", "BLACK"};
const int VALUES[] = {0, 1, 2, 3, 4, 5, 6, 7};

bool isColour(Color ball) {
    return ball != WHITE && ball != RED;
}
} // namespace

BreakRules::BreakRules() : bestBreak(0) {
    newFrame();
}

void BreakRules::newFrame() {
    redsLeft = REDS;
    colourAfterRed = false;
    nextColour = YELLOW;
    coloursCleared = false;
    currentBreak = 0;
    frameTotal = 0;
}

BreakRules::On BreakRules::getOn() const {
    // Tested before the reds are counted: after the last red, redsLeft is 0 but any colour is
    // still on, not yet the yellow.
    if (colourAfterRed)
        return On::ANY_COLOUR;
    if (redsLeft > 0)
        return On::RED;
    return coloursCleared ? On::NOTHING : On::COLOUR_IN_ORDER;
}

std::string BreakRules::ballOnName() const {
    switch (getOn()) {
    case On::RED:
        return "RED";
    case On::ANY_COLOUR:
        return "COLOUR";
    case On::COLOUR_IN_ORDER:
        return nameOf(nextColour);
    default:
        return "NONE";
    }
}

int BreakRules::valueOf(Color ball) {
    return VALUES[ball];
}

const char* BreakRules::nameOf(Color ball) {
    return NAMES[ball];
}

std::string BreakRules::wordOf(Color ball) {
    std::string word = nameOf(ball);
    for (char& letter : word)
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return word;
}

bool BreakRules::colourOfWord(const std::string& word, Color& colour) {
    for (int c = RED; c <= BLACK; ++c)
        if (word == wordOf(static_cast<Color>(c))) {
            colour = static_cast<Color>(c);
            return true;
        }
    return false;
}

bool BreakRules::isBallOn(Color ball) const {
    switch (getOn()) {
    case On::RED:
        return ball == RED;
    case On::ANY_COLOUR:
        return isColour(ball);
    case On::COLOUR_IN_ORDER:
        return ball == nextColour;
    default:
        return false;
    }
}

// With a red on, any number of reds may drop; otherwise exactly the ball struck first, which must
// be on. Anything else potted, the cue ball among it, spoils the shot.
bool BreakRules::scores(const Shot& shot) const {
    if (shot.potted.empty() || !shot.firstStruck || !isBallOn(*shot.firstStruck))
        return false;
    if (getOn() == On::RED)
        return std::all_of(shot.potted.begin(), shot.potted.end(), [](Color c) { return c == RED; });
    return shot.potted.size() == 1 && shot.potted.front() == *shot.firstStruck;
}

BreakRules::Verdict BreakRules::judge(const Shot& shot) {
    Verdict verdict;
    // Both answers are taken before the loop lowers redsLeft. With one red left, potting it would
    // otherwise put the colours in order on, and the red would not score.
    const bool scored = scores(shot);
    const bool takingColoursInOrder = getOn() == On::COLOUR_IN_ORDER;
    for (const Color ball : shot.potted) {
        if (ball == RED)
            redsLeft = std::max(0, redsLeft - 1);
        else if (ball == WHITE)
            verdict.cueBallBack = true;
        else if (!(scored && takingColoursInOrder))
            verdict.respot.push_back(ball);
    }
    std::sort(verdict.respot.begin(), verdict.respot.end(),
              [](Color a, Color b) { return valueOf(a) > valueOf(b); });
    if (scored) {
        score(shot, verdict);
    } else if (!isCleared()) {
        verdict.breakEnded = true;
        currentBreak = 0;
        colourAfterRed = false;
    }
    return verdict;
}

// The reds have already been taken off the count; the ball on moves on from what was on.
void BreakRules::score(const Shot& shot, Verdict& verdict) {
    const bool wasColourAfterRed = colourAfterRed;
    if (!wasColourAfterRed && shot.potted.front() == RED) {
        // Three reds in one shot give 3 points, one each.
        verdict.points = static_cast<int>(shot.potted.size());
        colourAfterRed = true;
    } else {
        verdict.points = valueOf(shot.potted.front());
        colourAfterRed = false;
        // Only a colour taken in order moves the sequence on: yellow makes green next, while black
        // sets coloursCleared and leaves nextColour at BLACK.
        if (!wasColourAfterRed) {
            coloursCleared = nextColour == BLACK;
            nextColour = coloursCleared ? BLACK : static_cast<Color>(nextColour + 1);
        }
    }
    currentBreak += verdict.points;
    frameTotal += verdict.points;
    bestBreak = std::max(bestBreak, currentBreak);
}

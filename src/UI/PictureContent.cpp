/*
 * Copies what the picture depends on out of the match and the physics as plain text and numbers,
 * so that two moments can be compared later with operator==. The copy keeps no pointer to the
 * match or the balls, and play can go on without altering it. boardLines() chooses by the same
 * modes but returns the text to draw, which in practice comes from BreakBoard::shownLines() and
 * not from the linesOf() that the copy stores.
 */
#include "UI/PictureContent.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Game/Drill.h"
#include "Game/FrameForTwo.h"
#include "Game/Match.h"
#include "Game/PracticeRules.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "UI/BreakBoard.h"
#include "UI/DrillBoard.h"
#include "UI/DrillBoard.h"
#include "UI/Scoreboard.h"

namespace {
// Compared bit for bit, so that a ball out of play (NaN) equals itself.
bool sameBits(const std::vector<real>& a, const std::vector<real>& b) {
    // The sizes must match first, or memcmp would read past the shorter vector; empty vectors skip
    // it because their data() may be null. By bits, 0.0 and -0.0 count as different.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(real)) == 0);
}
} // namespace

PictureContent PictureContent::of(const Match& match, const Physics& physics) {
    PictureContent content;
    content.board = match.isDrill()      ? DrillBoard::linesOf(match.getDrill())
                    : match.isPractice() ? BreakBoard::linesOf(match.getPractice().getRules())
                                       : Scoreboard::linesOf(match.getFrameForTwo());
    // A ball out of play still adds its two values, so the ball at index 2 keeps entries 4 and 5
    // whatever was potted before it.
    for (const RigidBody* ball : physics.getBodies()) {
        const bool inPlay = ball->isInPlay();
        content.balls.push_back(inPlay ? ball->getPosition().getX() : std::numeric_limits<real>::quiet_NaN());
        content.balls.push_back(inPlay ? ball->getPosition().getZ() : std::numeric_limits<real>::quiet_NaN());
    }
    const Shot& shot = match.shotInHand();
    content.speed = shot.getSpeed();
    content.tipAcross = shot.getTip().getX();
    content.tipUp = shot.getTip().getY();
    return content;
}

std::vector<std::string> PictureContent::boardLines(const Match& match) {
    if (match.isPractice())
        return BreakBoard::shownLines(match.getPractice());
    if (match.isDrill())
        return DrillBoard::linesOf(match.getDrill());
    return Scoreboard::linesOf(match.getFrameForTwo());
}

bool PictureContent::operator==(const PictureContent& other) const {
    return board == other.board && sameBits(balls, other.balls) && speed == other.speed &&
           tipAcross == other.tipAcross && tipUp == other.tipUp;
}

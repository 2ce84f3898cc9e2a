/*
 * Applies break-building practice when the match reports a finished shot. shotEnded converts the
 * record's ball numbers to colours, passes them to the break rules, prints the potted balls and
 * then returns colours and cue ball through the physics. The break lives in the rules member,
 * while the balls are read from the game logic at each use.
 */
#include "Game/PracticeRules.h"

#include <iostream>

#include "Game/GameLogic.h"
#include "Game/Respotter.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"

PracticeRules::PracticeRules(Physics* physics, GameLogic* logic) : physics(physics), logic(logic), rules() {}

bool PracticeRules::isOn() const {
    return physics->isPottingMode();
}

void PracticeRules::newFrame() {
    rules.newFrame();
}

// Out of potting mode nothing drops, and the practice keeps no break.
void PracticeRules::shotEnded(const ShotRecord& record) {
    if (!isOn())
        return;
    // The verdict comes first because printPotted shows the break as it stands after judging.
    const BreakRules::Verdict verdict = rules.judge(shotOf(record));
    printPotted(record.potted);
    for (const Color colour : verdict.respot)
        putBack(colour);
    // In snooker the cue ball is played from the D once the colours are back on their spots.
    if (verdict.cueBallBack)
        putBack(WHITE);
}

BreakRules::Shot PracticeRules::shotOf(const ShotRecord& record) const {
    BreakRules::Shot shot;
    // colourOf answers WHITE for a number outside the rack, so without this lookup an unknown
    // number would be taken for the cue ball.
    if (logic->ballNumbered(record.firstStruck) != nullptr)
        shot.firstStruck = GameLogic::colourOf(record.firstStruck);
    for (const int number : record.potted)
        if (logic->ballNumbered(number) != nullptr)
            shot.potted.push_back(GameLogic::colourOf(number));
    return shot;
}

void PracticeRules::printPotted(const std::vector<int>& potted) const {
    for (const int number : potted)
        if (logic->ballNumbered(number) != nullptr)
            std::cout << "POTTED:: " << BreakRules::nameOf(GameLogic::colourOf(number)) << ' ' << number
                      << " BREAK: " << rules.getBreak() << '\n';
}

void PracticeRules::putBack(Color colour) {
    RigidBody* ball = ballOfColour(colour);
    if (ball == nullptr)
        return;
    // Taken again on every call: a ball put back earlier in the same shot must be avoided by the
    // next.
    const std::vector<Vector> occupied = centresInPlay();
    const Vector place =
        colour == WHITE ? Respotter::cueBallPlace(occupied) : Respotter::colourPlace(colour, occupied);
    physics->returnToPlay(ball, place);
}

// Only reds come more than once, and reds are never put back.
RigidBody* PracticeRules::ballOfColour(Color colour) const {
    // A ball still in play is passed over, so putBack does nothing for a colour that never left
    // the table.
    for (RigidBody* ball : logic->getBalls())
        if (GameLogic::colourOf(ball->getNumber()) == colour && !ball->isInPlay())
            return ball;
    return nullptr;
}

std::vector<Vector> PracticeRules::centresInPlay() const {
    std::vector<Vector> centres;
    for (const RigidBody* ball : logic->getBalls())
        if (ball->isInPlay())
            centres.push_back(ball->getPosition());
    return centres;
}

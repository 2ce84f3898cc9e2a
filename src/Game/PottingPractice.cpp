/*
 * Turns state notifications into practice play. processNotification remembers the previous state
 * to recognise the end of a shot; endShot then translates the physics record from ball numbers to
 * colours, has the break rules judge it, prints the result and returns balls to the table. Balls
 * are looked up afresh in the game logic each time, so no pointer is kept across a rack.
 */
#include "Game/PottingPractice.h"

#include <iostream>

#include "Game/GameLogic.h"
#include "Game/Respotter.h"
#include "Model/Ball.h"
#include "Physics/Physics.h"

PottingPractice::PottingPractice(Physics* physics, GameLogic* logic)
    : physics(physics), logic(logic), rules(), previous(GameState::BEFORE_GAME) {}

bool PottingPractice::isOn() const {
    return physics->isPottingMode();
}

// A shot ends when the game goes from a running shot back to aiming.
void PottingPractice::processNotification(ISubject* subject) {
    if (subject->getType() != ISubject::State)
        return;
    // The downcast rests on the type check above: a subject that reports State has to be a
    // GameState.
    const GameState::State current = static_cast<GameState*>(subject)->getCurrentState();
    if (current == GameState::NEW_GAME)
        rules.newFrame();
    // The previous state matters because HIT_BALL also follows NEW_GAME and can follow a pause;
    // neither of those ends a shot.
    if (current == GameState::HIT_BALL && previous == GameState::ANIMATION && isOn())
        endShot();
    previous = current;
}

void PottingPractice::endShot() {
    const Physics::ShotRecord& shot = physics->getLastShot();
    // Judged before printing, since printPotted reads the break that this call brings up to date.
    const BreakRules::Verdict verdict = rules.judge(shotOf(shot.potted, shot.firstStruck));
    printPotted(shot.potted);
    for (const Color colour : verdict.respot)
        putBack(colour);
    // In snooker the cue ball is played from the D once the colours are back on their spots.
    if (verdict.cueBallBack)
        putBack(WHITE);
}

BreakRules::Shot PottingPractice::shotOf(const std::vector<int>& potted, int firstStruck) const {
    BreakRules::Shot shot;
    // When no ball has this number, firstStruck keeps the value a new Shot gives it.
    if (const Ball* first = ballNumbered(firstStruck))
        shot.firstStruck = first->getColor();
    for (const int number : potted)
        if (const Ball* ball = ballNumbered(number))
            shot.potted.push_back(ball->getColor());
    return shot;
}

void PottingPractice::printPotted(const std::vector<int>& potted) const {
    for (const int number : potted)
        if (const Ball* ball = ballNumbered(number))
            std::cout << "POTTED:: " << BreakRules::nameOf(ball->getColor()) << ' ' << number
                      << " BREAK: " << rules.getBreak() << '\n';
}

void PottingPractice::putBack(Color colour) {
    Ball* ball = ballOfColour(colour);
    if (ball == nullptr)
        return;
    // Gathered for each ball separately, so that a colour returned a moment ago counts as an
    // obstacle for the next one.
    const std::vector<Vector> occupied = centresInPlay();
    const Vector place =
        colour == WHITE ? Respotter::cueBallPlace(occupied) : Respotter::colourPlace(colour, occupied);
    physics->returnToPlay(ball, place);
}

Ball* PottingPractice::ballNumbered(int number) const {
    for (Ball* ball : logic->getBalls())
        if (ball->getNumber() == number)
            return ball;
    // Callers test for null and skip the number.
    return nullptr;
}

// Only reds come more than once, and reds are never put back.
Ball* PottingPractice::ballOfColour(Color colour) const {
    for (Ball* ball : logic->getBalls())
        if (ball->getColor() == colour && !ball->isInPlay())
            return ball;
    return nullptr;
}

std::vector<Vector> PottingPractice::centresInPlay() const {
    std::vector<Vector> centres;
    for (const Ball* ball : logic->getBalls())
        if (ball->isInPlay())
            centres.push_back(ball->getPosition());
    return centres;
}

#pragma once

#include <vector>

#include "Common/Vector.h"
#include "Game/BreakRules.h"
#include "Game/GameState.h"
#include "Game/INotifiable.h"

class Ball;
class GameLogic;
class Physics;

// Break-building practice on the potting table. It watches the game state: a new frame starts the
// rules over (the best break of the run stays); a shot that ends in potting mode is judged by the
// rules, one "POTTED:: " line is printed per ball that dropped, with the break after the shot, and
// the colours that go back and a potted cue ball are put back on the table before the next shot.
// Subscribed before the game logic, so that it sees NEW_GAME before the rack moves on to HIT_BALL.
class PottingPractice : public INotifiable {
public:
    PottingPractice(Physics* physics, GameLogic* logic);

    void processNotification(ISubject* subject) override;

    const BreakRules& getRules() const { return rules; }
    bool isOn() const;

private:
    void endShot();
    BreakRules::Shot shotOf(const std::vector<int>& potted, int firstStruck) const;
    void printPotted(const std::vector<int>& potted) const;
    void putBack(Color ball);
    Ball* ballNumbered(int number) const;
    Ball* ballOfColour(Color colour) const;
    std::vector<Vector> centresInPlay() const;

    Physics* physics; // not owned
    GameLogic* logic; // not owned
    BreakRules rules;
    GameState::State previous; // the state before the one now current
};

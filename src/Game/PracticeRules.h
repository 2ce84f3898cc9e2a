#pragma once

#include <vector>

#include "Common/Vector.h"
#include "Game/BreakRules.h"
#include "Game/Rules.h"

class GameLogic;
class Physics;
class RigidBody;

// Break-building practice on the potting table, for one player. A new frame starts the break over
// (the best break of the run stays); a shot that ends in potting mode is judged by the break rules,
// one "POTTED:: " line is printed per ball that dropped, with the break after the shot, and the
// colours that go back and a potted cue ball are put back on the table before the next shot.
class PracticeRules : public Rules {
public:
    PracticeRules(Physics* physics, GameLogic* logic);

    void newFrame() override;
    void shotEnded(const ShotRecord& record) override;
    int playerToPlay() const override { return 0; }

    const BreakRules& getRules() const { return rules; }
    // A shot taken back takes the break back with it: the rules as they stood before the shot.
    void restoreRules(const BreakRules& before) { rules = before; }
    bool isOn() const;

private:
    BreakRules::Shot shotOf(const ShotRecord& record) const;
    void printPotted(const std::vector<int>& potted) const;
    void putBack(Color ball);
    RigidBody* ballOfColour(Color colour) const;
    std::vector<Vector> centresInPlay() const;

    Physics* physics; // not owned
    GameLogic* logic; // not owned
    BreakRules rules;
};

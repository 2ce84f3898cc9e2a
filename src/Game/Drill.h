#pragma once

#include <memory>

#include "Game/DrillRecords.h"
#include "Game/DrillRules.h"
#include "Game/Rules.h"
#include "Game/TableLayout.h"

class GameLogic;
class Physics;

// A practice drill on the table: a new frame sets out the drill's balls, every shot is judged by the
// drill's rules, the colours go back on their spots and, between long pots, the red and the cue
// ball go back; at the drill's end the score joins the records. The console's lines:
//   DRILL:: LINE-UP | COLOURS CLEARANCE | LONG POTS     the drill is set out
//   DRILL:: SCORE n                                     after every shot (long pots: "n OF t")
//   DRILL:: OVER: SCORE n, BEST b                       the drill has ended
//   DRILL:: NEW BEST n                                  ... with the player's best score
class Drill : public Rules {
public:
    Drill(Physics* physics, GameLogic* logic);
    ~Drill() override;

    // The drill the next frame sets out.
    void setKind(DrillRules::Kind kind);
    DrillRules::Kind getKind() const { return rules.kind(); }

    void newFrame() override;
    void shotStarted(const Shot& shot) override;
    void shotEnded(const ShotRecord& record) override;
    int playerToPlay() const override { return 0; }
    bool mayStrike() const override { return !rules.isOver(); }

    const DrillRules& getRules() const { return rules; }
    // The records, read from their file when the first drill is set out (none before).
    const DrillRecords& getRecords() const;

private:
    void setOut();
    void finish();
    DrillRecords& loadedRecords();

    Physics* physics; // not owned
    GameLogic* logic; // not owned
    DrillRules rules;
    TableLayout beforeShot;
    std::unique_ptr<DrillRecords> records; // null until read
};

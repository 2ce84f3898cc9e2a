/*
 * Runs a practice drill on the table. A new frame restarts the rules and sets out the balls; the
 * start of a shot keeps the layout, which its end hands to the rules with the record and the
 * layout after it, so the two calls must come in pairs. The records are loaded once, on first
 * need, and saved when a drill ends.
 */
#include "Game/Drill.h"

#include <iostream>

#include "Game/GameLogic.h"
#include "Game/ShotFile.h"
#include "Physics/Physics.h"

Drill::Drill(Physics* physics, GameLogic* logic)
    : physics(physics), logic(logic), rules(DrillRules::Kind::LINE_UP), beforeShot(), records() {}

Drill::~Drill() = default;

void Drill::setKind(DrillRules::Kind kind) {
    // Replaces the rules whole; the balls stay where they are until newFrame sets them out.
    rules = DrillRules(kind);
}

DrillRecords& Drill::loadedRecords() {
    if (!records)
        records = std::make_unique<DrillRecords>(DrillRecords::load(std::cout));
    return *records;
}

const DrillRecords& Drill::getRecords() const {
    // An empty set answers until the records are read, since a const call cannot load them.
    static const DrillRecords none;
    return records ? *records : none;
}

void Drill::newFrame() {
    loadedRecords();
    rules.start();
    setOut();
    std::cout << "DRILL:: " << DrillRules::nameOf(rules.kind()) << '\n';
}

// Only the drill's balls are on the table, at rest, on the potting table.
void Drill::setOut() {
    ShotFile::Setup setup;
    setup.racked = false;
    setup.potting = true;
    for (const BallAt& ball : DrillRules::layoutOf(rules.kind()))
        setup.balls.push_back({ball.number, ball.centre.getX(), ball.centre.getZ()});
    ShotFile::apply(setup, *logic, *physics);
}

void Drill::shotStarted(const Shot&) {
    beforeShot = logic->layout();
}

void Drill::shotEnded(const ShotRecord& record) {
    // A shot that ends after the drill is over is not judged and does not reach finish again.
    if (rules.isOver())
        return;
    const DrillRules::Outcome outcome = rules.play(beforeShot, record, logic->layout());
    for (const FrameRules::Respot& respot : outcome.respots)
        if (RigidBody* ball = logic->ballNumbered(respot.number))
            physics->returnToPlay(ball, respot.place);
    if (outcome.reset)
        setOut();
    std::cout << "DRILL:: SCORE " << rules.score();
    if (rules.kind() == DrillRules::Kind::LONG_POTS)
        std::cout << " OF " << rules.tries();
    std::cout << '\n';
    if (outcome.over)
        finish();
}

void Drill::finish() {
    DrillRecords& kept = loadedRecords();
    const bool best = kept.finished(rules.kind(), rules.score());
    std::cout << "DRILL:: OVER: SCORE " << rules.score() << ", BEST " << kept.of(rules.kind()).best << '\n';
    if (best)
        std::cout << "DRILL:: NEW BEST " << rules.score() << '\n';
    kept.save(std::cout);
}

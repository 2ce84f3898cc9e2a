/*
 * Estimates what a position is worth to the player at the table by playing its next pot ahead in
 * two passes. Geometry picks the pots, and each is aimed and run once without error at several
 * paces and tips. The highest-scoring shots are then repeated with the cue's noise, and the best
 * mean is returned. Both passes score a run through valueOfRun, which judges it on a clone of the
 * referee.
 */
#include "Opponent/NextShotSearch.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "Game/BreakRules.h"
#include "Opponent/Opponent.h"
#include "Opponent/PotGeometry.h"
#include "Opponent/Referee.h"
#include "Opponent/SeededRandom.h"
#include "Physics/Physics.h"

namespace {
// The paces tried, as multiples of the least speed that gets the object ball to the pocket, and the
// tips (ball radii above the centre): a coarse grid of the planner's own, centre ball and screw first.
const double SPEEDS[] = {1.3, 1.8, 2.6};
// A budget takes entries from the front, so the order decides what a small one leaves out: the
// default of 2 tips does not reach 0.2.
const real TIPS[] = {0.0f, -0.25f, 0.2f};
// The fastest pace tried, m/s.
const real FASTEST = 6.0f;

struct Pot {
    int object;
    int pocket;
    double worth; // by geometry: chance times the ball's value
};

// The likeliest pots by geometry, most worth first, at most `count`.
std::vector<Pot> likeliestPots(const Layout& layout, const Referee& referee, double aimSigma, int count) {
    std::vector<Pot> pots;
    for (const LaidBall& ball : layout.balls) {
        if (!ball.inPlay || ball.colour == WHITE || !referee.isOn(ball.colour))
            continue;
        for (int pocket = 0; pocket < POCKETCOUNT; ++pocket) {
            const double chance = PotGeometry::potChance(layout, ball.number, pocket, aimSigma);
            if (chance > 0)
                pots.push_back({ball.number, pocket, chance * BreakRules::valueOf(ball.colour)});
        }
    }
    std::stable_sort(pots.begin(), pots.end(), [](const Pot& a, const Pot& b) { return a.worth > b.worth; });
    // A negative count is raised to 0 first: cast to an unsigned size it would become huge and
    // keep every pot.
    pots.resize(std::min(pots.size(), static_cast<std::size_t>(std::max(count, 0))));
    return pots;
}

// What one run of the next shot is worth to its striker, points.
double valueOfRun(const Layout& before, const Shot& shot, const Referee& referee, double aimSigma,
                  ShotSimulator& simulator) {
    ShotSimulator::Result result;
    simulator.play(before, shot, result);
    const std::unique_ptr<Referee> next = referee.clone();
    const Referee::Verdict verdict = next->judge(before, result.record, result.after);
    double value = verdict.points - verdict.penalty;
    // The clone now stands after the shot, so it knows which balls are on next. With the cue ball
    // in hand its resting place says nothing about the next pot. When the visit ends, the other
    // player's chances are not subtracted.
    if (verdict.visitGoesOn && !next->isFrameOver() && !next->isCueBallInHand())
        value += Opponent::bestNextPot(result.after, *next, aimSigma);
    return value;
}
} // namespace

double NextShotSearch::worth(const Layout& layout, const Referee& referee, const ExecutionNoise& noise,
                             const Budget& budget, std::uint64_t seed, ShotSimulator& simulator,
                             int& shotsPlayed) {
    const LaidBall* cue = layout.cueBall();
    if (cue == nullptr || !cue->inPlay || referee.isCueBallInHand() || referee.isFrameOver())
        return 0;
    const double aimSigma = noise.aimDegrees * PI / 180;
    struct Tried {
        Shot shot;
        double clean;
    };
    std::vector<Tried> tried;
    for (const Pot& pot : likeliestPots(layout, referee, aimSigma, budget.pots)) {
        const Vector object = layout.numbered(pot.object)->position;
        const Vector target = PotGeometry::pocketAim(pot.pocket);
        const double least = PotGeometry::leastSpeed(cue->position, object, target,
                                                     PotGeometry::cutCosine(cue->position, object, target));
        for (int s = 0; s < std::min<int>(budget.speeds, std::size(SPEEDS)); ++s) {
            for (int t = 0; t < std::min<int>(budget.tips, std::size(TIPS)); ++t) {
                // With a least speed of 3 m/s the paces are 3.9, 5.4 and 7.8 cut to 6; from about
                // 4.6 m/s upwards all three become 6 and the tries differ by tip alone.
                const real speed =
                    std::clamp(static_cast<real>(least * SPEEDS[s]), Physics::MIN_POWER, FASTEST);
                // The direction is a placeholder. Speed and tip must be set before potAim, which
                // plays this very shot to correct its line.
                Shot shot(Vector(0, 0, 1), speed, Vector(0, TIPS[t], 0));
                shot.setDirection(Opponent::potAim(layout, pot.object, pot.pocket, shot, simulator));
                tried.push_back({shot, valueOfRun(layout, shot, referee, aimSigma, simulator)});
            }
        }
    }
    // Three pots at the default budget make 3 x 3 x 2 = 18 clean runs; the two finalists add 2 x 6
    // = 12 noisy ones.
    shotsPlayed += static_cast<int>(tried.size());
    std::stable_sort(tried.begin(), tried.end(),
                     [](const Tried& a, const Tried& b) { return a.clean > b.clean; });
    // Finalists are shots, not pots, so both may be the same pot at different paces or tips.
    tried.resize(std::min(tried.size(), static_cast<std::size_t>(std::max(budget.finalists, 0))));
    double best = 0;
    for (std::size_t i = 0; i < tried.size() && budget.runs > 0; ++i) {
        // Each finalist draws from a sequence of its own, so its errors do not depend on how many
        // runs the one before it had.
        SeededRandom random(SeededRandom::mix(seed, i));
        double total = 0;
        for (int run = 0; run < budget.runs; ++run)
            total += valueOfRun(layout, noise.apply(tried[i].shot, random), referee, aimSigma, simulator);
        best = std::max(best, total / budget.runs);
        shotsPlayed += budget.runs;
    }
    return best;
}

/*
 * Gives the chance of winning a frame from a logistic curve, and fits that curve's figures to
 * played positions. The fitting half runs Newton's method once or twice for each candidate spread
 * and keeps the likeliest result. The evaluating half applies a Fit, the shipped one when given a
 * frame state. Both halves scale the lead and the reds in the same way, so a change to featuresOf
 * must be matched in leadWeight, zOfLead and of, or fitted figures lose their meaning.
 */
#include "Opponent/FrameWinChance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {
const FrameWinChance::Fit SHIPPED =
#include "Opponent/FrameWinFit.inc"
    ;

// The spreads tried when fitting, points.
const double SPREADS[] = {0.25, 0.5, 1, 2, 4, 8, 12, 16, 24, 32, 48, 64, 96};
const int NEWTON_STEPS = 30;
// A touch of weight decay keeps the fit finite when the positions separate perfectly.
const double RIDGE = 1e-6;

// logistic(-z) is 1 - logistic(z), which is what makes the two players' chances add up to 1.
double logistic(double z) {
    return 1 / (1 + std::exp(-z));
}

const std::size_t WEIGHTS = 4;
using Features = std::array<double, WEIGHTS>; // lead term, its change with the reds, turn, its change with the reds
using Weights = std::array<double, WEIGHTS>;

// A lead of 20 with 96 points left and spread 4 gives 20 / sqrt(100) = 2. The turn's feature is a
// constant 1 because each position is seen by the player to play.
Features featuresOf(const FrameWinChance::Position& position, double spread) {
    const double lead = position.lead / std::sqrt(std::max(0, position.pointsLeft) + spread);
    const double reds = static_cast<double>(std::clamp(position.redsLeft, 0, FrameRules::REDS)) / FrameRules::REDS;
    return {lead, lead * reds, 1, reds};
}

double zOf(const Weights& w, const Features& x) {
    double z = 0;
    for (std::size_t i = 0; i < WEIGHTS; ++i)
        z += w[i] * x[i];
    return z;
}

double logLikelihood(const std::vector<FrameWinChance::Position>& positions, double spread, const Weights& w) {
    double sum = 0;
    for (const FrameWinChance::Position& position : positions) {
        const Features x = featuresOf(position, spread);
        const double p = logistic(zOf(w, x));
        const double tiny = 1e-12;
        // The floor keeps one confidently wrong position from making the sum minus infinity; it
        // costs about -27.6 instead.
        sum += std::log(std::max(tiny, position.won ? p : 1 - p));
    }
    return sum;
}

// Newton's method on the log-likelihood; `used` says which weights are free (the others stay 0).
Weights newtonFit(const std::vector<FrameWinChance::Position>& positions, double spread,
                  const std::array<bool, WEIGHTS>& used) {
    // Zero weights start every position at a chance of 0.5.
    Weights w{};
    for (int step = 0; step < NEWTON_STEPS; ++step) {
        Weights gradient{};
        std::array<Weights, WEIGHTS> hessian{};
        for (const FrameWinChance::Position& position : positions) {
            const Features x = featuresOf(position, spread);
            const double p = logistic(zOf(w, x));
            for (std::size_t i = 0; i < WEIGHTS; ++i) {
                // A win given a chance of 0.7 pulls the weights by 0.3 of its features, a loss by
                // -0.7.
                gradient[i] += ((position.won ? 1 : 0) - p) * x[i];
                for (std::size_t j = 0; j < WEIGHTS; ++j)
                    hessian[i][j] += p * (1 - p) * x[i] * x[j];
            }
        }
        for (std::size_t i = 0; i < WEIGHTS; ++i) {
            gradient[i] -= RIDGE * w[i];
            hessian[i][i] += RIDGE;
            if (!used[i]) { // a fixed weight: its row and column left out of the solve
                gradient[i] = 0;
                for (std::size_t j = 0; j < WEIGHTS; ++j)
                    hessian[i][j] = hessian[j][i] = 0;
                // With a zero gradient and 1 on the diagonal, the solve gives this weight a change
                // of 0 without dividing by zero.
                hessian[i][i] = 1;
            }
        }
        // Solves hessian * change = gradient by Gaussian elimination (positive definite).
        Weights change = gradient;
        // Clears the entries below the diagonal; no rows are swapped, as the pivots of a positive
        // definite matrix stay above zero.
        for (std::size_t k = 0; k < WEIGHTS; ++k) {
            for (std::size_t r = k + 1; r < WEIGHTS; ++r) {
                const double factor = hessian[r][k] / hessian[k][k];
                for (std::size_t c = k; c < WEIGHTS; ++c)
                    hessian[r][c] -= factor * hessian[k][c];
                change[r] -= factor * change[k];
            }
        }
        // Back substitution from the last weight up. The index is unsigned, so it is tested before
        // being decremented and runs 3, 2, 1, 0.
        for (std::size_t k = WEIGHTS; k-- > 0;) {
            for (std::size_t c = k + 1; c < WEIGHTS; ++c)
                change[k] -= hessian[k][c] * change[c];
            change[k] /= hessian[k][k];
        }
        double largest = 0;
        for (std::size_t i = 0; i < WEIGHTS; ++i) {
            w[i] += change[i];
            largest = std::max(largest, std::fabs(change[i]));
        }
        if (largest < 1e-10)
            break;
    }
    return w;
}
} // namespace

const FrameWinChance::Fit& FrameWinChance::shipped() {
    return SHIPPED;
}

double FrameWinChance::leadWeight(const Fit& fit, int redsLeft) {
    // The product is a double before the division, so no fraction is lost: lead 1, leadPerRed 0.5
    // and 6 of 15 reds give 1.2.
    return fit.lead + fit.leadPerRed * std::clamp(redsLeft, 0, FrameRules::REDS) / FrameRules::REDS;
}

double FrameWinChance::zOfLead(const Fit& fit, double lead, int pointsLeft, int redsLeft) {
    return leadWeight(fit, redsLeft) * lead / std::sqrt(std::max(0, pointsLeft) + fit.spread);
}

double FrameWinChance::of(const Fit& fit, double lead, int pointsLeft, int redsLeft, bool toPlay) {
    if (pointsLeft <= 0) // nothing left to play for: the black re-spotted when level
        return lead > 0 ? 1 : (lead < 0 ? 0 : 0.5);
    const double reds = static_cast<double>(std::clamp(redsLeft, 0, FrameRules::REDS)) / FrameRules::REDS;
    const double turn = fit.turn + fit.turnPerRed * reds;
    // With z 0.8 and turn 0.3 the player to play gets logistic(1.1), about 0.75; the opponent, at
    // -0.8 - 0.3, gets about 0.25.
    return logistic(zOfLead(fit, lead, pointsLeft, redsLeft) + (toPlay ? turn : -turn));
}

double FrameWinChance::ofLead(const Fit& fit, double lead, int pointsLeft, int redsLeft) {
    if (pointsLeft <= 0)
        return lead > 0 ? 1 : (lead < 0 ? 0 : 0.5);
    return logistic(zOfLead(fit, lead, pointsLeft, redsLeft));
}

double FrameWinChance::of(const FrameRules::State& state, int player) {
    const std::size_t me = player == 1 ? 1 : 0;
    // A finished frame goes by its recorded winner, not the scores; a negative winner counts as
    // 0.5.
    if (state.over)
        return state.winner < 0 ? 0.5 : (state.winner == player ? 1 : 0);
    return of(SHIPPED, state.scores[me] - state.scores[1 - me], FrameRules::pointsRemaining(state), state.redsLeft,
              state.toPlay == player);
}

FrameWinChance::Fit FrameWinChance::fitted(const std::vector<Position>& positions, int frames) {
    Fit best;
    best.frames = frames;
    best.positions = static_cast<int>(positions.size());
    double bestLikelihood = -std::numeric_limits<double>::infinity();
    for (const double spread : SPREADS) {
        Weights w = newtonFit(positions, spread, {true, true, true, true});
        // The chance must grow with the lead at every number of reds: otherwise one weight for all.
        if (!(w[0] > 0 && w[0] + w[1] > 0))
            w = newtonFit(positions, spread, {true, false, true, true});
        const double likelihood = logLikelihood(positions, spread, w);
        // A spread whose lead weight is not positive is passed over, and on a tie the smaller
        // spread stays. If none qualifies, as with no positions, the default Fit is returned with
        // only its counts set.
        if (w[0] > 0 && likelihood > bestLikelihood) {
            bestLikelihood = likelihood;
            best.lead = w[0];
            best.leadPerRed = w[1];
            best.spread = spread;
            best.turn = w[2];
            best.turnPerRed = w[3];
        }
    }
    return best;
}

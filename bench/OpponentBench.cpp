// Cost of the computer player's thinking when it is snookered: the top level's whole choice on two
// threads (escapes off the cushions and swerves round the ball in the way), and the search the frame
// rules run on the game's main thread when a snookered striker misses (EscapeFinder: could a shot
// struck at the centre have hit a ball on?). Build in Release and run build/bench/brellix_bench.
#include <benchmark/benchmark.h>

#include "Game/FrameRules.h"
#include "Opponent/EscapeFinder.h"
#include "Opponent/FrameReferee.h"
#include "Opponent/Layout.h"
#include "Opponent/Opponent.h"
#include "unit/OpponentFixtures.h"

namespace {
using namespace fixtures;

const int THREADS = 2;

// Every red in the pack, the colours on their spots, the cue ball tucked under the brown in baulk.
Layout underTheBrownWithTheReds() {
    Layout layout = Layout::racked();
    const LaidBall* brown = layout.numbered(17);
    layout.cueBall()->position = brown->position - Vector(0, 0, static_cast<real>(2 * BALLRADIUS + 0.002));
    return layout;
}

void BM_TopLevelChoosesSnookered(benchmark::State& state, Layout (*makeLayout)(), int reds) {
    const Layout layout = makeLayout();
    const FrameRules::State frame = frameWith(reds);
    if (!FrameRules::isSnookered(frame, FrameReferee::tableLayoutOf(layout))) {
        state.SkipWithError("the layout is not a snooker");
        return;
    }
    std::uint64_t seed = 0;
    int ahead = 0;
    for (auto _ : state) {
        Opponent opponent(OpponentLevel::HIGHEST, ++seed, THREADS);
        benchmark::DoNotOptimize(opponent.choose(layout, FrameReferee(frame)));
        ahead = opponent.lastShotsPlayedAhead();
    }
    state.counters["shots_ahead"] = ahead;
}
BENCHMARK_CAPTURE(BM_TopLevelChoosesSnookered, hemmed_in, &redBehindTheBlackCueBallHemmedIn, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);
BENCHMARK_CAPTURE(BM_TopLevelChoosesSnookered, behind_the_black, &snookeredBehindTheBlack, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);
BENCHMARK_CAPTURE(BM_TopLevelChoosesSnookered, under_the_brown_with_the_reds, &underTheBrownWithTheReds, 15)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

void BM_MissRuleEscapeSearch(benchmark::State& state, Layout (*makeLayout)(), int reds) {
    const TableLayout table = FrameReferee::tableLayoutOf(makeLayout());
    const FrameRules::State frame = frameWith(reds);
    EscapeFinder finder;
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.findsEscape(frame, table));
}
BENCHMARK_CAPTURE(BM_MissRuleEscapeSearch, hemmed_in, &redBehindTheBlackCueBallHemmedIn, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MissRuleEscapeSearch, behind_the_black, &snookeredBehindTheBlack, 1)
    ->Unit(benchmark::kMillisecond);
} // namespace

// Cost of the physics: one fixed step with the frame at rest and during a break, a whole break from
// the strike to rest, and one shot played ahead for the preview; the designed table's and the
// snooker table's (potting mode, whose balls carry their whole spin) side by side, with whole shots
// a second on one core. Build in Release and run build/bench/brellix_bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "Game/GameLogic.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "Physics/ShotPreview.h"

namespace {
const real BREAK_POWER = 8.0f; // m/s, a firm break

class BenchBall : public RigidBody {
public:
    explicit BenchBall(const Vector& at) : start(at) { place(); }
    void place() { place(start, Vector()); }
    void place(const Vector& at, const Vector& moving) {
        position = at;
        velocity = moving;
        awake = moving.squareMagnitude() > 0;
    }
    const Vector start;
};

// The twenty-two balls of a new frame, as the rack lays them out, in a world of their own.
class Frame {
public:
    enum class Table { DESIGNED, SNOOKER };
    explicit Frame(Table table = Table::DESIGNED) {
        for (const GameLogic::BallPlacement& placement : GameLogic::frameLayout())
            add(placement.position);
        physics.setCueBall(balls.back().get());
        physics.setPottingMode(table == Table::SNOOKER);
    }
    // Every ball back on its spot at rest, then the cue ball struck at the apex red, the tip that
    // far from the centre (side, height, ball radii).
    void breakOff(const Vector& tip = Vector()) {
        rackAgain();
        const Vector apex = balls.front()->getPosition();
        const Vector aim = (apex - cueBall().getPosition()).unit();
        physics.hitCueBall(-aim, BREAK_POWER, tip);
    }
    // Every ball on its spot, then the cue ball from 0.39 m below the pink, struck straight at it at
    // 3 m/s: with the tip low it still slips when it stuns the pink into the reds and draws back down
    // the table onto the blue.
    void pinkIntoTheReds(const Vector& tip) {
        rackAgain();
        cueBall().place(Vector(0, 0, 0.5f), Vector());
        physics.hitCueBall(Vector(0, 0, -1), 3.0f, tip);
    }
    // Every ball on its spot, then the cue ball from the baulk end, 0.1 m right of the long axis,
    // struck at 3 m/s up the table with the cue raised 30 degrees and a third of a radius of left
    // side: it squirts right and swerves back left, round the blue towards the pink. The tip
    // argument is not used; the designed table ignores the elevation.
    void swerveUpTheTable(const Vector&) {
        rackAgain();
        cueBall().place(Vector(0.1f, 0, -1.2f), Vector());
        physics.hitCueBall(Vector(0, 0, -1), 3.0f, Vector(-0.33f, 0, 0), 30.0f);
    }
    BenchBall& cueBall() { return *balls.back(); }
    // Every ball back on its spot at rest, in play again if the last shot potted it.
    void rackAgain() {
        for (auto& ball : balls)
            physics.returnToPlay(ball.get(), ball->start);
    }

    Physics physics;
    std::vector<std::unique_ptr<BenchBall>> balls;

private:
    void add(const Vector& at) {
        balls.push_back(std::make_unique<BenchBall>(at));
        balls.back()->setNumber(static_cast<int>(balls.size()) - 1);
        physics.add(balls.back().get());
    }
};

// Pocket reports and state lines go nowhere while the benchmarks run.
class QuietOutput {
public:
    QuietOutput() : previous(std::cout.rdbuf(sink.rdbuf())) {}
    ~QuietOutput() { std::cout.rdbuf(previous); }

private:
    std::ostringstream sink;
    std::streambuf* previous;
};

// 21 balls resting in the rack and on their spots; only the cue ball rolls, slowly, in the open (a
// step must have a ball awake to run at all). Far from everything, most of these steps skip the
// neighbour and contact passes: this is the cost of the long quiet end of a shot.
void BM_StepWithFrameAtRest(benchmark::State& state) {
    QuietOutput quiet;
    Frame frame;
    const Vector rolling(0, 0, 0.5f);
    frame.cueBall().place(Vector(-0.5f, 0, -0.5f), rolling);
    int steps = 0;
    for (auto _ : state) {
        frame.physics.physicsUpdate(Physics::STEP_MICROSECONDS);
        if (++steps == 1000) {
            frame.cueBall().place(Vector(-0.5f, 0, -0.5f), rolling);
            steps = 0;
        }
    }
}
BENCHMARK(BM_StepWithFrameAtRest);

const Vector CENTRE;                        // the shot without spin
const Vector SCREW_WITH_SIDE(0.3f, -0.4f, 0); // side and height, ball radii
const Vector DEEP_SCREW(0, -0.5f, 0);

// The first two seconds of a break, when most balls are moving and touching: one step per iteration.
void BM_StepDuringBreak(benchmark::State& state, Frame::Table table, const Vector& tip) {
    QuietOutput quiet;
    Frame frame(table);
    const int stepsPerBreak = static_cast<int>(2.0 / Physics::STEP_SECONDS);
    int steps = stepsPerBreak;
    for (auto _ : state) {
        if (steps == stepsPerBreak) {
            state.PauseTiming();
            frame.breakOff(tip);
            steps = 0;
            state.ResumeTiming();
        }
        frame.physics.physicsUpdate(Physics::STEP_MICROSECONDS);
        ++steps;
    }
}
BENCHMARK_CAPTURE(BM_StepDuringBreak, centre, Frame::Table::DESIGNED, CENTRE);
BENCHMARK_CAPTURE(BM_StepDuringBreak, screw_with_side, Frame::Table::DESIGNED, SCREW_WITH_SIDE);
BENCHMARK_CAPTURE(BM_StepDuringBreak, snooker_centre, Frame::Table::SNOOKER, CENTRE);
BENCHMARK_CAPTURE(BM_StepDuringBreak, snooker_screw_with_side, Frame::Table::SNOOKER, SCREW_WITH_SIDE);

// A whole break, strike to rest, fed one second of real time per call. The counter is the simulated
// time per wall-clock time: 10000 means a break runs ten thousand times faster than real time.
void BM_WholeBreak(benchmark::State& state) {
    QuietOutput quiet;
    Frame frame;
    double simulatedSeconds = 0;
    for (auto _ : state) {
        frame.breakOff();
        while (!frame.physics.isAnimationFinished()) {
            frame.physics.physicsUpdate(Physics::MAX_ELAPSED_MICROSECONDS);
            simulatedSeconds += Physics::MAX_ELAPSED_MICROSECONDS * 1e-6;
        }
    }
    state.counters["simulated_s"] = benchmark::Counter(simulatedSeconds / state.iterations());
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulatedSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeBreak)->Unit(benchmark::kMillisecond)->UseRealTime();

// A shot timed step by step, strike to rest: the worst, the 99.9th percentile and the mean step, in
// microseconds. Each includes reading the clock twice (some 0.04 us); the worst also holds whatever
// the machine did meanwhile, so the percentile is the steadier figure. The break and the pink into the
// reds, each struck in the centre and with spin.
void BM_StepsOfShot(benchmark::State& state, Frame::Table table, void (Frame::*strike)(const Vector&),
                    const Vector& tip) {
    using Clock = std::chrono::steady_clock;
    QuietOutput quiet;
    Frame frame(table);
    std::vector<double> stepMicroSec;
    stepMicroSec.reserve(1 << 16);
    for (auto _ : state) {
        (frame.*strike)(tip);
        while (!frame.physics.isAnimationFinished()) {
            const Clock::time_point before = Clock::now();
            frame.physics.physicsUpdate(Physics::STEP_MICROSECONDS);
            stepMicroSec.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
        }
    }
    double total = 0;
    for (const double took : stepMicroSec)
        total += took;
    std::sort(stepMicroSec.begin(), stepMicroSec.end());
    state.counters["worst_step_us"] = stepMicroSec.back();
    state.counters["p999_step_us"] = stepMicroSec[stepMicroSec.size() * 999 / 1000];
    state.counters["mean_step_us"] = total / stepMicroSec.size();
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(stepMicroSec.size()) / state.iterations());
}
BENCHMARK_CAPTURE(BM_StepsOfShot, break_centre, Frame::Table::DESIGNED, &Frame::breakOff, CENTRE)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StepsOfShot, break_screw_with_side, Frame::Table::DESIGNED, &Frame::breakOff, SCREW_WITH_SIDE)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StepsOfShot, pink_stun, Frame::Table::DESIGNED, &Frame::pinkIntoTheReds, CENTRE)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StepsOfShot, pink_screw, Frame::Table::DESIGNED, &Frame::pinkIntoTheReds, DEEP_SCREW)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StepsOfShot, snooker_break_centre, Frame::Table::SNOOKER, &Frame::breakOff, CENTRE)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StepsOfShot, snooker_pink_screw, Frame::Table::SNOOKER, &Frame::pinkIntoTheReds, DEEP_SCREW)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StepsOfShot, snooker_swerve, Frame::Table::SNOOKER, &Frame::swerveUpTheTable, CENTRE)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Whole shots from the strike to rest, fed as the computer's planning feeds them (a quarter of a
// second a call): shots_per_s is whole shots a second on one core, the planner's budget, and
// s_per_step the mean cost of one fixed step of the shot.
void BM_WholeShot(benchmark::State& state, Frame::Table table, void (Frame::*strike)(const Vector&),
                  const Vector& tip) {
    QuietOutput quiet;
    Frame frame(table);
    double steps = 0;
    for (auto _ : state) {
        (frame.*strike)(tip);
        while (!frame.physics.isAnimationFinished())
            frame.physics.physicsUpdate(Physics::MAX_ELAPSED_MICROSECONDS);
        steps += frame.physics.getLastShot().duration / Physics::STEP_SECONDS;
    }
    state.counters["shots_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["s_per_step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_WholeShot, break, Frame::Table::DESIGNED, &Frame::breakOff, CENTRE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeShot, pink_screw, Frame::Table::DESIGNED, &Frame::pinkIntoTheReds, DEEP_SCREW)
    ->Unit(benchmark::kMillisecond);
// The designed table has no elevation: it plays the swerve's strike as a shot with side, the
// swerve's counterpart.
BENCHMARK_CAPTURE(BM_WholeShot, swerve, Frame::Table::DESIGNED, &Frame::swerveUpTheTable, CENTRE)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeShot, snooker_break, Frame::Table::SNOOKER, &Frame::breakOff, CENTRE)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeShot, snooker_pink_screw, Frame::Table::SNOOKER, &Frame::pinkIntoTheReds, DEEP_SCREW)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeShot, snooker_swerve, Frame::Table::SNOOKER, &Frame::swerveUpTheTable, CENTRE)
    ->Unit(benchmark::kMillisecond);

// One shot played ahead for the preview on the racked frame: what a change of direction or power
// costs while aiming. It must stay well within a frame. The break and the gentle shot aim at the apex
// red; the long roll sends the cue ball across the open baulk end, where it meets only cushions until
// it has nearly stopped, the longest a preview runs on this frame.
void BM_ShotPreview(benchmark::State& state, real power, bool atTheApex) {
    Frame frame;
    const Vector apex = (frame.balls.front()->getPosition() - frame.cueBall().getPosition()).unit();
    const Vector aim = atTheApex ? apex : Vector(0.8f, 0, -0.6f);
    ShotPreview preview;
    for (auto _ : state)
        preview.compute(frame.physics, -aim, power, Vector());
    state.counters["steps"] = preview.stepsPlayed();
}
BENCHMARK_CAPTURE(BM_ShotPreview, break_at_13_m_s, Physics::MAX_POWER, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShotPreview, gentle_at_1_m_s, 1.0f, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShotPreview, long_roll_at_2_m_s, 2.0f, false)->Unit(benchmark::kMillisecond);
} // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Game/FrameRules.h"
#include "Game/GameLogic.h"
#include "Game/Respotter.h"
#include "Game/ShotFile.h"
#include "Game/Simulator.h"

namespace {
using nlohmann::json;

// The sanitizer build plays a sample of the shots: every SAMPLE-th of them.
#ifdef BRELLIX_SANITIZED_BUILD
const int SAMPLE = 25;
#else
const int SAMPLE = 1;
#endif

const int CUE = GameLogic::CUE_BALL;

struct Frame {
    std::vector<ShotFile::PlacedBall> balls;
    std::array<int, 2> scores{{0, 0}};
    int toPlay = 0;
    std::string on = "red";
    bool freeBall = false;
};

// The rack with only its first `reds` reds, from the apex of the triangle: a frame's last reds, still
// in a cluster, the colours on their spots and the cue ball in the D; with none, the colours in order.
Frame racked(int breaker, int reds) {
    Frame frame;
    int id = 0;
    for (const GameLogic::BallPlacement& ball : GameLogic::frameLayout()) {
        if (ball.color != RED || id < reds)
            frame.balls.push_back({id, ball.position.getX(), ball.position.getZ()});
        ++id;
    }
    frame.toPlay = breaker;
    frame.on = reds > 0 ? "red" : "yellow";
    return frame;
}

FrameRules::State stateOf(const Frame& frame) {
    FrameRules::State state;
    state.scores = frame.scores;
    FrameRules::On::fromWord(frame.on, state.on);
    state.redsLeft = static_cast<int>(std::count_if(frame.balls.begin(), frame.balls.end(), [](const auto& b) {
        return GameLogic::colourOf(b.id) == RED;
    }));
    return state;
}

// A strike at a ball the player may play, a little off its centre, or now and then anywhere; at
// a speed from gentle to firm.
Shot randomShot(std::mt19937& random, const Frame& frame) {
    std::uniform_real_distribution<double> chance(0, 1);
    std::uniform_real_distribution<double> offset(-0.6, 0.6);
    std::uniform_real_distribution<double> speed(0.4, 6);
    const auto cue = std::find_if(frame.balls.begin(), frame.balls.end(), [](const auto& b) { return b.id == CUE; });
    std::vector<ShotFile::PlacedBall> targets;
    const FrameRules::State state = stateOf(frame);
    for (const auto& b : frame.balls)
        if (b.id != CUE && (frame.freeBall || FrameRules::isKindOn(state.on, GameLogic::colourOf(b.id))))
            targets.push_back(b);
    double angle = std::uniform_real_distribution<double>(-M_PI, M_PI)(random);
    if (!targets.empty() && chance(random) < 0.85) {
        const auto& t = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(random)];
        angle = std::atan2(t.x - cue->x, t.z - cue->z) + offset(random) * std::asin(std::min(1.0, 0.0525 / std::hypot(t.x - cue->x, t.z - cue->z)));
    }
    Shot shot;
    shot.setDirection(Vector(static_cast<real>(std::sin(angle)), 0, static_cast<real>(std::cos(angle))));
    shot.setSpeed(static_cast<real>(speed(random)));
    return shot;
}

json rulesOf(const Frame& frame) {
    return {{"scores", {frame.scores[0], frame.scores[1]}},
            {"to_play", frame.toPlay},
            {"on", frame.on},
            {"free_ball", frame.freeBall}};
}

// The balls as the shot and the judgement left them: those still in play, the colours put back, and
// a cue ball in hand placed in the D.
std::vector<ShotFile::PlacedBall> ballsAfter(const json& result) {
    std::vector<ShotFile::PlacedBall> balls;
    for (const json& b : result["balls"])
        if (b["in_play"].get<bool>())
            balls.push_back({b["id"].get<int>(), b["x"].get<real>(), b["z"].get<real>()});
    const json& judgement = result["judgement"];
    for (const json& r : judgement["respots"]) {
        const int id = r["id"].get<int>();
        balls.erase(std::remove_if(balls.begin(), balls.end(), [&](const auto& b) { return b.id == id; }), balls.end());
        balls.push_back({id, r["x"].get<real>(), r["z"].get<real>()});
    }
    if (judgement["cue_ball_in_hand"].get<bool>()) {
        balls.erase(std::remove_if(balls.begin(), balls.end(), [](const auto& b) { return b.id == CUE; }), balls.end());
        std::vector<Vector> occupied;
        for (const auto& b : balls)
            occupied.push_back(Vector(b.x, 0, b.z));
        const Vector place = Respotter::cueBallPlace(occupied);
        balls.push_back({CUE, place.getX(), place.getZ()});
    }
    return balls;
}

// Frames for two of random shots played by brellix-sim's own code, the rules state carried from
// each judgement to the next shot and the player coming in after a foul choosing at random: no
// penalty outside 4-7, no score ever falls, the points remaining never rise (but by a potted free
// ball, which the rules add to the table), and every frame ends by a rule within a bound of shots.
// The frame rules' own soak judges made-up shot records; this one judges what the physics makes of
// real layouts (balls struck together, the cue ball in off with others, colours put back among the
// balls, the snookers and free balls of real clusters) and carries the judgement through the JSON.
// The frames start with the last four reds or fewer, so that each ends in some forty shots: the
// whole frame, reds, colours, the last black and a re-spotted black, in a second of play.
TEST(SimulatorRulesSoakTest, RandomShotsInFramesForTwoKeepTheRules) {
    const int SHOTS = 1500 / SAMPLE;
    const int MOST_REDS = 4;
    const int LONGEST_FRAME = 1500;
    std::mt19937 random(17);
    std::uniform_real_distribution<double> chance(0, 1);
    int shots = 0, frames = 0, fouls = 0, freeBalls = 0, misses = 0, pots = 0;
    while (shots < SHOTS) {
        Frame frame = racked(frames % 2, frames % (MOST_REDS + 1));
        int inFrame = 0;
        for (bool over = false; !over; ++inFrame, ++shots) {
            ASSERT_LT(inFrame, LONGEST_FRAME) << "frame " << frames << " never ended";
            ShotFile::Setup setup;
            setup.racked = false;
            setup.balls = frame.balls;
            setup.potting = true;
            setup.shot = randomShot(random, frame);
            json result;
            ASSERT_EQ(Simulator::playByRules(setup, rulesOf(frame), result), "") << "shot " << shots;
            const json& j = result["judgement"];
            const FrameRules::State before = stateOf(frame);
            const std::array<int, 2> scores{{j["scores"][0].get<int>(), j["scores"][1].get<int>()}};
            for (int p = 0; p < 2; ++p)
                ASSERT_GE(scores[p], frame.scores[p]) << "shot " << shots;
            if (!j["foul"].is_null()) {
                ++fouls;
                ASSERT_GE(j["foul"]["penalty"].get<int>(), 4) << "shot " << shots;
                ASSERT_LE(j["foul"]["penalty"].get<int>(), 7) << "shot " << shots;
            }
            pots += j["points"].get<int>() > 0 ? 1 : 0;
            freeBalls += j["free_ball"].get<bool>() ? 1 : 0;
            misses += j["miss"].get<bool>() ? 1 : 0;
            over = j["frame_over"].get<bool>();
            Frame next = frame;
            next.balls = ballsAfter(result);
            next.scores = scores;
            next.toPlay = j["next_to_play"].get<int>();
            next.on = j["next_on"].get<std::string>();
            next.freeBall = j["free_ball"].get<bool>();
            if (!over && !j["foul"].is_null() && chance(random) < 0.3) {
                next.toPlay = 1 - next.toPlay; // the offender plays again, the free ball void
                next.freeBall = false;
            }
            const bool freeBallPotted = frame.freeBall && j["points"].get<int>() > 0;
            if (!over && !freeBallPotted) {
                ASSERT_LE(FrameRules::pointsRemaining(stateOf(next)), FrameRules::pointsRemaining(before))
                    << "shot " << shots << ": " << frame.on << " -> " << next.on;
            }
            frame = next;
        }
        ++frames;
    }
    std::cout << shots << " shots, " << frames << " frames ended by the rules, " << pots << " scoring, " << fouls
              << " fouls, " << misses << " misses, " << freeBalls << " free balls\n";
}
} // namespace

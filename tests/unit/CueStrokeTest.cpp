#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "Common/Constants.h"
#include "Opponent/CueStroke.h"
#include "Opponent/HumanCue.h"
#include "Opponent/PotGeometry.h"

// A stroke of the mouse: the draw back, the push, where it strikes, and the error its faults give
// the shot through the person's cue.

namespace {
using Sample = CueStroke::Sample;
const int DOWN_X = 400, DOWN_Y = 300;
const Shot MEANT(Vector(0.6f, 0, 0.8f), 2.0f);

// A stroke as a hand makes it: the button down, a draw back of `back` pixels in 0.4 s, and a push
// at 125 samples a second (a common mouse's rate) whose forward position and sideways offset follow
// `forward` and `sideways` (pixels, of the push's share of its 0.3 s, 0 to 1) until it strikes.
struct Hand {
    int back = 150;
    std::function<double(double share)> forward = [](double share) { return share * share; }; // speeding up evenly
    std::function<double(double share)> sideways = [](double) { return 0.0; };
};

// The samples fed to a stroke, and the stroke after them.
CueStroke stroke(const Hand& hand, bool& struck) {
    CueStroke made;
    made.begin({DOWN_X, DOWN_Y, 0});
    int ms = 0;
    for (int i = 1; i <= 50; ++i)
        made.add({DOWN_X, DOWN_Y + hand.back * i / 50, ms += 8});
    struck = false;
    // Past the end of the push's time the hand goes on as it was going, to the strike.
    for (int i = 1; i <= 200 && !struck; ++i) {
        const double share = i * 8 / 300.0;
        const int y = DOWN_Y + hand.back - static_cast<int>(std::lround(hand.back * hand.forward(share)));
        struck = made.add({DOWN_X + static_cast<int>(std::lround(hand.sideways(share))), y, ms += 8});
    }
    return made;
}

double deviation(const std::vector<double>& values) {
    double mean = 0, sum = 0;
    for (const double v : values)
        mean += v / static_cast<double>(values.size());
    for (const double v : values)
        sum += (v - mean) * (v - mean);
    return std::sqrt(sum / static_cast<double>(values.size() - 1));
}

// The measured deviations of the direction (degrees) and the speed (m/s) of many strikes of one
// frame by a stroke with those faults, at a difficulty.
struct Spread {
    double aimDegrees;
    double speed;
};
Spread spreadOf(const CueStroke::Faults& faults, HumanCue::Difficulty difficulty, int strikes) {
    HumanCue cue;
    cue.setDifficulty(difficulty);
    std::vector<double> degrees, speeds;
    for (int i = 0; i < strikes; ++i) {
        const Shot played = cue.strike(MEANT, 1, faults);
        degrees.push_back(PotGeometry::angleBetween(MEANT.getDirection(), played.getDirection()) * 180 / PI);
        speeds.push_back(played.getSpeed() - MEANT.getSpeed());
    }
    return {deviation(degrees), deviation(speeds)};
}
} // namespace

// The README's table: how straight and how smooth pushes stray, at the assisted difficulty (no error
// of the player's own), measured over 3000 strikes each. A push straight and even to the pixel (at an
// even speed or speeding up evenly) strays not at all; a wandering or a stop-start push by tenths of
// a degree, the stop-start one by tenths of a metre a second in pace too.
TEST(CueStroke, StraightSmoothPushesStrayLittleWanderingOrJerkyOnesMore) {
    const double pi = PI;
    const struct Case {
        const char* name;
        Hand hand;
        double leastAim, mostAim; // degrees, measured deviation of the direction
        double mostSpeed;         // m/s, of the speed
    } cases[] = {
        {"straight, speeding up evenly", Hand{}, 0, 0, 0},
        {"straight, at an even speed", Hand{150, [](double s) { return s; }, [](double) { return 0.0; }}, 0, 0, 0},
        {"a wander of 5 px either way", Hand{150, Hand().forward, [pi](double s) { return 5 * std::sin(2 * pi * s); }},
         0.05, 0.2, 0.02},
        {"a wander of 15 px either way", Hand{150, Hand().forward, [pi](double s) { return 15 * std::sin(2 * pi * s); }},
         0.2, 0.5, 0.02},
        {"pushed 30 px across", Hand{150, Hand().forward, [](double s) { return 30 * s; }}, 0.3, 0.8, 0.02},
        {"stop-start, twice", Hand{150, [pi](double s) { return s - std::sin(4 * pi * s) / (4 * pi); }, Hand().sideways},
         0.1, 0.4, 0.5},
    };
    const int strikes = 3000;
    std::vector<double> aims;
    for (const Case& c : cases) {
        bool struck = false;
        const CueStroke made = stroke(c.hand, struck);
        ASSERT_TRUE(struck) << c.name;
        const CueStroke::Faults faults = made.faults();
        const Spread spread = spreadOf(faults, HumanCue::Difficulty::ASSISTED, strikes);
        std::printf("%-30s wander %.4f roughness %.4f: aim %.4f deg, speed %.4f m/s\n", c.name, faults.wander,
                    faults.roughness, spread.aimDegrees, spread.speed);
        EXPECT_GE(spread.aimDegrees, c.leastAim) << c.name;
        EXPECT_LE(spread.aimDegrees, c.mostAim) << c.name;
        EXPECT_LE(spread.speed, c.mostSpeed) << c.name;
        const ExecutionNoise set = CueStroke::noiseOf(faults, ExecutionNoise::none());
        EXPECT_NEAR(spread.aimDegrees, set.aimDegrees, 0.05 * set.aimDegrees + 1e-9) << c.name;
        aims.push_back(spread.aimDegrees);
    }
    EXPECT_LT(aims[2], aims[3]) << "more wander, more error";
    bool struck = false;
    const ExecutionNoise jerky = CueStroke::noiseOf(stroke(cases[5].hand, struck).faults(), ExecutionNoise::none());
    EXPECT_GT(jerky.speed, 0.1) << "a stop-start push strays in pace";
}

// The shot is struck by the sample that brings the push back to where the button went down, after a
// draw back of at least 20 pixels since the pointer last stood there; a shorter one strikes nothing,
// and a stroke takes nothing after its strike or after the button comes up.
TEST(CueStroke, StrikesWhereThePushComesBackToTheBallAfterDrawingBackFarEnough) {
    CueStroke made;
    made.begin({DOWN_X, DOWN_Y, 0});
    EXPECT_EQ(made.drawnBackPixels(), 0);
    EXPECT_FALSE(made.add({DOWN_X, DOWN_Y + 19, 10}));
    EXPECT_EQ(made.drawnBackPixels(), 19);
    EXPECT_FALSE(made.add({DOWN_X, DOWN_Y, 20})) << "a draw back of 19 pixels is too short";
    EXPECT_FALSE(made.add({DOWN_X, DOWN_Y - 5, 30})) << "ahead of the ball, nothing to strike";
    EXPECT_FALSE(made.add({DOWN_X, DOWN_Y + 20, 40}));
    EXPECT_FALSE(made.add({DOWN_X, DOWN_Y + 1, 50}));
    EXPECT_FALSE(made.isStruck());
    EXPECT_TRUE(made.add({DOWN_X, DOWN_Y - 2, 60})) << "back 20 pixels, then through the ball";
    EXPECT_TRUE(made.isStruck());
    EXPECT_EQ(made.drawnBackPixels(), 0);
    EXPECT_FALSE(made.add({DOWN_X, DOWN_Y + 50, 70}));
    EXPECT_EQ(made.samples().size(), 7u);

    CueStroke released;
    released.begin({DOWN_X, DOWN_Y, 0});
    released.add({DOWN_X, DOWN_Y + 60, 10});
    released.end();
    EXPECT_FALSE(released.add({DOWN_X, DOWN_Y - 1, 20}));
    EXPECT_FALSE(released.isStruck());
}

// The push is the last forward movement from where the pointer was drawn back farthest: feathering
// back and forth before it counts for nothing, nor does a tremor of a pixel or two within the push.
TEST(CueStroke, ThePushBeginsAtTheLastDrawBackAndFeatheringBeforeItCountsForNothing) {
    const auto faultsOf = [](const std::vector<Sample>& moves) {
        CueStroke made;
        made.begin({DOWN_X, DOWN_Y, 0});
        for (const Sample& s : moves)
            made.add(s);
        EXPECT_TRUE(made.isStruck());
        return made.faults();
    };
    std::vector<Sample> push;
    for (int i = 0; i <= 10; ++i)
        push.push_back({DOWN_X, DOWN_Y + 100 - i * 10 - (i == 10 ? 1 : 0), 1000 + 20 * i});
    std::vector<Sample> straight = {{DOWN_X, DOWN_Y + 100, 500}};
    straight.insert(straight.end(), push.begin(), push.end());
    // Feathering wildly to the side and back and forth, then the same push.
    std::vector<Sample> feathered = {{DOWN_X + 40, DOWN_Y + 60, 100}, {DOWN_X - 40, DOWN_Y + 20, 200},
                                     {DOWN_X + 30, DOWN_Y + 80, 300}, {DOWN_X, DOWN_Y + 40, 400}};
    feathered.insert(feathered.end(), push.begin(), push.end());
    std::vector<Sample> trembling = straight;
    trembling[4].y += 2; // back two pixels mid-push: not a new push
    const CueStroke::Faults a = faultsOf(straight), b = faultsOf(feathered), c = faultsOf(trembling);
    EXPECT_EQ(a.wander, 0);
    EXPECT_LT(a.roughness, 0.005);
    EXPECT_EQ(b.wander, a.wander);
    EXPECT_EQ(b.roughness, a.roughness);
    EXPECT_GT(c.roughness, a.roughness) << "the tremor is part of the push";
    EXPECT_LT(c.roughness, 0.05);
}

// A faultless stroke strikes exactly as the strike key does, draw for draw; a faulty one adds to the
// difficulty's error. The same samples give the same shot every time: the stroke is its samples.
TEST(CueStroke, TheSameSamplesStrikeTheSameShotAndAFaultlessOneAsTheKey) {
    bool struck = false;
    const Hand wandering{150, Hand().forward, [](double s) { return 12 * std::sin(9 * s); }};
    const CueStroke made = stroke(wandering, struck);
    ASSERT_TRUE(struck);
    for (const HumanCue::Difficulty difficulty :
         {HumanCue::Difficulty::ASSISTED, HumanCue::Difficulty::CLUB, HumanCue::Difficulty::PROFESSIONAL}) {
        HumanCue byKey, byStroke, again, again2;
        for (HumanCue* cue : {&byKey, &byStroke, &again, &again2})
            cue->setDifficulty(difficulty);
        for (int i = 0; i < 20; ++i) {
            const Shot key = byKey.strike(MEANT, 3);
            const Shot faultless = byStroke.strike(MEANT, 3, CueStroke::Faults());
            EXPECT_EQ(key.getDirection().getX(), faultless.getDirection().getX());
            EXPECT_EQ(key.getSpeed(), faultless.getSpeed());
            EXPECT_EQ(key.getTip().getX(), faultless.getTip().getX());
            bool struckAgain = false;
            const Shot first = again.strike(MEANT, 3, made.faults());
            const Shot second = again2.strike(MEANT, 3, stroke(wandering, struckAgain).faults());
            EXPECT_EQ(first.getDirection().getX(), second.getDirection().getX());
            EXPECT_EQ(first.getDirection().getZ(), second.getDirection().getZ());
            EXPECT_EQ(first.getSpeed(), second.getSpeed());
            EXPECT_EQ(first.getTip().getY(), second.getTip().getY());
        }
        const ExecutionNoise own = HumanCue::noiseOf(difficulty);
        const ExecutionNoise added = CueStroke::noiseOf(made.faults(), own);
        EXPECT_GT(added.aimDegrees, own.aimDegrees + 0.1);
        EXPECT_EQ(added.elevationDegrees, own.elevationDegrees);
    }
}

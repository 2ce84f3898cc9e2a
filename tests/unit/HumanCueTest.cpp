#include <gtest/gtest.h>

#include <sstream>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "EngineRig.h"
#include "Common/Constants.h"
#include "Game/Match.h"
#include "Opponent/HumanCue.h"
#include "Opponent/Layout.h"
#include "Opponent/OpponentLevel.h"
#include "Opponent/PotGeometry.h"
#include "Opponent/ShotSimulator.h"
#include "Session/Session.h"
#include "UI/DifficultyMenu.h"
#include "UI/EventHandler.h"
#include "support/CoutCapture.h"

namespace {
using Difficulty = HumanCue::Difficulty;
const int RED_BALL = 0;
const int CUE_BALL = 21;
const Shot MEANT(Vector(0.6f, 0, 0.8f), 2.0f);

// The angle (degrees, positive turning +x towards +z) and the speed (m/s) by which each of many
// strikes strays from the shot meant.
struct Errors {
    std::vector<double> degrees;
    std::vector<double> speeds;
};

Errors strayOf(Difficulty difficulty, int strikes) {
    HumanCue cue;
    cue.setDifficulty(difficulty);
    Errors errors;
    for (int i = 0; i < strikes; ++i) {
        const Shot played = cue.strike(MEANT, 1);
        errors.degrees.push_back(PotGeometry::angleBetween(MEANT.getDirection(), played.getDirection()) * 180 / PI);
        errors.speeds.push_back(played.getSpeed() - MEANT.getSpeed());
    }
    return errors;
}

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (const double v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}

double deviation(const std::vector<double>& values) {
    const double centre = mean(values);
    double sum = 0;
    for (const double v : values)
        sum += (v - centre) * (v - centre);
    return std::sqrt(sum / static_cast<double>(values.size() - 1));
}

// A red 1.1 m from the top right corner pocket on the pocket's 45-degree line, the cue ball 0.3 m
// behind it on the same line: a long straight pot.
Layout longCornerPot() {
    const Vector pocket = PotGeometry::pocketAim(0);
    const Vector back = Vector(-1, 0, -1).unit();
    const Vector red = pocket + back * 1.1f;
    Layout layout;
    layout.balls.push_back({RED_BALL, RED, red, true});
    layout.balls.push_back({CUE_BALL, WHITE, red + back * 0.3f, true});
    return layout;
}

// The share of strikes of the long corner pot that drop the red, each strike's error drawn from the
// difficulty's cue as a person at the table would get it, shot after shot of one frame.
double longPotRate(Difficulty difficulty, int strikes) {
    const Layout layout = longCornerPot();
    const Vector cue = layout.numbered(CUE_BALL)->position;
    const Vector red = layout.numbered(RED_BALL)->position;
    const Shot meant(PotGeometry::ghostBall(red, PotGeometry::pocketAim(0)) - cue, 2.0f);
    HumanCue humanCue;
    humanCue.setDifficulty(difficulty);
    ShotSimulator simulator;
    ShotSimulator::Result result;
    int potted = 0;
    for (int i = 0; i < strikes; ++i) {
        simulator.play(layout, humanCue.strike(meant, 1), result);
        const LaidBall* after = result.after.numbered(RED_BALL);
        potted += after != nullptr && !after->inPlay ? 1 : 0;
    }
    return static_cast<double>(potted) / strikes;
}

} // namespace

// The README's figures: the direction's and the speed's standard deviations of each difficulty,
// measured over many strikes of one frame. A mean away from zero would be a cue that pulls to a side.
TEST(HumanCue, StrikesStrayByTheDifficultysDeviations) {
    const struct {
        Difficulty difficulty;
        double aimDegrees;
        double speed; // m/s
    } cases[] = {{Difficulty::CLUB, 0.34, 0.15}, {Difficulty::PROFESSIONAL, 0.1, 0.075}};
    const int strikes = 4000;
    for (const auto& c : cases) {
        const Errors errors = strayOf(c.difficulty, strikes);
        const double aim = deviation(errors.degrees);
        const double speed = deviation(errors.speeds);
        std::printf("%s: aim %.4f deg (mean %.4f), speed %.4f m/s (mean %.4f)\n", HumanCue::nameOf(c.difficulty), aim,
                    mean(errors.degrees), speed, mean(errors.speeds));
        EXPECT_NEAR(aim, c.aimDegrees, 0.05 * c.aimDegrees) << HumanCue::nameOf(c.difficulty);
        EXPECT_NEAR(speed, c.speed, 0.05 * c.speed) << HumanCue::nameOf(c.difficulty);
        EXPECT_LT(std::fabs(mean(errors.degrees)), 4 * c.aimDegrees / std::sqrt(strikes));
        EXPECT_LT(std::fabs(mean(errors.speeds)), 4 * c.speed / std::sqrt(strikes));
    }
}

// The top difficulty is the computer's top level: one model and one set of figures for both cues.
TEST(HumanCue, ProfessionalIsTheComputersTopLevel) {
    const ExecutionNoise professional = HumanCue::noiseOf(Difficulty::PROFESSIONAL);
    const ExecutionNoise top = OpponentLevel::of(OpponentLevel::HIGHEST).noise;
    EXPECT_EQ(professional.aimDegrees, top.aimDegrees);
    EXPECT_EQ(professional.speed, top.speed);
}

// Assisted strikes exactly what was aimed, bit for bit, direction, speed and tip alike.
TEST(HumanCue, AssistedPlaysTheShotAsAimed) {
    HumanCue cue;
    EXPECT_EQ(cue.getDifficulty(), Difficulty::ASSISTED);
    for (int i = 0; i < 100; ++i) {
        const Shot meant(PotGeometry::turned(Vector(1, 0, 0), i * 0.0637), 0.1f + 0.13f * i, Vector(0.1f, -0.2f, 0));
        const Shot played = cue.strike(meant, i / 10);
        EXPECT_EQ(played.getDirection().getX(), meant.getDirection().getX());
        EXPECT_EQ(played.getDirection().getZ(), meant.getDirection().getZ());
        EXPECT_EQ(played.getSpeed(), meant.getSpeed());
        EXPECT_EQ(played.getTip().getX(), meant.getTip().getX());
        EXPECT_EQ(played.getTip().getY(), meant.getTip().getY());
    }
}

// A frame's strikes follow from its own seed: the same frame played again strays the same way shot
// for shot, another frame another way.
TEST(HumanCue, EachFrameDrawsFromItsOwnSeed) {
    const auto directions = [](HumanCue& cue, int frame) {
        std::vector<float> xs;
        for (int i = 0; i < 5; ++i)
            xs.push_back(cue.strike(MEANT, frame).getDirection().getX());
        return xs;
    };
    HumanCue cue;
    cue.setDifficulty(Difficulty::CLUB);
    const std::vector<float> first = directions(cue, 1);
    const std::vector<float> second = directions(cue, 2);
    EXPECT_NE(first, second);
    EXPECT_EQ(directions(cue, 1), first);
    HumanCue another;
    another.setDifficulty(Difficulty::CLUB);
    EXPECT_EQ(directions(another, 2), second);
}

// The club figure, through the physics: the long corner pot drops 60-80 % of the time, and the
// professional cue, on the same pot, almost always.
TEST(HumanCue, ClubCueDropsTheLongCornerPotSixtyToEightyPercent) {
    const int strikes = 1000;
    const double club = longPotRate(Difficulty::CLUB, strikes);
    const double professional = longPotRate(Difficulty::PROFESSIONAL, strikes);
    std::printf("long corner pot: club %.3f, professional %.3f, assisted %.3f\n", club, professional,
                longPotRate(Difficulty::ASSISTED, 10));
    EXPECT_GE(club, 0.6);
    EXPECT_LE(club, 0.8);
    EXPECT_GE(professional, 0.95);
    EXPECT_EQ(longPotRate(Difficulty::ASSISTED, 10), 1.0);
}

// 'd' in the main menu turns the difficulty round, says so on the console, and the menu's line shows
// it; the practice it then starts strikes with that cue.
TEST(HumanCueMenu, DChoosesTheDifficultyInTurnAndTheMenuShowsIt) {
    EngineRig rig;
    const HumanCue& cue = rig.engine->getSession()->getHumanCue();
    EXPECT_EQ(DifficultyMenu::linesOf(cue),
              std::vector<std::string>{"Press 'd' for your cue: assisted, club or professional: ASSISTED"});
    std::string lines;
    {
        const CoutCapture printed;
        rig.press("ddd");
        lines = printed.text();
    }
    // Each choice is an option kept, too (OPTIONS:: SAVED ... after it).
    std::string difficulties;
    std::istringstream each(lines);
    for (std::string line; std::getline(each, line);)
        if (line.rfind("DIFFICULTY:: ", 0) == 0)
            difficulties += line + "\n";
    EXPECT_EQ(difficulties, "DIFFICULTY:: CLUB\nDIFFICULTY:: PROFESSIONAL\nDIFFICULTY:: ASSISTED\n");
    EXPECT_NE(lines.find("OPTIONS:: SAVED "), std::string::npos) << lines;
    {
        const CoutCapture quiet;
        rig.press("d");
    }
    EXPECT_EQ(DifficultyMenu::linesOf(cue),
              std::vector<std::string>{"Press 'd' for your cue: assisted, club or professional: CLUB"});
    {
        const CoutCapture quiet;
        rig.press("y5h");
    }
    EXPECT_NE(rig.engine->getMatch()->lastStruck().getSpeed(), Shot::speedOfDigit(5)) << "struck with the club cue";
}

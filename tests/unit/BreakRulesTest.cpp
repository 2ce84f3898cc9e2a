#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/BreakRules.h"

namespace {

struct ShotStep {
    std::optional<Color> first;
    std::vector<Color> potted;
    // After the shot:
    int breakScore;
    std::string on;
    std::vector<Color> respot;
    bool cueBack = false;
};

struct Sequence {
    const char* name;
    std::vector<ShotStep> shots;
};

// Each sequence starts from a newly racked frame.
const Sequence SEQUENCES[] = {
    {"RedThenColourThenRed",
     {{RED, {RED}, 1, "COLOUR", {}}, {BLACK, {BLACK}, 8, "RED", {BLACK}}, {RED, {RED}, 9, "COLOUR", {}}}},
    {"TwoRedsInOneShotScoreTwo", {{RED, {RED, RED}, 2, "COLOUR", {}}, {PINK, {PINK}, 8, "RED", {PINK}}}},
    {"NothingPottedEndsTheBreak", {{RED, {RED}, 1, "COLOUR", {}}, {BLUE, {}, 0, "RED", {}}}},
    {"NoBallStruckEndsTheBreak", {{RED, {RED}, 1, "COLOUR", {}}, {std::nullopt, {}, 0, "RED", {}}}},
    // The colour on is the first colour struck: potting another one spoils the shot.
    {"ColourOnIsTheFirstColourStruck", {{RED, {RED}, 1, "COLOUR", {}}, {PINK, {BLACK}, 0, "RED", {BLACK}}}},
    {"RedStruckWhenAColourIsOnEndsTheBreak", {{RED, {RED}, 1, "COLOUR", {}}, {RED, {RED}, 0, "RED", {}}}},
    {"ColourStruckFirstWithARedOnEndsTheBreak", {{BLUE, {RED}, 0, "RED", {}}}},
    {"ColourPottedWithTheRedEndsTheBreakAndComesBack", {{RED, {RED, GREEN}, 0, "RED", {GREEN}}}},
    {"CueBallPottedWithTheRedEndsTheBreakAndComesBack", {{RED, {RED, WHITE}, 0, "RED", {}, true}}},
    {"CueBallPottedAloneComesBack", {{RED, {WHITE}, 0, "RED", {}, true}}},
    {"ColoursPottedTogetherComeBackHighestFirst",
     {{RED, {RED}, 1, "COLOUR", {}}, {YELLOW, {YELLOW, BLACK, BLUE}, 0, "RED", {BLACK, BLUE, YELLOW}}}},
};

std::string colourNames(const std::vector<Color>& colours) {
    std::string names;
    for (const Color c : colours)
        names += std::string(names.empty() ? "" : " ") + BreakRules::nameOf(c);
    return names;
}

void expectShot(BreakRules& rules, const ShotStep& step, const std::string& where) {
    const BreakRules::Verdict verdict = rules.judge({step.first, step.potted});
    EXPECT_EQ(rules.getBreak(), step.breakScore) << where;
    EXPECT_EQ(rules.ballOnName(), step.on) << where;
    EXPECT_EQ(colourNames(verdict.respot), colourNames(step.respot)) << where;
    EXPECT_EQ(verdict.cueBallBack, step.cueBack) << where;
}

TEST(BreakRulesTest, ShotSequencesGiveTheBreakTheBallOnAndTheBallsThatComeBack) {
    for (const Sequence& sequence : SEQUENCES) {
        BreakRules rules;
        EXPECT_EQ(rules.ballOnName(), "RED");
        int shot = 0;
        for (const ShotStep& step : sequence.shots)
            expectShot(rules, step, std::string(sequence.name) + ", shot " + std::to_string(++shot));
    }
}

// Fifteen reds each followed by the black, then the colours in order: the maximum. The colour after
// the last red comes back; the colours taken in order stay down, and once the black is down the
// table is clear and shows what was made of it.
TEST(BreakRulesTest, MaximumBreakClearsTheTableWith147) {
    BreakRules rules;
    for (int red = 0; red < BreakRules::REDS; ++red) {
        rules.judge({RED, {RED}});
        const BreakRules::Verdict black = rules.judge({BLACK, {BLACK}});
        ASSERT_EQ(colourNames(black.respot), "BLACK") << "after red " << red + 1;
    }
    EXPECT_EQ(rules.getBreak(), 120);
    EXPECT_EQ(rules.getRedsLeft(), 0);
    const Color order[] = {YELLOW, GREEN, BROWN, BLUE, PINK, BLACK};
    for (const Color colour : order) {
        EXPECT_EQ(rules.ballOnName(), BreakRules::nameOf(colour));
        const BreakRules::Verdict verdict = rules.judge({colour, {colour}});
        EXPECT_TRUE(verdict.respot.empty()) << BreakRules::nameOf(colour) << " stays down";
    }
    EXPECT_EQ(rules.getBreak(), 147);
    EXPECT_EQ(rules.getBest(), 147);
    EXPECT_EQ(rules.getTotal(), 147);
    EXPECT_TRUE(rules.isCleared());
    EXPECT_EQ(rules.ballOnName(), "NONE");
}

// The frame is over once the table is cleared: a shot played on it afterwards, the cue ball alone on
// the cloth, leaves the break of the clearance as it was, and a cue ball potted then still comes back.
TEST(BreakRulesTest, ShotsOnAClearedTableLeaveTheBreakOfTheClearance) {
    BreakRules rules;
    for (int red = 0; red < BreakRules::REDS; ++red)
        rules.judge({RED, {RED}}), rules.judge({BLACK, {BLACK}});
    for (const Color colour : {YELLOW, GREEN, BROWN, BLUE, PINK, BLACK})
        rules.judge({colour, {colour}});
    ASSERT_TRUE(rules.isCleared());
    const BreakRules::Shot later[] = {{std::nullopt, {}}, {std::nullopt, {WHITE}}};
    for (const BreakRules::Shot& shot : later) {
        const BreakRules::Verdict verdict = rules.judge(shot);
        EXPECT_FALSE(verdict.breakEnded);
        EXPECT_EQ(verdict.points, 0);
        EXPECT_EQ(verdict.cueBallBack, !shot.potted.empty());
        EXPECT_EQ(rules.getBreak(), 147);
        EXPECT_EQ(rules.getTotal(), 147);
        EXPECT_TRUE(rules.isCleared());
    }
    rules.newFrame();
    EXPECT_EQ(rules.getBreak(), 0);
    EXPECT_EQ(rules.getBest(), 147);
}

// Once the reds are gone, a colour struck or potted out of turn ends the break and comes back, and the
// colour on stays the lowest one left. A break that ends keeps its place as the best of the run.
TEST(BreakRulesTest, ColoursOutOfTurnComeBackAndTheBestBreakOutlivesTheFrame) {
    BreakRules rules;
    for (int red = 0; red < BreakRules::REDS; ++red)
        rules.judge({RED, {RED}}), rules.judge({PINK, {PINK}});
    EXPECT_EQ(rules.getBreak(), 105);
    EXPECT_EQ(rules.ballOnName(), "YELLOW");
    const BreakRules::Verdict wrong = rules.judge({GREEN, {GREEN}});
    EXPECT_EQ(colourNames(wrong.respot), "GREEN");
    EXPECT_EQ(rules.getBreak(), 0);
    EXPECT_EQ(rules.ballOnName(), "YELLOW");
    const BreakRules::Verdict withCue = rules.judge({YELLOW, {YELLOW, WHITE}});
    EXPECT_EQ(colourNames(withCue.respot), "YELLOW") << "potted in turn but with the cue ball";
    EXPECT_TRUE(withCue.cueBallBack);
    rules.judge({YELLOW, {YELLOW}});
    EXPECT_EQ(rules.ballOnName(), "GREEN");
    EXPECT_EQ(rules.getTotal(), 107);

    rules.newFrame();
    EXPECT_EQ(rules.getBreak(), 0);
    EXPECT_EQ(rules.getTotal(), 0);
    EXPECT_EQ(rules.getRedsLeft(), BreakRules::REDS);
    EXPECT_EQ(rules.ballOnName(), "RED");
    EXPECT_EQ(rules.getBest(), 105);
}

// The last red potted on a spoiled shot leaves no colour to follow it: the colours in order are on.
TEST(BreakRulesTest, LastRedDownOnASpoiledShotPutsTheYellowOn) {
    BreakRules rules;
    for (int red = 0; red < BreakRules::REDS - 1; ++red)
        rules.judge({RED, {RED}}), rules.judge({BLUE, {}});
    EXPECT_EQ(rules.getRedsLeft(), 1);
    rules.judge({RED, {RED, WHITE}});
    EXPECT_EQ(rules.getRedsLeft(), 0);
    EXPECT_EQ(rules.ballOnName(), "YELLOW");
}

TEST(BreakRulesTest, ValuesAndNamesFollowSnooker) {
    const struct {
        Color ball;
        int value;
        const char* name;
    } balls[] = {{RED, 1, "RED"},   {YELLOW, 2, "YELLOW"}, {GREEN, 3, "GREEN"}, {BROWN, 4, "BROWN"},
                 {BLUE, 5, "BLUE"}, {PINK, 6, "PINK"},     {BLACK, 7, "BLACK"}, {WHITE, 0, "WHITE"}};
    for (const auto& ball : balls) {
        EXPECT_EQ(BreakRules::valueOf(ball.ball), ball.value);
        EXPECT_STREQ(BreakRules::nameOf(ball.ball), ball.name);
    }
}

} // namespace

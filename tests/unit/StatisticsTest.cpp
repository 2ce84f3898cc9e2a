#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/Constants.h"
#include "Game/FrameRules.h"
#include "Game/Statistics.h"

namespace {
const int RED_A = 0;
const int RED_B = 1;
const int BLACK_BALL = 19;
const int PINK_BALL = 20;
const int CUE = 21;
const Vector TOP_RIGHT(static_cast<real>(TABLEWIDTH / 2), 0, static_cast<real>(TABLELENGTH / 2));
const Vector RIGHT_MIDDLE(static_cast<real>(TABLEWIDTH / 2), 0, 0);

Vector unit(const Vector& v) {
    return v * (1 / v.magnitude());
}

// The cue ball's direction that sends the object ball straight at the pocket (to the ghost ball).
Vector potInto(const Vector& cue, const Vector& object, const Vector& pocket) {
    const Vector ghost = object - unit(pocket - object) * static_cast<real>(2 * BALLRADIUS);
    return unit(ghost - cue);
}

Vector fullOn(const Vector& cue, const Vector& object) {
    return unit(object - cue);
}

// A frame set up by hand with two reds, the black and the pink, played by scripted shots: the
// cue ball set where the shot finds it, the ball struck first, the balls that drop. The rules judge
// each shot; the statistics count it.
class ScriptedFrame {
public:
    ScriptedFrame() {
        layout = {{RED_A, RED, Vector(0.6f, 0, 1.2f)},
                  {RED_B, RED, Vector(-0.4f, 0, 0.2f)},
                  {BLACK_BALL, BLACK, Vector(0, 0, static_cast<real>(BLACKSPOT.second))},
                  {PINK_BALL, PINK, Vector(0, 0, static_cast<real>(PINKSPOT.second))},
                  {CUE, WHITE, Vector(0, 0, -1.0f)}};
        FrameRules::State state;
        state.redsLeft = 2;
        state.cueBallInHand = false;
        std::string why;
        EXPECT_TRUE(rules.setState(state, layout, why)) << why;
        statistics.newFrame();
    }

    Vector at(int number) const {
        return std::find_if(layout.begin(), layout.end(), [&](const BallAt& b) { return b.number == number; })->centre;
    }
    void cueAt(const Vector& place) { moveTo(CUE, place); }

    FrameRules::Judgement shot(int first, const Vector& direction, const std::vector<int>& potted) {
        if (rules.state().choosing)
            rules.choose(FrameRules::Choice::PLAY);
        ShotRecord record;
        record.firstStruck = first;
        record.firstStruckTogether = {first};
        record.potted = potted;
        TableLayout after;
        for (const BallAt& ball : layout)
            if (std::find(potted.begin(), potted.end(), ball.number) == potted.end())
                after.push_back(ball);
        const int striker = rules.state().toPlay;
        const FrameRules::State before = rules.state();
        const FrameRules::Judgement judgement = rules.play(layout, record, after);
        statistics.shotJudged({striker, before, layout, direction, record, judgement});
        const TableLayout found = layout;
        layout = after;
        for (const FrameRules::Respot& respot : judgement.respots)
            layout.push_back({respot.number, respot.colour, respot.place});
        if (std::find(potted.begin(), potted.end(), CUE) != potted.end())
            layout.push_back({CUE, WHITE, Vector(0, 0, static_cast<real>(BAULK - 0.1))});
        return judgement;
    }

    FrameRules rules;
    TableLayout layout;
    Statistics statistics;

private:
    void moveTo(int number, const Vector& place) {
        for (BallAt& ball : layout)
            if (ball.number == number)
                ball.centre = place;
    }
};
} // namespace

// The object ball goes where the line of centres at the contact sends it: at a pocket's mouth (within
// the capture radius) it is a pot, beside it not; a cue ball line that misses the ball sends nothing.
TEST(StatisticsTest, APotIsAnObjectBallSentAtAPocket) {
    const Vector object(0.6f, 0, 1.2f);
    const Vector cue(0.1f, 0, 0.3f);
    struct Case {
        const char* what;
        Vector cue;
        Vector direction;
        bool pot;
    };
    // Across the line from the object ball to the corner pocket, towards the table's middle.
    const Vector across = unit(Vector((TOP_RIGHT - object).getZ(), 0, -(TOP_RIGHT - object).getX()));
    const Vector fromAbove(0.1f, 0, 1.6f);
    const Case cases[] = {
        {"straight at the corner", cue, potInto(cue, object, TOP_RIGHT), true},
        {"4 cm off the corner", cue, potInto(cue, object, TOP_RIGHT + across * 0.04f), true},
        {"6 cm off the corner", cue, potInto(cue, object, TOP_RIGHT + across * 0.06f), false},
        {"at the middle pocket", fromAbove, potInto(fromAbove, object, RIGHT_MIDDLE), true},
        {"full ball, up the table", Vector(0.6f, 0, 0.3f), fullOn(Vector(0.6f, 0, 0.3f), object), false},
        {"missing the ball", cue, unit(Vector(1, 0, 0)), false},
        {"away from the ball", cue, -fullOn(cue, object), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Statistics::sendsTowardsPocket(c.cue, c.direction, object), c.pot) << c.what;
}

// A frame played shot by shot, its figures counted by hand:
//   1. A: long red into the top right corner (1.2 m), made      A pots 1/1, long 1/1
//   2. A: the black, made (re-spotted)                          A pots 2/2; A's break 8
//   3. A: safety full on the other red, nothing down            A safeties 1
//   4. B: a short pot on that red, missed                       B pots 0/1; A's safety left no pot
//   5. A: in-off from a safety full on the red                  A fouls 1, 4 given away
//   6. B: the red into the middle pocket, made                  B pots 1/2
//   7. B: the pink, made; then B concedes nothing, the frame ends with its break of 7
TEST(StatisticsTest, AScriptedFrameCountsAsByHand) {
    ScriptedFrame frame;
    frame.cueAt(frame.at(RED_A) - unit(TOP_RIGHT - frame.at(RED_A)) * 1.2f);
    frame.shot(RED_A, potInto(frame.layout.back().centre, frame.at(RED_A), TOP_RIGHT), {RED_A});
    frame.cueAt(frame.at(BLACK_BALL) + Vector(-0.3f, 0, -0.3f));
    frame.shot(BLACK_BALL, potInto(frame.at(CUE), frame.at(BLACK_BALL), TOP_RIGHT), {BLACK_BALL});
    frame.cueAt(Vector(-0.4f, 0, -1.0f));
    frame.shot(RED_B, fullOn(frame.at(CUE), frame.at(RED_B)), {});
    const Vector leftMiddle(-static_cast<real>(TABLEWIDTH / 2), 0, 0);
    frame.cueAt(frame.at(RED_B) - unit(leftMiddle - frame.at(RED_B)) * 0.4f);
    frame.shot(RED_B, potInto(frame.at(CUE), frame.at(RED_B), leftMiddle), {});
    frame.cueAt(Vector(-0.4f, 0, -1.0f));
    const FrameRules::Judgement foul = frame.shot(RED_B, fullOn(frame.at(CUE), frame.at(RED_B)), {CUE});
    ASSERT_TRUE(foul.foul);
    frame.cueAt(frame.at(RED_B) - unit(leftMiddle - frame.at(RED_B)) * 0.3f);
    frame.shot(RED_B, potInto(frame.at(CUE), frame.at(RED_B), leftMiddle), {RED_B});
    frame.shot(PINK_BALL, potInto(frame.at(CUE), frame.at(PINK_BALL), TOP_RIGHT), {PINK_BALL});
    frame.rules.concede(0);
    frame.statistics.frameEnded();

    Statistics::Figures a;
    a.points = 8;
    a.potsAttempted = a.potsMade = 2;
    a.longPotsAttempted = a.longPotsMade = 1;
    a.safeties = 1;
    a.safetiesLeavingNoPot = 1;
    a.fouls = 1;
    a.pointsGivenAway = 4;
    a.highestBreak = 8;
    Statistics::Figures b;
    b.points = 4 + 1 + 6;
    b.potsAttempted = 3;
    b.potsMade = 2;
    b.highestBreak = 7;
    ASSERT_EQ(frame.statistics.frames().size(), 1u);
    EXPECT_EQ(frame.statistics.frames()[0][0].toJson(), a.toJson());
    EXPECT_EQ(frame.statistics.frames()[0][1].toJson(), b.toJson());
}

// Breaks end with the visit; a break of 50 to 99 and one of 100 and more are counted apart, the
// highest kept; over frames the counts add up and the highest break is the higher.
TEST(StatisticsTest, BreaksAreCountedWhenTheVisitEnds) {
    Statistics statistics;
    const FrameRules::State before;
    const TableLayout layout;
    const ShotRecord record;
    const auto visit = [&](int player, const std::vector<int>& pots) {
        int score = 0;
        for (const int points : pots) {
            FrameRules::Judgement scored;
            scored.points = points;
            scored.nextToPlay = player;
            score += points;
            scored.scores[static_cast<std::size_t>(player)] = score;
            statistics.shotJudged({player, before, layout, Vector(0, 0, 1), record, scored});
        }
        FrameRules::Judgement missed;
        missed.nextToPlay = 1 - player;
        statistics.shotJudged({player, before, layout, Vector(0, 0, 1), record, missed});
    };
    statistics.newFrame();
    visit(0, {30, 19});
    visit(1, {50});
    visit(0, {99});
    visit(1, {100, 47});
    statistics.newFrame();
    visit(0, {60});
    const std::vector<Statistics::Pair>& frames = statistics.frames();
    EXPECT_EQ(frames[0][0].highestBreak, 99);
    EXPECT_EQ(frames[0][0].fiftyBreaks, 1);
    EXPECT_EQ(frames[0][1].fiftyBreaks, 1);
    EXPECT_EQ(frames[0][1].centuries, 1);
    EXPECT_EQ(frames[0][1].highestBreak, 147);
    const Statistics::Pair match = statistics.match();
    EXPECT_EQ(match[0].fiftyBreaks, 2);
    EXPECT_EQ(match[0].highestBreak, 99);
    EXPECT_EQ(match[0].potsMade, 4);
    EXPECT_EQ(match[1].centuries, 1);
}

TEST(StatisticsTest, TheFiguresAndTheVisitUnderWayReadBackTheSame) {
    ScriptedFrame frame;
    frame.cueAt(frame.at(RED_A) - unit(TOP_RIGHT - frame.at(RED_A)) * 0.5f);
    frame.shot(RED_A, potInto(frame.at(CUE), frame.at(RED_A), TOP_RIGHT), {RED_A});
    frame.statistics.addTime(0, 12.25);
    Statistics read;
    EXPECT_EQ(Statistics::read(nlohmann::json::parse(frame.statistics.toJson().dump()), read), "");
    EXPECT_TRUE(read == frame.statistics);
    EXPECT_EQ(read.frames()[0][0].secondsAtTable, 12.25);

    nlohmann::json bad = frame.statistics.toJson();
    bad["frames"][0][1]["fouls"] = -1;
    EXPECT_EQ(Statistics::read(bad, read), "statistics: fouls: out of range (0 to 1000000)");
    bad = frame.statistics.toJson();
    bad["visitor"] = 2;
    EXPECT_EQ(Statistics::read(bad, read), "statistics: the visit under way cannot be read");
}

/*
 * Checks the practice drills at three levels: the rules alone, the stored records, and a whole
 * drill on the simulated table. The rules tests feed hand-made shot records to DrillRules through
 * a small scripted table, so no physics runs and each outcome follows from the listed balls. The
 * records tests point XDG_DATA_HOME at a scratch directory and compare what is saved, reloaded or
 * set aside. The last test joins all of these: Match strikes, Physics moves the balls, the drill
 * judges each try, and the result is read back from disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Drill.h"
#include "Game/DrillRecords.h"
#include "Game/DrillRules.h"
#include "Game/GameLogic.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"
#include "support/CoutCapture.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {
const int CUE = 21;
const int YELLOW_BALL = 15;
const int BLACK_BALL = 19;
// Pocket numbers: the long pot tries below score in 0 to 3, the corners, and not in 4, a middle
// pocket.
const int TOP_RIGHT = 0;
const int RIGHT_MIDDLE = 4;

// A drill's table played by scripted shots: the ball struck first and the balls that drop, each
// into a pocket; the colours put back where the outcome says.
class ScriptedDrill {
public:
    explicit ScriptedDrill(DrillRules::Kind kind) : rules(kind), layout(DrillRules::layoutOf(kind)) {}

    // Every ball in potted drops into the same pocket. A first of -1 stands for a shot that
    // strikes nothing.
    DrillRules::Outcome shot(int first, const std::vector<int>& potted, int pocket = TOP_RIGHT) {
        ShotRecord record;
        record.firstStruck = first;
        record.firstStruckTogether = {first};
        record.potted = potted;
        for (const int ball : potted)
            record.events.push_back({0.5, ShotEvent::Kind::POCKET, ball, pocket, 0});
        // The rules want the table as the balls came to rest, before anything is put back, so
        // potted balls are only left out here and respots are added after the judgement.
        TableLayout after;
        for (const BallAt& ball : layout)
            if (std::find(potted.begin(), potted.end(), ball.number) == potted.end())
                after.push_back(ball);
        // The rules compare the table before and after the shot, so layout may be replaced only
        // once play has returned.
        const DrillRules::Outcome outcome = rules.play(layout, record, after);
        // A reset discards what the shot left and sets out the drill afresh; otherwise the next
        // shot starts from the remaining balls.
        layout = outcome.reset ? DrillRules::layoutOf(rules.kind()) : after;
        for (const FrameRules::Respot& respot : outcome.respots)
            layout.push_back({respot.number, respot.colour, respot.place});
        return outcome;
    }

    DrillRules rules;
    TableLayout layout;
};

int countOf(const TableLayout& layout, Color colour) {
    return static_cast<int>(
        std::count_if(layout.begin(), layout.end(), [&](const BallAt& ball) { return ball.colour == colour; }));
}
} // namespace

// Each drill sets out its own table: fifteen reds in a line clear of the spots, the colours alone, or
// one red on the blue spot more than a metre from the cue ball in the D; none of its balls touch.
TEST(DrillRulesTest, EachDrillSetsOutItsOwnTable) {
    const TableLayout lineUp = DrillRules::layoutOf(DrillRules::Kind::LINE_UP);
    EXPECT_EQ(countOf(lineUp, RED), 15);
    EXPECT_EQ(lineUp.size(), 22u);
    for (const BallAt& ball : lineUp)
        EXPECT_TRUE(ball.colour != RED || ball.centre.getX() == 0) << "red " << ball.number << " off the line";
    const TableLayout colours = DrillRules::layoutOf(DrillRules::Kind::COLOURS);
    EXPECT_EQ(countOf(colours, RED), 0);
    EXPECT_EQ(colours.size(), 7u);
    const TableLayout longPot = DrillRules::layoutOf(DrillRules::Kind::LONG_POTS);
    ASSERT_EQ(longPot.size(), 2u);
    EXPECT_GE((longPot[0].centre - longPot[1].centre).magnitude(), 1.0f);
    for (const DrillRules::Kind kind : DrillRules::KINDS) {
        const TableLayout layout = DrillRules::layoutOf(kind);
        // With b below a, each pair is measured once and no ball is measured against itself.
        // Centres exactly two radii apart would be touching, hence the strict comparison.
        for (std::size_t a = 0; a < layout.size(); ++a)
            for (std::size_t b = 0; b < a; ++b)
                EXPECT_GT((layout[a].centre - layout[b].centre).magnitude(), 2 * BALLRADIUS)
                    << DrillRules::nameOf(kind) << ": balls " << layout[a].number << " and " << layout[b].number;
        // An empty reason means that the drill's opening state and its table could occur together
        // under the frame rules.
        EXPECT_EQ(FrameRules::whyImpossible(DrillRules(kind).rules().state(), layout), "");
    }
}

// Red, black (back on its spot), red, blue: a break of 14; the miss that follows ends it.
TEST(DrillRulesTest, TheLineUpScoresOneBreakAndEndsWithTheFirstMiss) {
    ScriptedDrill drill(DrillRules::Kind::LINE_UP);
    EXPECT_EQ(drill.shot(0, {0}).points, 1);
    const DrillRules::Outcome black = drill.shot(BLACK_BALL, {BLACK_BALL});
    EXPECT_EQ(black.points, 7);
    ASSERT_EQ(black.respots.size(), 1u);
    EXPECT_EQ(black.respots[0].number, BLACK_BALL);
    drill.shot(1, {1});
    drill.shot(18, {18});
    EXPECT_EQ(drill.rules.score(), 14);
    EXPECT_FALSE(drill.rules.isOver());
    const DrillRules::Outcome miss = drill.shot(2, {});
    EXPECT_TRUE(miss.over);
    EXPECT_EQ(drill.rules.score(), 14);
    // Potting another red after the miss still reports the drill as over, and the score stays at
    // 14 instead of going to 15.
    EXPECT_TRUE(drill.shot(3, {3}).over) << "nothing more once over";
    EXPECT_EQ(drill.rules.score(), 14);
}

// The six colours are worth 2 + 3 + 4 + 5 + 6 + 7 = 27, and the last pot ends the drill without a
// miss. In the second run the yellow's 2 points stay, while the blue potted out of turn adds none.
TEST(DrillRulesTest, TheColoursAreClearedInOrderAndAFoulEndsTheClearance) {
    ScriptedDrill clearance(DrillRules::Kind::COLOURS);
    for (int colour = YELLOW_BALL; colour <= 20; ++colour) {
        // In rack order pink (20) comes after black (19); on the table the pink is taken first.
        const int ball = colour == 19 ? 20 : colour == 20 ? 19 : colour;
        clearance.shot(ball, {ball});
    }
    EXPECT_EQ(clearance.rules.score(), 27);
    EXPECT_TRUE(clearance.rules.isOver());

    ScriptedDrill fouled(DrillRules::Kind::COLOURS);
    fouled.shot(YELLOW_BALL, {YELLOW_BALL});
    const DrillRules::Outcome foul = fouled.shot(18, {18}); // the blue with the green on
    EXPECT_EQ(foul.points, 0);
    EXPECT_TRUE(foul.over);
    EXPECT_EQ(fouled.rules.score(), 2);
}

// Ten tries, counted made only with the red in a corner, struck first, the cue ball left on the
// table; after each the table is set out again.
TEST(DrillRulesTest, TheLongPotsCountTheRedsInACornerOverTenTries) {
    ScriptedDrill drill(DrillRules::Kind::LONG_POTS);
    struct Try {
        int first;
        std::vector<int> potted;
        int pocket;
        int scores;
    };
    // The expected scores add up to 5. The fourth and eighth tries use the same pocket and differ
    // only in the cue ball going down too, which turns a made pot into 0. In the fifth, no ball is
    // struck.
    const Try tries[] = {
        {0, {0}, TOP_RIGHT, 1},   {0, {}, TOP_RIGHT, 0},        {0, {0}, RIGHT_MIDDLE, 0},
        {0, {0, CUE}, 2, 0},      {-1, {}, TOP_RIGHT, 0},       {0, {0}, 1, 1},
        {0, {0}, 3, 1},           {0, {0}, 2, 1},               {0, {}, TOP_RIGHT, 0},
        {0, {0}, TOP_RIGHT, 1},
    };
    int tried = 0;
    for (const Try& t : tries) {
        const DrillRules::Outcome outcome = drill.shot(t.first, t.potted, t.pocket);
        ++tried;
        EXPECT_EQ(outcome.points, t.scores) << "try " << tried;
        EXPECT_EQ(outcome.over, tried == DrillRules::LONG_POT_TRIES);
        // The first nine tries set the table out again; the tenth ends the drill and leaves the
        // table as it lies.
        EXPECT_EQ(outcome.reset, tried < DrillRules::LONG_POT_TRIES);
        EXPECT_EQ(drill.layout.size(), tried < DrillRules::LONG_POT_TRIES ? 2u : drill.layout.size());
    }
    EXPECT_EQ(drill.rules.score(), 5);
    EXPECT_EQ(drill.rules.tries(), 10);
    EXPECT_TRUE(drill.rules.isOver());
}

namespace {
class DrillRecordsTest : public ::testing::Test {
protected:
    std::string file() const { return scratch.path() + "/brellix/records.json"; }

    // Must be declared before data, whose initialiser reads its path. Members are destroyed in
    // reverse order, so the directory also outlasts the variable.
    ScratchDir scratch;
    EnvironmentVariable data{"XDG_DATA_HOME", scratch.path()};
};
} // namespace

// finished returns true only for a new best, but each call counts as played: after 34 and then 20
// the line-up has best 34 and played 2, and the long pots' 0 still counts as one.
TEST_F(DrillRecordsTest, TheBestScoreOfEachDrillIsKeptAcrossRuns) {
    std::ostringstream console;
    DrillRecords records = DrillRecords::load(console);
    EXPECT_EQ(console.str(), "") << "no records yet is no fault";
    EXPECT_TRUE(records.finished(DrillRules::Kind::LINE_UP, 34));
    EXPECT_FALSE(records.finished(DrillRules::Kind::LINE_UP, 20));
    EXPECT_FALSE(records.finished(DrillRules::Kind::LONG_POTS, 0)) << "no score is no record";
    ASSERT_TRUE(records.save(console));
    // The same stream took the first load, so this exact match also shows that saving prints one
    // line and nothing else.
    EXPECT_EQ(console.str(), std::string(DrillRecords::SAVED) + file() + "\n");
    const DrillRecords read = DrillRecords::load(console);
    EXPECT_EQ(read.of(DrillRules::Kind::LINE_UP).best, 34);
    EXPECT_EQ(read.of(DrillRules::Kind::LINE_UP).played, 2);
    EXPECT_EQ(read.of(DrillRules::Kind::LONG_POTS).played, 1);
    EXPECT_EQ(read.toJson(), records.toJson());
}

TEST_F(DrillRecordsTest, ADamagedRecordsFileIsSetAsideAndTheRecordsStartAgain) {
    DrillRecords sound;
    sound.finished(DrillRules::Kind::COLOURS, 20);
    // Each call copies the sound document and spoils a single value, so every case has exactly one
    // fault to report.
    const auto with = [&](const char* drill, const char* key, const nlohmann::json& value) {
        nlohmann::json document = sound.toJson();
        document[drill][key] = value;
        return document.dump();
    };
    nlohmann::json missing = sound.toJson();
    missing.erase("long_pots");
    const std::pair<std::string, std::string> cases[] = {
        {"{\"line_up\":", "not JSON"},
        {"[]", "not a JSON object"},
        {missing.dump(), "long_pots: missing"},
        {with("colours", "best", 28), "colours: best: not 0 to 27"},
        {with("long_pots", "best", "7"), "long_pots: best: not 0 to 10"},
        {with("line_up", "played", -1), "line_up: played: not a count"},
    };
    // An ofstream does not create directories, so without this the damaged files would never be
    // written.
    fs::create_directories(scratch.path() + "/brellix");
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before load reads it. Each case writes the file anew, because the one before was moved
        // away.
        std::ofstream(file(), std::ios::binary) << text;
        std::ostringstream console;
        const DrillRecords records = DrillRecords::load(console);
        // One bad entry drops all the records: with only long_pots damaged, the colours' sound
        // best of 20 is gone as well.
        EXPECT_EQ(records.toJson(), DrillRecords().toJson());
        const std::string start = "RECORDS:: SET ASIDE " + file() + " AS ";
        ASSERT_EQ(console.str().rfind(start, 0), 0u) << console.str();
        // The name given to the file set aside is not fixed here; it is cut out of the message,
        // between the known start and the reason, and then used to check that the damaged text was
        // kept.
        const std::string aside = console.str().substr(start.size(), console.str().rfind(": " + reason) - start.size());
        EXPECT_EQ(console.str(), start + aside + ": " + reason + "\n");
        EXPECT_EQ(fileText(aside), text);
        EXPECT_FALSE(fs::exists(file()));
    }
}

// The long pots on the real physics: a shot the drill judges, then the red and the cue ball are set
// out again for the next try; after the tenth the drill is over, its score in the records.
TEST_F(DrillRecordsTest, ADrillOnTheTableSetsOutItsBallsAgainAndKeepsItsRecord) {
    // Declared in order of dependence: the match holds pointers to the physics, the logic and the
    // state, and being declared after them it is destroyed first.
    GameState own;
    GameState* state = &own;
    Physics physics{Physics::Reporting::SILENT};
    GameLogic logic{&physics};
    Match match{&physics, &logic, state};
    CoutCapture out;
    state->setCurrentState(GameState::MAIN_MENU);
    match.playDrill(DrillRules::Kind::LONG_POTS);
    match.rack();
    const TableLayout setOut = DrillRules::layoutOf(DrillRules::Kind::LONG_POTS);
    for (int shot = 0; shot < DrillRules::LONG_POT_TRIES; ++shot) {
        ASSERT_EQ(logic.layout().size(), 2u);
        match.strike(Shot(Vector(0.3f, 0, 1), 2.0f));
        // At 16667 microseconds a frame, 3600 frames are one simulated minute, a limit that keeps
        // a shot that never settles from hanging the test.
        for (int frame = 0; frame < 3600 && state->getCurrentState() == GameState::ANIMATION; ++frame)
            match.advance(16667);
        // The tenth try is not followed by a new set-out, so there are no starting places to
        // compare.
        if (shot + 1 == DrillRules::LONG_POT_TRIES)
            break;
        for (const BallAt& ball : setOut)
            EXPECT_EQ(logic.ballNumbered(ball.number)->getPosition().getZ(), ball.centre.getZ());
    }
    EXPECT_TRUE(match.getDrill().getRules().isOver());
    EXPECT_FALSE(match.getRules().mayStrike());
    const std::string lines = out.text();
    EXPECT_NE(lines.find("DRILL:: LONG POTS\n"), std::string::npos) << lines;
    // All ten shots are aimed to miss, so the best stays 0.
    EXPECT_NE(lines.find("DRILL:: SCORE 0 OF 10\nDRILL:: OVER: SCORE 0, BEST 0\n"), std::string::npos) << lines;
    std::ostringstream console;
    // The test never calls save, so a count of 1 read from disk shows that the match stored the
    // result itself, and that ten tries make one drill played.
    EXPECT_EQ(DrillRecords::load(console).of(DrillRules::Kind::LONG_POTS).played, 1);
    match.playPractice();
}

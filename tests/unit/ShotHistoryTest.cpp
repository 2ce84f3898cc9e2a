#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EngineRig.h"
#include "Game/Match.h"
#include "Game/PracticeRules.h"
#include "Game/Rules.h"
#include "Game/ShotFile.h"
#include "Game/ShotHistory.h"
#include "Game/ShotReplay.h"
#include "Game/Simulator.h"
#include "Opponent/HumanCue.h"
#include "Physics/RigidBody.h"
#include "Session/Session.h"

namespace {
const int CUE = GameLogic::CUE_BALL;
const int RED_0 = 0;

// Every ball's place and whether it is in play, compared bit for bit.
struct BallState {
    real x, z;
    bool inPlay;
    bool operator==(const BallState& o) const {
        return std::memcmp(&x, &o.x, sizeof x) == 0 && std::memcmp(&z, &o.z, sizeof z) == 0 &&
               inPlay == o.inPlay;
    }
};
typedef std::vector<BallState> BallLayout;

BallLayout layoutOf(const EngineRig& rig) {
    BallLayout layout;
    for (const RigidBody* ball : rig.engine->getLogic()->getBalls())
        layout.push_back({ball->getPosition().getX(), ball->getPosition().getZ(), ball->isInPlay()});
    return layout;
}

// Only the balls in play: where a ball lies once it has dropped plays no part in the game.
BallLayout inPlayOf(const BallLayout& layout) {
    BallLayout inPlay = layout;
    for (BallState& ball : inPlay)
        if (!ball.inPlay)
            ball.x = ball.z = 0;
    return inPlay;
}

// Plays the running shot to its end one fixed physics step a call, noting the layout after each.
std::vector<BallLayout> playStepByStep(EngineRig& rig) {
    std::vector<BallLayout> steps;
    for (int i = 0; i < 600000 && rig.state->getCurrentState() == GameState::ANIMATION; ++i) {
        rig.engine->getMatch()->advance(static_cast<real>(Physics::STEP_MICROSECONDS));
        steps.push_back(layoutOf(rig));
    }
    EXPECT_EQ(rig.state->getCurrentState(), GameState::HIT_BALL);
    return steps;
}

// The first step at which two runs differ, or -1.
long firstDifference(const std::vector<BallLayout>& a, const std::vector<BallLayout>& b) {
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (!(a[i] == b[i]))
            return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

// Rules of some other game: the practice's undo is not theirs to give.
class OtherRules : public Rules {
public:
    void newFrame() override {}
    void shotEnded(const ShotRecord&) override {}
    int playerToPlay() const override { return 1; }
};

// A racked frame in potting mode, the shots struck through the match.
class ShotHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CoutCapture quiet;
        rig.press("yo");
    }
    void strike(const Shot& shot) {
        const CoutCapture quiet;
        rig.engine->getMatch()->strike(shot);
        rig.playShot();
    }
    std::string pressed(const std::string& keys) {
        const CoutCapture lines;
        rig.press(keys);
        return lines.text();
    }
    const BreakRules& practice() const { return rig.engine->getPractice()->getRules(); }

    EngineRig rig;
};
} // namespace

// The break, then a shot into the spread reds that is replayed: at every one of its fixed steps the
// replay puts every ball where the shot did, bit for bit; at its end the table is back as it was
// after the shot (with what the rules put back), the break and the frame's shots untouched.
TEST_F(ShotHistoryTest, ReplayRepeatsEveryStepBitForBitThenPutsTheTableBack) {
    strike(Shot(Vector(0.02f, 0, 1), 9.0f));
    {
        const CoutCapture quiet;
        rig.engine->getMatch()->strike(
            Shot(Vector(-0.3f, 0, 1), 4.0f, Vector(0.3f, -0.4f, 0))); // side and screw
    }
    const std::vector<BallLayout> original = playStepByStep(rig);
    const BallLayout after = layoutOf(rig);
    const BreakRules breakAfter = practice();

    std::string lines;
    std::vector<BallLayout> replayed;
    {
        const CoutCapture printed;
        rig.press("r");
        replayed = playStepByStep(rig);
        lines = printed.text();
    }
    std::cout << "the shot took " << original.size() << " steps, its replay " << replayed.size() << '\n';
    EXPECT_GT(original.size(), 1000u);
    EXPECT_EQ(firstDifference(original, replayed), -1);
    EXPECT_EQ(layoutOf(rig), after);
    EXPECT_EQ(practice().getBreak(), breakAfter.getBreak());
    EXPECT_EQ(practice().getRedsLeft(), breakAfter.getRedsLeft());
    EXPECT_EQ(rig.engine->getHistory()->shotsPlayed(), 2u);
    EXPECT_EQ(&rig.engine->getMatch()->getRules(), rig.engine->getPractice()) << "the practice judges again";
    EXPECT_EQ(lines.find(ShotReplay::START_LINE), 0u) << lines;
    EXPECT_NE(lines.find(std::string(ShotReplay::END_LINE) + "\nSTATE:: HIT_BALL\n"), std::string::npos)
        << lines;
}

// Seeded shots of a potting practice, each replayed once it ends: every shot, the ones after a replay
// too, ends where the simulator ends it from the layout it was struck from, and its replay pots what
// it potted. A replay once left resting balls without neighbours, so the next shot, and the replay
// itself, took pushes through clusters differently (and a potted red stayed on the table).
TEST_F(ShotHistoryTest, ShotsAfterReplaysAndTheReplaysEndWhereTheSimulatorEndsThem) {
#ifdef BRELLIX_SANITIZED_BUILD
    const int SHOTS = 6;
#else
    const int SHOTS = 60;
#endif
    std::mt19937 random(35);
    std::uniform_real_distribution<double> angle(-M_PI, M_PI);
    std::uniform_real_distribution<double> power(1, Physics::MAX_POWER);
    int potting = 0;
    for (int n = 0; n < SHOTS; ++n) {
        const double a = angle(random);
        const Shot shot(Vector(static_cast<real>(std::sin(a)), 0, static_cast<real>(std::cos(a))),
                        static_cast<real>(power(random)));
        const ShotFile::Setup setup = ShotFile::capture(*rig.engine->getPhysics(), shot);
        const nlohmann::json simulated = Simulator::play(setup);
        std::vector<int> potted;
        for (const nlohmann::json& ball : simulated["balls"])
            if (!ball["in_play"].get<bool>())
                potted.push_back(ball["id"].get<int>());
        for (const char* played : {"shot", "replay"}) {
            {
                const CoutCapture quiet;
                if (std::string(played) == "shot")
                    rig.engine->getMatch()->strike(shot);
                else
                    rig.press("r");
            }
            std::vector<BallLayout> steps;
            {
                const CoutCapture quiet;
                steps = playStepByStep(rig);
            }
            ASSERT_FALSE(steps.empty()) << played << ' ' << n;
            // The rules have put back what they respot by now; the rest lies where the shot left it.
            std::vector<int> droppedInTheGame = rig.engine->getMatch()->lastShot().potted;
            std::sort(droppedInTheGame.begin(), droppedInTheGame.end());
            EXPECT_EQ(droppedInTheGame, potted) << played << ' ' << n << ": " << ShotFile::toJson(setup).dump();
            const BallLayout& end = steps.back();
            for (const nlohmann::json& ball : simulated["balls"]) {
                const BallState& game = end.at(ball["id"].get<std::size_t>());
                if (ball["in_play"].get<bool>()) {
                    EXPECT_TRUE(game.x == ball["x"].get<real>() && game.z == ball["z"].get<real>())
                        << played << ' ' << n << ", ball " << ball["id"];
                }
            }
        }
        potting += potted.empty() ? 0 : 1;
    }
    std::cout << potting << " of " << SHOTS << " shots potted a ball\n";
    EXPECT_GT(potting, 0);
}

// The club cue strays from the aim; the frame's shots keep the shot it played, so the replay plays
// the stray shot again, step for step, not the one aimed. The shot is the break: its replay puts
// every ball of the pack back, the ones that never moved among them.
TEST_F(ShotHistoryTest, AShotThatStrayedFromTheAimReplaysBitForBit) {
    rig.engine->getSession()->getHumanCue().setDifficulty(HumanCue::Difficulty::CLUB);
    const Shot aimed = rig.engine->getSession()->shotInHand();
    {
        const CoutCapture quiet;
        rig.press("5h");
    }
    const std::vector<BallLayout> original = playStepByStep(rig);
    const Shot played = rig.engine->getMatch()->lastStruck();
    EXPECT_NE(played.getDirection().getZ(), aimed.getDirection().getZ()) << "the club cue strays";
    EXPECT_NE(played.getSpeed(), Shot::speedOfDigit(5));
    ASSERT_NE(rig.engine->getHistory()->lastShot(), nullptr);
    EXPECT_EQ(rig.engine->getHistory()->lastShot()->shot.getDirection().getX(), played.getDirection().getX());
    std::vector<BallLayout> replayed;
    {
        const CoutCapture quiet;
        rig.press("r");
        replayed = playStepByStep(rig);
    }
    EXPECT_GT(original.size(), 1000u);
    EXPECT_EQ(firstDifference(original, replayed), -1);
}

TEST_F(ShotHistoryTest, ReplayBeforeAnyShotSaysSoAndChangesNothing) {
    const BallLayout racked = layoutOf(rig);
    EXPECT_EQ(pressed("r"), std::string(ShotReplay::NOTHING_TO_REPLAY_LINE) + "\n");
    EXPECT_EQ(rig.state->getCurrentState(), GameState::HIT_BALL);
    EXPECT_EQ(layoutOf(rig), racked);
}

// Three shots (the break, then two into the reds, in potting mode), three undos: the rack, bit for
// bit, every ball in play; a fourth undo has nothing left to take back.
TEST_F(ShotHistoryTest, ThreeShotsAndThreeUndosLeaveTheRackBitForBit) {
    const BallLayout racked = layoutOf(rig);
    strike(Shot(Vector(0.01f, 0, 1), 13.0f));
    strike(Shot(Vector(0.4f, 0, 1), 6.0f));
    strike(Shot(Vector(-0.5f, 0, 1), 8.0f));
    EXPECT_NE(layoutOf(rig), racked);
    EXPECT_EQ(pressed("u"), "UNDO:: SHOT 3 TAKEN BACK\n");
    EXPECT_EQ(pressed("u"), "UNDO:: SHOT 2 TAKEN BACK\n");
    EXPECT_EQ(pressed("u"), "UNDO:: SHOT 1 TAKEN BACK\n");
    EXPECT_EQ(layoutOf(rig), racked);
    EXPECT_EQ(rig.ballsInPlay(), 22);
    EXPECT_EQ(pressed("u"), std::string(ShotHistory::NOTHING_TO_UNDO_LINE) + "\n");
    EXPECT_EQ(layoutOf(rig), racked);
}

// A red potted (break 1), then a shot that pots nothing and ends the break: undo puts the balls back
// as they lay before the miss and the break back at 1, and the next shot is played from there.
TEST_F(ShotHistoryTest, UndoTakesTheBreakBackWithTheBalls) {
    rig.place(CUE, Vector(0.3f, 0, 0));
    rig.place(RED_0, Vector(0.5f, 0, 0));
    strike(Shot(Vector(1, 0, 0), 1.0f));
    ASSERT_EQ(practice().getBreak(), 1);
    const BallLayout beforeMiss = layoutOf(rig);
    strike(Shot(Vector(0, 0, -1), 0.5f));
    ASSERT_EQ(practice().getBreak(), 0);
    EXPECT_EQ(pressed("u"), "UNDO:: SHOT 2 TAKEN BACK\n");
    EXPECT_EQ(inPlayOf(layoutOf(rig)), inPlayOf(beforeMiss));
    EXPECT_EQ(practice().getBreak(), 1);
    EXPECT_EQ(practice().ballOnName(), "COLOUR");
    strike(Shot(Vector(0, 0, -1), 0.5f));
    EXPECT_EQ(rig.engine->getHistory()->shotsPlayed(), 2u);
}

TEST_F(ShotHistoryTest, UndoIsOnlyForPractice) {
    strike(Shot(Vector(0.01f, 0, 1), 5.0f));
    const BallLayout after = layoutOf(rig);
    OtherRules frame;
    rig.engine->getMatch()->setRules(&frame);
    EXPECT_EQ(pressed("u"), std::string(ShotHistory::PRACTICE_ONLY_LINE) + "\n");
    EXPECT_EQ(layoutOf(rig), after);
    rig.engine->getMatch()->setRules(nullptr);
}

// A new frame starts the list of shots over: nothing to replay or take back.
TEST_F(ShotHistoryTest, ANewFrameForgetsTheShots) {
    strike(Shot(Vector(0.01f, 0, 1), 5.0f));
    {
        const CoutCapture quiet;
        rig.press("n");
    }
    EXPECT_EQ(rig.engine->getHistory()->shotsPlayed(), 0u);
    EXPECT_EQ(pressed("u"), std::string(ShotHistory::NOTHING_TO_UNDO_LINE) + "\n");
}

// A new frame racked from the pause of a replay ends the replay: the practice judges the frame's
// shots again, and the frame starts with no shots.
TEST_F(ShotHistoryTest, ANewFrameFromAReplaysPauseHandsThePracticeItsShotsBack) {
    strike(Shot(Vector(0.02f, 0, 1), 9.0f));
    pressed("r");
    ASSERT_EQ(rig.state->getCurrentState(), GameState::ANIMATION);
    EXPECT_NE(&rig.engine->getMatch()->getRules(), rig.engine->getPractice());
    pressed("pn");
    EXPECT_EQ(rig.state->getCurrentState(), GameState::HIT_BALL);
    EXPECT_EQ(&rig.engine->getMatch()->getRules(), rig.engine->getPractice());
    EXPECT_EQ(rig.engine->getHistory()->shotsPlayed(), 0u);
    EXPECT_EQ(rig.ballsInPlay(), 22);
    rig.place(CUE, Vector(0.3f, 0, 0));
    rig.place(RED_0, Vector(0.5f, 0, 0));
    strike(Shot(Vector(1, 0, 0), 1.0f));
    EXPECT_EQ(practice().getBreak(), 1);
}

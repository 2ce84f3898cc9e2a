#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <random>
#include <vector>

#include "PhysicsTestBodies.h"
#include "support/CoutCapture.h"

// On the designed table (potting mode off) a cue ball struck in its centre carries no spin, and
// every ball then moves exactly as the rolling physics moves it. The digests below are the end
// positions of the seeded play as the world played it before balls could spin, and before the
// snooker table had a ball model of its own; neither may change one of them. They change only with
// a deliberate change to how the designed table's balls move: run with BRELLIX_PRINT_DIGESTS=1 to
// print new ones.
namespace {
const double REST_WITHIN_SECONDS = 200;

// FNV-1a over the bit patterns of every ball's end position and whether it is in play.
class Digest {
public:
    void add(const void* bytes, std::size_t count) {
        const unsigned char* b = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < count; ++i)
            value = (value ^ b[i]) * 1099511628211ull;
    }
    void add(const RackedTable& table) {
        for (const auto& ball : table.balls) {
            const real place[3] = {ball->at().getX(), ball->at().getY(), ball->at().getZ()};
            add(place, sizeof place);
            const char inPlay = ball->isInPlay() ? 1 : 0;
            add(&inPlay, 1);
        }
    }
    std::uint64_t value = 14695981039346656037ull;
};

void playCentred(RackedTable& table, const Vector& direction, real speed) {
    table.physics.hitCueBall(-direction, speed, Vector(0, 0, 0));
    double seconds = 0;
    while (!table.physics.isAnimationFinished() && seconds < REST_WITHIN_SECONDS) {
        table.physics.physicsUpdate(Physics::STEP_MICROSECONDS);
        seconds += Physics::STEP_SECONDS;
    }
}

Vector heading(double radians) {
    return Vector(static_cast<real>(std::sin(radians)), 0, static_cast<real>(std::cos(radians)));
}

bool printing() {
    return std::getenv("BRELLIX_PRINT_DIGESTS") != nullptr;
}

void check(const std::vector<std::uint64_t>& found, const std::vector<std::uint64_t>& recorded,
           const char* name) {
    if (printing()) {
        std::cerr << name << ":\n";
        for (const std::uint64_t d : found)
            std::cerr << "0x" << std::hex << std::setw(16) << std::setfill('0') << d << "ull,\n" << std::dec;
    }
    ASSERT_EQ(found.size(), recorded.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i], recorded[i])
            << name << " " << i
            << ": balls struck in the centre no longer end where they did. A cue ball without spin must move"
               " as before; if the rolling physics itself was changed on purpose, record new digests with"
               " BRELLIX_PRINT_DIGESTS=1 (they are printed to standard error in the form of the .inc files).";
}

#ifdef BRELLIX_SANITIZED_BUILD
const unsigned SAMPLE = 10; // the sanitizers look for memory faults, which a sample finds as well
#else
const unsigned SAMPLE = 1;
#endif

// Games of consecutive shots, the same seeds and draws as the seeded games of the shot invariants.
const std::vector<std::uint64_t> GAME_DIGESTS = {
#include "CentredTipGameDigests.inc"
};
// First shots from the rack every 5 degrees, at five powers each; one digest per heading.
const std::vector<std::uint64_t> FIRST_SHOT_DIGESTS = {
#include "CentredTipFirstShotDigests.inc"
};
} // namespace

TEST(CentredTipTest, SeededGamesEndWhereTheyEndedBeforeBallsCouldSpin) {
    const unsigned GAMES = 30;
    const int SHOTS_PER_GAME = 10;
    std::vector<std::uint64_t> found;
    for (unsigned seed = 1; seed <= GAMES; ++seed) {
        if ((seed - 1) % SAMPLE != 0) {
            found.push_back(GAME_DIGESTS[seed - 1]);
            continue;
        }
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> angle(-M_PI, M_PI);
        std::uniform_real_distribution<double> power(1, Physics::MAX_POWER);
        RackedTable table;
        table.physics.setPottingMode(false);
        CoutCapture quiet;
        Digest digest;
        for (int shot = 0; shot < SHOTS_PER_GAME; ++shot) {
            const Vector direction = heading(angle(random));
            playCentred(table, direction, static_cast<real>(power(random)));
            digest.add(table);
        }
        found.push_back(digest.value);
    }
    check(found, GAME_DIGESTS, "games");
}

TEST(CentredTipTest, FirstShotsAllRoundEndWhereTheyEndedBeforeBallsCouldSpin) {
    const int HEADINGS = 72;
    const real POWERS[] = {1.5f, static_cast<real>(std::pow(1.1, 7)), 4, 8, Physics::MAX_POWER};
    std::vector<std::uint64_t> found;
    for (int h = 0; h < HEADINGS; ++h) {
        if (static_cast<unsigned>(h) % SAMPLE != 0) {
            found.push_back(FIRST_SHOT_DIGESTS[static_cast<std::size_t>(h)]);
            continue;
        }
        Digest digest;
        for (const real power : POWERS) {
            RackedTable table;
            table.physics.setPottingMode(false);
            CoutCapture quiet;
            playCentred(table, heading(h * 2 * M_PI / HEADINGS), power);
            digest.add(table);
        }
        found.push_back(digest.value);
    }
    check(found, FIRST_SHOT_DIGESTS, "first shots");
}

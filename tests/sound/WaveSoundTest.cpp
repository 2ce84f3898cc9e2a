// Run with OpenAL Soft's file-writing backend (see tests/CMakeLists.txt): everything played lands in
// BRELLIX_TEST_WAVE_FILE, in step with the real clock, which each test reads after closing the device.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Audio/ShotSounds.h"
#include "Audio/SoundPlayer.h"
#include "Game/GameState.h"
#include "Physics/Physics.h"
#include "support/CoutCapture.h"
#include "support/WaveFile.h"
#include "unit/PhysicsTestBodies.h"

namespace {
using Sound = SoundBank::Sound;
using Clock = std::chrono::steady_clock;

const int SILENCE = WaveFile::SILENCE;
// Quiet between two sounds for this long, seconds, and a new one starts.
const double GAP_SECONDS = 0.05;

// Waits (at most ten seconds) until every sound has rung out, and a little more, so that the mixer
// has written the last of them to the file.
void ringOut(const SoundPlayer& player) {
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(10);
    while (player.isPlaying() && Clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// A player on the wave backend; the file holds what it played once it is closed.
WaveFile recordWith(const std::function<void(SoundPlayer&)>& play) {
    {
        SoundPlayer player;
        bool opened = false;
        {
            const CoutCapture quiet;
            opened = player.open();
        }
        if (!opened) {
            ADD_FAILURE() << "OpenAL did not open its wave backend: is ALSOFT_CONF set?";
            return WaveFile();
        }
        play(player);
        ringOut(player);
    }
    const WaveFile wave = WaveFile::read(BRELLIX_TEST_WAVE_FILE);
    EXPECT_GT(wave.rate, 0) << "no 16-bit WAVE file at " << BRELLIX_TEST_WAVE_FILE;
    return wave;
}
} // namespace

// Each sound at full loudness and at a third of it: the file holds both, the second a third as loud.
TEST(SoundOnWaveFile, PlaysEachSoundAtTheLoudnessAsked) {
    const float SOFT = 1.0f / 3;
    for (const Sound sound : {Sound::BALL, Sound::CUSHION, Sound::POCKET, Sound::CUE}) {
        const WaveFile wave = recordWith([&](SoundPlayer& player) {
            player.play(sound, 1.0f);
            ringOut(player);
            // Well apart, however late a busy machine's mixer runs.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            player.play(sound, SOFT);
        });
        const std::vector<std::size_t> starts = wave.onsets(SILENCE, GAP_SECONDS);
        ASSERT_EQ(starts.size(), 2u) << "sound " << static_cast<int>(sound);
        const int loud = wave.peak(starts[0], 0.05);
        const int soft = wave.peak(starts[1], 0.05);
        std::cout << "sound " << static_cast<int>(sound) << ": peaks " << loud << " and " << soft << '\n';
        EXPECT_GT(loud, 1000);
        EXPECT_NEAR(static_cast<double>(soft) / loud, SOFT, 0.03);
    }
}

// Muted, nothing reaches the device, not even a sound asked for at full loudness; unmuted, it plays.
// The file follows the clock to within a mixing period or two: the one sound starts after the muted
// ones were asked for.
TEST(SoundOnWaveFile, MutedIsSilentUntilUnmuted) {
    const double MIXING_SLACK_SECONDS = 0.1;
    std::string lines;
    double unmutedAt = 0;
    const Clock::time_point opened = Clock::now();
    const WaveFile wave = recordWith([&](SoundPlayer& player) {
        const CoutCapture printed;
        player.toggleMute();
        for (const Sound sound : {Sound::BALL, Sound::CUSHION, Sound::POCKET, Sound::CUE}) {
            player.play(sound, 1.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_FALSE(player.isPlaying());
        player.toggleMute();
        unmutedAt = std::chrono::duration<double>(Clock::now() - opened).count();
        player.play(Sound::BALL, 1.0f);
        lines = printed.text();
    });
    const std::vector<std::size_t> starts = wave.onsets(SILENCE, GAP_SECONDS);
    ASSERT_EQ(starts.size(), 1u);
    std::cout << "unmuted after " << unmutedAt << " s; the only sound starts at " << wave.secondsAt(starts[0])
              << " s\n";
    EXPECT_GT(wave.secondsAt(starts[0]), unmutedAt - MIXING_SLACK_SECONDS);
    EXPECT_EQ(lines, std::string(SoundPlayer::OFF_LINE) + "\n" + SoundPlayer::ON_LINE + "\n");
}

namespace {
// Impacts well apart, two of each kind at two speeds: the cue ball at 3 m/s full on a red, which runs
// into the top cushion, comes back and meets the cue ball again, slower, and the cue ball, sent back,
// meets the baulk cushion.
struct ScriptedShot {
    ScriptedShot() : physics(Physics::Reporting::SILENT) {
        balls.push_back(std::make_unique<SimBall>(Vector(0, 0, -0.2f), Vector(), 0));
        balls.push_back(std::make_unique<SimBall>(Vector(0, 0, -1.0f), Vector(), 21));
        for (const auto& ball : balls)
            physics.add(ball.get());
        physics.setCueBall(balls.back().get());
    }
    static constexpr real SPEED = 3.0f; // m/s
    // The four impacts happen within this time from the strike.
    static constexpr double SECONDS = 3.0;
    Physics physics;
    std::vector<std::unique_ptr<SimBall>> balls;
};

// Plays the scripted shot's first ScriptedShot::SECONDS as the game does, in real time: a turn of the
// loop every 10 ms of the clock, the shot's sounds caught up before and after the physics steps.
std::vector<ShotEvent> playInRealTime(ScriptedShot& table, SoundPlayer& player) {
    const auto TURN = std::chrono::milliseconds(10);
    GameState own;
    GameState* const state = &own;
    ShotSounds sounds(&player);
    state->subscribe(&sounds);
    {
        const CoutCapture quiet;
        state->setCurrentState(GameState::HIT_BALL);
        state->setCurrentState(GameState::ANIMATION);
    }
    table.physics.hitCueBall(Vector(0, 0, -1), ScriptedShot::SPEED, Vector());
    const int turns = static_cast<int>(ScriptedShot::SECONDS / std::chrono::duration<double>(TURN).count());
    Clock::time_point turn = Clock::now();
    for (int i = 0; i < turns; ++i) {
        turn += TURN;
        std::this_thread::sleep_until(turn);
        sounds.catchUp(table.physics);
        table.physics.physicsUpdate(std::chrono::duration<real, std::micro>(TURN).count());
        sounds.catchUp(table.physics);
    }
    state->unSubscribe(&sounds);
    return table.physics.getLastShot().events;
}
} // namespace

// The file holds the strike and then one sound for each impact the physics reports, as far into the
// file as the impact is into the shot; of two impacts of a kind, the faster is the louder.
TEST(SoundOnWaveFile, AShotSoundsWhenThePhysicsReportsItsImpacts) {
    // A turn, a mixing period or two and a busy machine's lateness; the impacts are over half a
    // second apart.
    const double TOLERANCE_SECONDS = 0.1;
    ScriptedShot table;
    std::vector<ShotEvent> events;
    const WaveFile wave = recordWith([&](SoundPlayer& player) { events = playInRealTime(table, player); });
    const std::vector<std::size_t> starts = wave.onsets(SILENCE, GAP_SECONDS);
    ASSERT_EQ(events.size(), 4u);
    ASSERT_EQ(starts.size(), events.size() + 1) << "a sound for the strike and one for each impact";
    const double struck = wave.secondsAt(starts[0]);
    std::vector<int> peaks;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ShotEvent& e = events[i];
        const double heard = wave.secondsAt(starts[i + 1]) - struck;
        peaks.push_back(wave.peak(starts[i + 1], 0.03));
        std::cout << (e.kind == ShotEvent::Kind::BALL ? "ball" : "cushion") << " impact at " << e.speed
                  << " m/s, " << e.time << " s into the shot: heard at " << heard << " s, peak "
                  << peaks.back() << '\n';
        EXPECT_NEAR(heard, e.time, TOLERANCE_SECONDS);
    }
    ASSERT_EQ(events[0].kind, ShotEvent::Kind::BALL);
    ASSERT_EQ(events[1].kind, ShotEvent::Kind::CUSHION);
    ASSERT_EQ(events[2].kind, ShotEvent::Kind::BALL);
    ASSERT_EQ(events[3].kind, ShotEvent::Kind::CUSHION);
    EXPECT_GT(events[0].speed, events[2].speed);
    EXPECT_GT(peaks[0], peaks[2]);
    EXPECT_GT(events[1].speed, events[3].speed);
    EXPECT_GT(peaks[1], peaks[3]);
}

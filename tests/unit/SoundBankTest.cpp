#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Audio/ShotSounds.h"
#include "Audio/SoundBank.h"
#include "Audio/SoundPlayer.h"
#include "EngineRig.h"

namespace {
using Sound = SoundBank::Sound;
const Sound ALL_SOUNDS[] = {Sound::BALL, Sound::CUSHION, Sound::POCKET, Sound::CUE};

int loudestIn(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int loudest = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    return loudest;
}

// Sign changes a second: a rough measure of how high a sound rings.
double crossingsPerSecond(const std::vector<std::int16_t>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    return crossings * static_cast<double>(SoundBank::SAMPLE_RATE) / static_cast<double>(samples.size());
}
} // namespace

// Every sound is a blow: at its loudest within its first few milliseconds, rung down to near silence
// by its end, as loud as the bank's peak, and the same every time it is made.
TEST(SoundBank, EverySoundStartsAtItsLoudestAndRingsDown) {
    const std::size_t firstMillis = SoundBank::SAMPLE_RATE / 1000 * 3;
    for (const Sound sound : ALL_SOUNDS) {
        const std::vector<std::int16_t> samples = SoundBank::synthesize(sound);
        ASSERT_GT(samples.size(), firstMillis * 4) << static_cast<int>(sound);
        const int peak = loudestIn(samples, 0, samples.size());
        const int tail = loudestIn(samples, samples.size() * 9 / 10, samples.size());
        std::cout << "sound " << static_cast<int>(sound) << ": " << samples.size() << " samples, peak "
                  << peak << ", last tenth " << tail << '\n';
        EXPECT_NEAR(peak, SoundBank::PEAK * 32767, 1);
        EXPECT_GT(loudestIn(samples, 0, firstMillis), peak / 2);
        EXPECT_LT(tail, peak / 20);
        EXPECT_EQ(samples, SoundBank::synthesize(sound));
    }
}

// Two phenolic balls click high; the rubber cushion and the pocket thump low.
TEST(SoundBank, BallsClickHigherThanCushionsAndPocketsThump) {
    const double ball = crossingsPerSecond(SoundBank::synthesize(Sound::BALL));
    const double cushion = crossingsPerSecond(SoundBank::synthesize(Sound::CUSHION));
    const double pocket = crossingsPerSecond(SoundBank::synthesize(Sound::POCKET));
    std::cout << "sign changes a second: ball " << ball << ", cushion " << cushion << ", pocket " << pocket
              << '\n';
    EXPECT_GT(ball, 3 * cushion);
    EXPECT_GT(ball, 3 * pocket);
}

// Louder for a faster impact, in proportion to the closing speed to the power 6/5, up to full
// loudness; silent for no impact at all.
TEST(ShotSoundsLoudness, GrowsWithTheClosingSpeedUpToFull) {
    struct Case {
        real speed;
        float gain;
    };
    const real full = ShotSounds::BALL_FULL_SPEED;
    const Case cases[] = {{0, 0},    {-1, 0},      {full / 2, 0.4353f}, {full / 10, 0.0631f},
                          {full, 1}, {2 * full, 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(ShotSounds::loudness(c.speed, full), c.gain, 1e-4) << c.speed;
    float previous = 0;
    for (real speed = 0.05f; speed <= full; speed += 0.05f) {
        const float gain = ShotSounds::loudness(speed, full);
        EXPECT_GT(gain, previous) << speed;
        previous = gain;
    }
}

// 'm' switches the sound in each play state, aiming, a shot running and a pause, with one line
// each time; the game plays on whether or not a device was found.
TEST(SoundKeyTest, MSwitchesTheSoundInEveryPlayState) {
    EngineRig rig;
    {
        const CoutCapture quiet;
        rig.press("y");
    }
    SoundPlayer& player = *rig.engine->getSound();
    const auto pressM = [&rig]() {
        const CoutCapture line;
        rig.press("m");
        return line.text();
    };
    EXPECT_EQ(pressM(), std::string(SoundPlayer::OFF_LINE) + "\n");
    EXPECT_TRUE(player.isMuted());
    {
        const CoutCapture quiet;
        rig.press("h");
    }
    ASSERT_EQ(rig.state->getCurrentState(), GameState::ANIMATION);
    EXPECT_EQ(pressM(), std::string(SoundPlayer::ON_LINE) + "\n");
    {
        const CoutCapture quiet;
        rig.press("p");
    }
    ASSERT_EQ(rig.state->getCurrentState(), GameState::PAUSE_ANI);
    EXPECT_EQ(pressM(), std::string(SoundPlayer::OFF_LINE) + "\n");
    EXPECT_TRUE(player.isMuted());
}

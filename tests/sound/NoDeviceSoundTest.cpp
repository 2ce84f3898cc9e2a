// Run with OpenAL Soft told to use a sound server that is not there (see tests/CMakeLists.txt): no
// audio device at all.
#include <gtest/gtest.h>

#include "Audio/ShotSounds.h"
#include "Audio/SoundPlayer.h"
#include "support/CoutCapture.h"
#include "unit/PhysicsTestBodies.h"

// One clear line, then a player that takes every call and plays nothing.
TEST(SoundWithoutDevice, OpensSilentWithOneLine) {
    SoundPlayer player;
    const CoutCapture lines;
    EXPECT_FALSE(player.open());
    EXPECT_FALSE(player.isOpen());
    for (const SoundBank::Sound sound :
         {SoundBank::Sound::BALL, SoundBank::Sound::CUSHION, SoundBank::Sound::POCKET, SoundBank::Sound::CUE})
        player.play(sound, 1.0f);
    EXPECT_FALSE(player.isPlaying());
    player.toggleMute();
    EXPECT_TRUE(player.isMuted());
    EXPECT_EQ(lines.text(), std::string(SoundPlayer::NO_DEVICE_LINE) + "\n" + SoundPlayer::OFF_LINE + "\n");
}

// A break-off with every impact handed to a player that has no device: the shot plays to its end
// and nothing more is printed.
TEST(SoundWithoutDevice, AShotPlaysToItsEndInSilence) {
    SoundPlayer player;
    {
        const CoutCapture quiet;
        player.open();
    }
    ShotSounds sounds(&player);
    RackedTable table;
    const CoutCapture lines;
    table.physics.hitCueBall(Vector(0.02f, 0, -1).unit(), Physics::MAX_POWER, Vector());
    for (int turn = 0; turn < 60 * 60 && !table.physics.isAnimationFinished(); ++turn) {
        sounds.catchUp(table.physics);
        table.physics.physicsUpdate(16667);
        sounds.catchUp(table.physics);
    }
    EXPECT_TRUE(table.physics.isAnimationFinished());
    EXPECT_GT(table.physics.getLastShot().events.size(), 20u);
    EXPECT_EQ(lines.text(), "");
}

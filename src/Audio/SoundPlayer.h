#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <vector>

#include "Audio/SoundBank.h"

// Plays the game's sounds through OpenAL on the default audio device. Until it is opened, and when
// there is no device, it plays nothing: the game never waits for sound and never fails on it. A
// played sound is handed to OpenAL's own mixer and the call returns at once.
class SoundPlayer {
public:
    // Several sounds at once: a break sets off a dozen clicks within a few milliseconds.
    static const int VOICES = 24;
    static const char* const NO_DEVICE_LINE;
    static const char* const ON_LINE;
    static const char* const OFF_LINE;

    SoundPlayer() = default;
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Opens the default device and loads the sounds into it. Without a device, or when OpenAL refuses
    // a step, it prints NO_DEVICE_LINE once and stays silent. Returns whether sound plays.
    bool open();
    bool isOpen() const { return context != nullptr; }
    // gain from 0 (silent) to 1 (the sound at full loudness). Nothing while muted or without a device.
    void play(SoundBank::Sound sound, float gain);
    // Muting also stops the sounds still ringing. Prints ON_LINE or OFF_LINE.
    void toggleMute();
    bool isMuted() const { return muted; }
    // Mutes or unmutes without a line, as the options kept say.
    void setMuted(bool on);
    // Every sound plays at this share of its gain, 0 to 1 (the player's volume).
    void setVolume(float share);
    // Whether a sound is still ringing.
    bool isPlaying() const;

private:
    bool loadSounds();
    static bool isPlaying(ALuint voice);
    ALuint freeVoice();
    void stopAll();
    void close();

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<ALuint> buffers; // one a sound, in the order of SoundBank::Sound
    std::vector<ALuint> voices;  // the sources the sounds play on
    std::size_t nextVoice = 0;   // the one taken when every voice is busy: the longest playing
    bool muted = false;
    float volume = 1; // share of each sound's gain, 0 to 1
};

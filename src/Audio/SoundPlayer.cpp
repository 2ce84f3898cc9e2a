/*
 * Turns synthesized samples into OpenAL buffers once, at opening, and afterwards only points
 * sources at them. Opening is all or nothing: a failed step undoes the earlier ones, so a non-null
 * context means that buffers and voices are ready. Playing picks a voice, loads it and starts it,
 * while mute and volume are kept apart from the device and outlast a close.
 */
#include "Audio/SoundPlayer.h"

#include <algorithm>
#include <iostream>

const char* const SoundPlayer::NO_DEVICE_LINE = "SOUND:: NO AUDIO DEVICE, PLAYING WITHOUT SOUND";
const char* const SoundPlayer::ON_LINE = "SOUND:: ON";
const char* const SoundPlayer::OFF_LINE = "SOUND:: OFF";

SoundPlayer::~SoundPlayer() {
    close();
}

bool SoundPlayer::open() {
    if (isOpen())
        return true;
    device = alcOpenDevice(nullptr);
    if (device != nullptr) {
        context = alcCreateContext(device, nullptr);
        // A null context skips this cleanup; the check below then closes the device left open.
        if (context != nullptr && !(alcMakeContextCurrent(context) && loadSounds()))
            close();
    }
    if (!isOpen()) {
        close();
        std::cout << NO_DEVICE_LINE << std::endl;
    }
    return isOpen();
}

bool SoundPlayer::loadSounds() {
    alGetError(); // clears an earlier error, so the one read below is this load's
    buffers.assign(SoundBank::SOUND_COUNT, 0);
    alGenBuffers(SoundBank::SOUND_COUNT, buffers.data());
    for (int i = 0; i < SoundBank::SOUND_COUNT; ++i) {
        const std::vector<std::int16_t> samples = SoundBank::synthesize(static_cast<SoundBank::Sound>(i));
        alBufferData(buffers[static_cast<std::size_t>(i)], AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), SoundBank::SAMPLE_RATE);
    }
    voices.assign(VOICES, 0);
    alGenSources(VOICES, voices.data());
    // OpenAL holds the first error until it is read, so this one check covers every call above.
    return alGetError() == AL_NO_ERROR;
}

void SoundPlayer::play(SoundBank::Sound sound, float gain) {
    // Written as a negation so that a NaN gain is refused too.
    if (!isOpen() || muted || !(gain > 0))
        return;
    const ALuint voice = freeVoice();
    // A source refuses a new buffer while it plays, so a voice taken over must be stopped first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffers[static_cast<std::size_t>(sound)]));
    // The cap comes before the volume: gain 1.5 at volume 0.5 plays at 0.5.
    alSourcef(voice, AL_GAIN, std::min(gain, 1.0f) * volume);
    alSourcePlay(voice);
}

bool SoundPlayer::isPlaying(ALuint voice) {
    // If the query fails, the voice counts as idle.
    ALint playing = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &playing);
    return playing == AL_PLAYING;
}

bool SoundPlayer::isPlaying() const {
    return std::any_of(voices.begin(), voices.end(), [](ALuint voice) { return isPlaying(voice); });
}

ALuint SoundPlayer::freeVoice() {
    for (const ALuint voice : voices)
        if (!isPlaying(voice))
            return voice;
    const ALuint oldest = voices[nextVoice];
    // Moves on only when a busy voice is taken, wrapping from 23 to 0.
    nextVoice = (nextVoice + 1) % voices.size();
    return oldest;
}

void SoundPlayer::toggleMute() {
    muted = !muted;
    if (muted && isOpen())
        stopAll();
    std::cout << (muted ? OFF_LINE : ON_LINE) << '\n';
}

void SoundPlayer::setMuted(bool on) {
    if (on != muted) {
        muted = on;
        if (muted && isOpen())
            stopAll();
    }
}

void SoundPlayer::setVolume(float share) {
    // Reaches only sounds started later; those ringing keep their gain.
    volume = std::clamp(share, 0.0f, 1.0f);
}

void SoundPlayer::stopAll() {
    for (const ALuint voice : voices)
        alSourceStop(voice);
}

// Whatever open() got this far is given back, in the reverse order.
void SoundPlayer::close() {
    if (context != nullptr) {
        // Sources go first, since a buffer still attached to one cannot be deleted.
        if (!voices.empty())
            alDeleteSources(static_cast<ALsizei>(voices.size()), voices.data());
        if (!buffers.empty())
            alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    // Emptied and nulled so that a second close does nothing and open() can start afresh.
    voices.clear();
    buffers.clear();
    context = nullptr;
    if (device != nullptr)
        alcCloseDevice(device);
    device = nullptr;
}

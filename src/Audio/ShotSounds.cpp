/*
 * Splits the sounding of a shot in two. The state notification only marks a strike as due and
 * rewinds the count of heard events; catchUp then plays from the physics' shot record. That count
 * carries over between calls, so a call that finds no new events plays nothing.
 */
#include "Audio/ShotSounds.h"

#include <algorithm>
#include <cmath>

#include "Audio/SoundPlayer.h"
#include "Physics/RigidBody.h"

namespace {
const double HERTZ_FORCE_EXPONENT = 1.2; // 6/5
} // namespace

ShotSounds::ShotSounds(SoundPlayer* player) : player(player) {}

void ShotSounds::processNotification(ISubject* subject) {
    if (subject->getType() != ISubject::State)
        return;
    const GameState::State now = static_cast<GameState*>(subject)->getCurrentState();
    // Resuming from PAUSE_ANI keeps the count, or impacts already heard would sound again.
    if (now == GameState::ANIMATION && previous != GameState::PAUSE_ANI) {
        strikeAhead = true;
        heard = 0;
    }
    previous = now;
}

void ShotSounds::catchUp(const Physics& world) {
    const RigidBody* const cue = world.getCueBall();
    // Loudness comes from the cue ball's speed at this very call, and without a cue ball the
    // strike stays due.
    if (strikeAhead && cue != nullptr) {
        strikeAhead = false;
        player->play(SoundBank::Sound::CUE, loudness(cue->getVelocity().magnitude(), CUE_FULL_SPEED));
    }
    const std::vector<ShotEvent>& events = world.getLastShot().events;
    // A record shorter than what was heard belongs to a shot struck without a state change.
    if (heard > events.size())
        heard = 0;
    for (; heard < events.size(); ++heard)
        playEvent(events[heard]);
}

void ShotSounds::playEvent(const ShotEvent& event) {
    switch (event.kind) {
    case ShotEvent::Kind::BALL:
        player->play(SoundBank::Sound::BALL, loudness(event.speed, BALL_FULL_SPEED));
        break;
    case ShotEvent::Kind::CUSHION:
        player->play(SoundBank::Sound::CUSHION, loudness(event.speed, CUSHION_FULL_SPEED));
        break;
    case ShotEvent::Kind::POCKET:
        player->play(SoundBank::Sound::POCKET, POCKET_GAIN);
        break;
    }
}

float ShotSounds::loudness(real closingSpeed, real fullSpeed) {
    // Written as a negation so that a NaN speed is silent too.
    if (!(closingSpeed > 0))
        return 0;
    // Balls closing at 3 m/s give 3 / 6 = 0.5, and 0.5 to the power 1.2 is about 0.44.
    const double share = std::min(static_cast<double>(closingSpeed) / fullSpeed, 1.0);
    return static_cast<float>(std::pow(share, HERTZ_FORCE_EXPONENT));
}

#pragma once

#include <cstddef>

#include "Common/Types.h"
#include "Game/GameState.h"
#include "Game/INotifiable.h"
#include "Physics/Physics.h"
#include "Physics/ShotRecord.h"

class SoundPlayer;

// Hears a shot as the physics plays it: the cue's strike when a shot starts, then every impact and
// drop the world's shot record reports, each in the step that reported it, as loud as its closing
// speed makes it. It watches the game state for the start of a shot: ANIMATION entered other than
// from the pause.
class ShotSounds : public INotifiable {
public:
    // The closing speeds at which a sound is at its full loudness, m/s: about the hardest impact of a
    // break for two balls, a firm shot into a cushion, the top power for the cue.
    static constexpr real BALL_FULL_SPEED = 6.0f;
    static constexpr real CUSHION_FULL_SPEED = 4.0f;
    static constexpr real CUE_FULL_SPEED = Physics::MAX_POWER;
    // A ball drops into a pocket as loud whatever its speed: the fall does the knocking.
    static constexpr float POCKET_GAIN = 0.6f;

    explicit ShotSounds(SoundPlayer* player);

    void processNotification(ISubject* subject) override;
    // Plays what the world did since the last call: the strike of a shot just struck, then the
    // impacts and drops reported since. Called on every turn of a running shot, before and after its
    // steps, so that a sound starts within a frame of the step that caused it.
    void catchUp(const Physics& world);

    // Gain from 0 to 1 for an impact at that closing speed, m/s. The sound's pressure follows the
    // peak force of the impact, which for two elastic spheres grows as the closing speed to the power
    // 6/5 (Hertz's contact; K. L. Johnson, Contact Mechanics, 1985, section 11.4).
    static float loudness(real closingSpeed, real fullSpeed);

private:
    void playEvent(const ShotEvent& event);

    SoundPlayer* player; // not owned
    GameState::State previous = GameState::BEFORE_GAME;
    bool strikeAhead = false; // a shot has started whose strike is not heard yet
    std::size_t heard = 0;    // events of the current shot's record already played
};

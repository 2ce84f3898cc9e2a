#pragma once

#include <cstddef>
#include <vector>

#include "Game/BreakRules.h"
#include "Game/GameState.h"
#include "Game/INotifiable.h"
#include "Game/ShotFile.h"

class GameLogic;
class Match;
class Physics;
class ShotReplay;

// The shots of the frame so far, each with the table as it lay just before it: what a replay plays
// again, what a shot file keeps, what undo goes back to. It watches the game state: a rack starts it
// over, and each strike from aiming (a shot file's too, but not that of a shot played again) adds the
// layout, the shot and the potting mode of the moment, and the practice break as it stood.
class ShotHistory : public INotifiable {
public:
    static const char* const NOTHING_TO_UNDO_LINE;
    static const char* const PRACTICE_ONLY_LINE;

    ShotHistory(Match* match, Physics* physics, GameLogic* logic, const ShotReplay* replay);

    void processNotification(ISubject* subject) override;

    // The last shot of the frame with the layout before it; null before the first.
    const ShotFile::Setup* lastShot() const;
    std::size_t shotsPlayed() const { return shots.size(); }
    // In practice, while aiming: every ball back where it lay before the last shot, the potting mode
    // and the break as they were, and that shot forgotten; one line says which shot went back. In a
    // frame with other rules, or before the first shot, a line says why nothing changed.
    void undo();

private:
    struct Played {
        ShotFile::Setup before; // the balls in play, the shot, the potting mode
        BreakRules practice;    // the practice break before the shot
    };

    bool isPractice() const;

    Match* match;             // not owned
    Physics* physics;         // not owned
    GameLogic* logic;         // not owned
    const ShotReplay* replay; // not owned: a shot it plays again is not a new one
    std::vector<Played> shots;
    GameState::State previous = GameState::BEFORE_GAME;
};

#pragma once

#include <memory>
#include <vector>

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Physics/RigidBody.h"

class Physics;

// Plays a shot ahead, before it is struck, with the game's own physics: the same fixed steps on
// copies of the balls in a silent world of its own, so what it predicts is exactly what the shot
// will do. It follows two balls: the cue ball until it comes to rest or touches a second ball, and
// the first ball the cue ball strikes until that ball rests or touches another. The real balls are
// only read: the copies have their own neighbour lists, and nothing is printed.
class ShotPreview {
public:
    // Where a ball is after `step` fixed steps of the shot (0: when it is struck).
    struct Place {
        int step;
        Vector position; // metres
    };
    // A followed ball's path: its index in the world's body list and the places where its line
    // bends, one at least every STRIDE_STEPS, and where it ends. No places: the ball is not followed.
    struct Path {
        int ball = -1;
        std::vector<Place> places;
    };

    // A path is marked at least this often, steps, so the preview also tells when the ball is where.
    static const int STRIDE_STEPS = 200;
    // A ball that slips curves (a cut with screw or follow) or turns back (a screw): while it slips
    // its path is marked this often, steps, so that the line follows the curve within a few
    // hundredths of a millimetre.
    static const int SLIDING_STRIDE_STEPS = 20;
    // The preview looks no farther ahead than this, steps (a minute of play).
    static const int MAX_STEPS = 120000;

    ShotPreview();
    ~ShotPreview();
    ShotPreview(const ShotPreview&) = delete;
    ShotPreview& operator=(const ShotPreview&) = delete;

    // Plays the shot the strike key would play now in the game's world: its cue ball struck along
    // -normal at speed (m/s) with the tip at stick and the cue raised by elevationDegrees, as
    // game.hitCueBall(normal, speed, stick, elevationDegrees) strikes
    // it. The game's world is only read.
    // In the game's potting mode a copy that reaches a pocket leaves play there; balls out of play are
    // copied out of play.
    void compute(const Physics& game, const Vector& normal, real speed, const Vector& stick,
                 real elevationDegrees = 0);

    const Path& cuePath() const { return cue; }
    const Path& objectPath() const { return object; }
    // Whether the cue ball strikes a ball, and where the cue ball is when it first touches it.
    bool hasGhostBall() const { return object.ball >= 0; }
    Vector ghostBall() const { return ghost; }
    // Fixed steps the preview played.
    int stepsPlayed() const { return steps; }

private:
    void copyBalls(const std::vector<RigidBody*>& bodies);
    // A silent world with the game's settings, holding the copies, its cue ball struck.
    void strike(const Physics& game, std::size_t cueIndex, const Vector& normal, real speed,
                const Vector& stick, real elevationDegrees);
    void rememberVelocities();
    // One step of the followed balls; each returns whether its ball is still followed.
    bool followCue();
    bool followObject();
    // Marks where the path bends or ends, and every STRIDE_STEPS; pushed: something other than
    // rolling changed the ball in the last step. Returns whether the ball is still followed.
    bool follow(Path& path, bool pushed, bool touchesAnother);
    // The path's ball's place now, unless the path already has one for this step.
    void mark(Path& path) const;
    // The same, STRIDE_STEPS (SLIDING_STRIDE_STEPS while the ball slips) after the path's last place.
    void markStride(Path& path) const;
    // Whether something other than rolling changed ball i's velocity in the last step.
    bool knocked(std::size_t i) const;
    // Whether ball i ran straight through the last step (rolling only slows it).
    bool ranStraight(std::size_t i) const;
    // Whether balls i and j pushed each other in the last step.
    bool touched(std::size_t i, std::size_t j) const;
    // The first ball in play, in list order, other than i and `except`, that ball i touched in the last step;
    // -1 if none.
    int touchedBall(std::size_t i, int except) const;

    std::unique_ptr<Physics> world; // a new silent world for every shot played ahead
    std::vector<RigidBody> copies;
    std::vector<RigidBody*> copyPointers;
    std::vector<Vector> velocityBefore; // per copy, at the start of the last step, m/s
    Path cue;
    Path object;
    Vector ghost; // metres
    int steps;
};

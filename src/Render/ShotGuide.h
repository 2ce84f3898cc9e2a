#pragma once

#include <vector>

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Physics/ShotPreview.h"

class Physics;

// The shot preview on the cloth while aiming: thin lines just above it along the cue ball's path and
// the path of the first ball it strikes, and a ghost-ball outline where the cue ball first touches
// that ball. The shot is played ahead again only when the direction, the power or the balls change.
class ShotGuide {
public:
    ShotGuide();

    void toggle() { shown = !shown; }
    bool isShown() const { return shown; }

    // Plays the shot ahead if the world's balls or potting mode, or the strike (its backward axis
    // normal, its speed in m/s, the tip's place stick, the cue's elevation in degrees), differ from
    // those of the last preview.
    void update(const Physics& physics, const Vector& normal, real speed, const Vector& stick,
                real elevationDegrees = 0);
    // Unlit, untextured lines; leaves the enable switches, the colour and the line width as it found them.
    void draw() const;
    // The short preview of a frame for two: only the ghost ball and the first SHORT_PATH_METRES of
    // the object ball's path, drawn as draw() draws them.
    static constexpr double SHORT_PATH_METRES = 0.2;
    void drawShort() const;
    // World points (metres) whose hull holds the lines draw() (or, when short, drawShort()) draws.
    std::vector<Vector> hull(bool shortOnly) const;
    // The path as far as `metres` along it, the last place cut to that length.
    static ShotPreview::Path firstStretch(const ShotPreview::Path& path, double metres);

    const ShotPreview& getPreview() const { return preview; }
    // Shots played ahead so far.
    int computations() const { return computed; }

private:
    bool sameShot(const Physics& physics, const Vector& normal, real speed, const Vector& stick,
                  real elevationDegrees) const;
    void remember(const Physics& physics, const Vector& normal, real speed, const Vector& stick,
                  real elevationDegrees);
    static void drawPath(const ShotPreview::Path& path);
    static void drawGhostBall(const Vector& centre);

    ShotPreview preview;
    bool shown;
    std::vector<Vector> layout; // the ball positions it was played for, metres
    Vector strikeNormal;
    real power; // m/s
    Vector tip; // ball radii
    real elevation; // degrees
    bool pottingMode;
    int computed; // shots played ahead; none yet: nothing is remembered
};

#pragma once

#include "Common/Types.h"
#include "Common/Vector.h"

// A shot as a value: where the cue ball goes, how fast, and where the cue tip meets it. The aiming
// keys edit the shot in hand; the strike hands a copy to the physics.
class Shot {
public:
    // The power a game starts with, m/s.
    static constexpr real DEFAULT_SPEED = 1.0f;
    // '1' to '9' set the speed in this many even steps up to the top power.
    static const int SPEED_DIGITS = 9;

    Shot();
    Shot(const Vector& direction, real speed, const Vector& tip = Vector(), real elevationDegrees = 0);

    // The unit direction in the table plane in which the cue ball leaves.
    Vector getDirection() const { return direction; }
    // The horizontal part of towards, of unit length; a direction with no horizontal length is ignored.
    void setDirection(const Vector& towards);
    // The speed the strike gives the cue ball, m/s.
    real getSpeed() const { return speed; }
    // Kept within the strike's limits; a value that is not above zero (or not a number) is ignored.
    void setSpeed(real metresPerSecond);
    // x1.1 up to the top power; x0.9 down to the lowest.
    void raiseSpeed();
    void lowerSpeed();
    // The speed of power digit 1 to SPEED_DIGITS.
    static real speedOfDigit(int digit);
    // Where the tip meets the ball: x to the right of the centre seen from behind, y above it, in
    // ball radii; (0, 0) strikes the centre.
    Vector getTip() const { return tip; }
    void setTip(const Vector& offset) { tip = offset; }
    // One press of an arrow key moves the tip this far, ball radii.
    static constexpr real TIP_STEP = 0.1f;
    // Moves the tip by whole steps to the right (across > 0) and up (up > 0), on the grid of steps;
    // a move that would take it farther from the centre than the cue can strike (half a radius) is
    // refused, leaving the tip where it was. Returns whether the tip moved.
    bool moveTip(int across, int up);
    void centreTip() { tip = Vector(); }
    // How far the cue is raised above level, degrees, 0 to CueStrike::MAX_ELEVATION_DEGREES; the
    // snooker table plays it (massé), the designed table strikes level whatever it says.
    real getElevation() const { return elevation; }
    // Kept within 0 and the top elevation; a value that is not a number is ignored.
    void setElevation(real degrees);
    // One press of an elevation key raises or lowers the cue this far, degrees.
    static constexpr real ELEVATION_STEP = 5.0f;
    // Raises (steps > 0) or lowers the cue by whole steps within its range; returns whether it moved.
    bool moveElevation(int steps);
    // The strike's backward axis, as the physics takes it.
    Vector strikeNormal() const { return -direction; }

private:
    Vector direction;
    real speed; // m/s
    Vector tip;     // ball radii
    real elevation; // degrees above level
};

#pragma once

#include "Common/Types.h"
#include "Common/Vector.h"

// The cue's strike on the snooker table: a cue tip meeting the ball at an offset from its centre,
// the cue raised at an elevation, sends it off with a velocity and an angular velocity (the
// instantaneous-point strike of Alciatore's technical proof A-30, as pooltool's stick-ball model):
// the tip's impulse J along the cue, through the point it meets, spins the ball at
// w = r x J / I with I = 2/5 m R^2. The centre of the ball gives no spin, a level tip 2/5 R above
// the centre gives natural roll, a raised cue with side gives spin about the line of the shot as
// well, which swerves the ball on the cloth (massé).
//
// The speed given is the cue ball's speed over the cloth as it leaves the tip (what the power
// readout shows): the impulse's part along the table. Its downward part, J sin(elevation), drives
// the ball into the slate, which takes it: the ball does not jump (a snooker table has no use for
// it).
//
// Side turns the ball's line away from the side it is struck on (squirt, Alciatore's technical
// proof A-31, with the end mass of a snooker cue). A tip beyond MISCUE_OFFSET of the centre slips
// off the ball: a miscue.
class CueStrike {
public:
    // The farthest from the centre the tip can meet the ball without slipping off, ball radii
    // (Alciatore, "miscue limit", technical proof A-7 and his cue-tip measurements: about half the
    // radius, a little more with a well-chalked tip).
    static constexpr double MISCUE_OFFSET = 0.5;
    // The cue's elevation, degrees: level to a steep massé.
    static constexpr double MAX_ELEVATION_DEGREES = 80;
    // The ball's mass over the cue's effective end mass in squirt, m / m_e (Alciatore TP A-31 and
    // his squirt measurements: m_e about a thirtieth of the ball, which gives about 1.9 degrees of
    // squirt at half a radius of side, a typical cue's figure).
    static constexpr double BALL_OVER_END_MASS = 30;
    // A miscue's ball leaves with this part of the speed meant, turned this far off the line away
    // from the side struck (a miscue is not modelled by the sources: these are the game's figures
    // for a weak, wild strike).
    static constexpr double MISCUE_SPEED_PART = 0.3;
    static constexpr double MISCUE_TURN_DEGREES = 6;

    struct Result {
        Vector velocity;        // m/s, in the table plane
        Vector angularVelocity; // rad/s
        bool miscue;
    };

    // The strike along the unit table direction `direction` at speed (m/s), the tip at (side, height)
    // ball radii from the centre as seen along the cue (side > 0 to the right), the cue raised by
    // elevationDegrees (kept within 0 to MAX_ELEVATION_DEGREES).
    static Result strike(const Vector& direction, real speed, const Vector& tip, real elevationDegrees);
    // The squirt angle for a side offset (ball radii, at most 1), radians; it grows with the offset.
    static double squirtRadians(double side);
};

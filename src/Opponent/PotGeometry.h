#pragma once

#include "Common/Vector.h"
#include "Opponent/Layout.h"

// The geometry of a pot, without playing it: the ghost ball, the cut, how an error of aim spreads
// into the object ball's line, and a quick estimate of the chance that a pot goes down. The
// computer player starts its aim from here and uses the estimate to judge the position the cue
// ball leaves, where playing every next shot ahead would cost too much.
class PotGeometry {
public:
    // Beyond this cut, degrees, a pot is too thin to aim at.
    static constexpr double THINNEST_CUT_DEGREES = 80;

    // The point an object ball's centre is sent at to drop into a pocket.
    static Vector pocketAim(int pocket);
    // Where the cue ball's centre must be when it meets the object ball to send it towards target.
    static Vector ghostBall(const Vector& object, const Vector& target);
    // Where the cue ball, leaving from `from` along the unit direction, first touches a ball centred
    // at `object`; false when it passes it by.
    static bool contactCentre(const Vector& from, const Vector& direction, const Vector& object, Vector& centre);
    // How many radians the object ball's line turns per radian the aim turns, for a cue ball at `from`
    // aimed along `direction` at `object` (negative: a thinner contact turns the line the other way).
    static double headingGain(const Vector& from, const Vector& direction, const Vector& object);
    // How far (metres) the object ball's line may pass beside the pocket's aim point and still drop,
    // arriving from `object`; 0 when the pocket cannot be reached at that angle.
    static double pocketTolerance(int pocket, const Vector& object);
    // The least speed (m/s) the cue ball needs to send the object ball to target, with a cut whose
    // cosine is given: the cue ball keeps only that share of its speed's part along the line of centres.
    static double leastSpeed(const Vector& cue, const Vector& object, const Vector& target, double cutCosine);
    // The cosine of the cut: between the cue ball's path to the ghost ball and the object ball's line.
    static double cutCosine(const Vector& cue, const Vector& object, const Vector& target);
    // The chance that the numbered ball, struck by the cue ball where it lies, drops into the pocket
    // for an aim error of aimSigma radians: 0 when a ball is in the way or the cut is too thin.
    static double potChance(const Layout& layout, int object, int pocket, double aimSigma);

    // A direction of the table plane turned by the angle, radians; a positive angle turns +x towards +z.
    static Vector turned(const Vector& direction, double radians);
    // The angle (radians) that turns `from` onto `to`, both in the table plane: turned(from, angle)
    // points along `to`.
    static double angleBetween(const Vector& from, const Vector& to);
};

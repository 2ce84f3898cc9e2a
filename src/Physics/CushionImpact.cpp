#include "Physics/CushionImpact.h"

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"
#include "Physics/RigidBody.h"
#include "Physics/Spin.h"
#include "Physics/Vector3d.h"

namespace {
const double R = BALLRADIUS;
const double INERTIA_PER_MASS = 0.4 * R * R; // m^2
const double CLOTH_FRICTION = Spin::SLIDING_FRICTION;
// The line from the ball's centre to the nose rises at theta above the horizontal: sin theta =
// h / R - 1 (2/5 for Mathavan's 36.75 mm nose on a 52.5 mm ball).
const double SIN_NOSE = CUSHIONHEIGHT / BALLRADIUS - 1;
const double COS_NOSE = std::sqrt(1 - SIN_NOSE * SIN_NOSE);
// A slip slower than this has no direction to oppose, m/s.
const double NO_SLIP = 1e-9;
// However the spin goes, an impact ends after this many steps.
const int MOST_STEPS = 20 * CushionImpact::STEPS;

Vector3d against(const Vector3d& slip) {
    const double speed = slip.norm();
    return speed > NO_SLIP ? slip * (-1 / speed) : Vector3d();
}

// The ball's state through the impact, per unit mass.
class Impact {
public:
    Impact(const Vector3d& velocity, const Vector3d& angularVelocity, const Vector3d& normal)
        : v(velocity), w(angularVelocity), nose((normal * -COS_NOSE + up() * SIN_NOSE) * R),
          push(normal * COS_NOSE - up() * SIN_NOSE), cloth(up() * -R) {}

    // How fast the ball's surface at the nose closes on the cushion along the line through the
    // centre, m/s; negative while it moves away.
    double closingSpeed() const { return v.dot(push * -1); }

    // A step of dp of normal impulse at the nose.
    void step(double dp) {
        const Vector3d noseSlip = v + w.cross(nose);
        const Vector3d noseTangential = noseSlip - push * noseSlip.dot(push);
        const Vector3d atNose = push + against(noseTangential) * CushionImpact::CUSHION_FRICTION;
        // The cloth takes whatever pushes the ball down, so that it stays on the cloth.
        const double clothNormal = std::max(0.0, -atNose.y);
        const Vector3d atCloth = against(v + w.cross(cloth)) * (CLOTH_FRICTION * clothNormal);
        v = (v + (atNose + atCloth) * dp).horizontal();
        w += (nose.cross(atNose) + cloth.cross(atCloth)) * (dp / INERTIA_PER_MASS);
    }

    Vector3d v;
    Vector3d w;

private:
    const Vector3d nose;  // from the centre to the nose's contact point, m
    const Vector3d push;  // unit direction of the nose's normal force on the ball
    const Vector3d cloth; // from the centre to the cloth's contact point, m
};
} // namespace

void CushionImpact::resolve(RigidBody& ball, const Vector& normal) {
    Impact impact(Vector3d(ball.getVelocity()), Vector3d(ball.getAngularVelocity()),
                  Vector3d(normal).horizontal().unit());
    const double closing = impact.closingSpeed();
    if (!(closing > 0))
        return;
    // The normal impulse of a frictionless impact, spread over STEPS steps.
    const double dp = (1 + RESTITUTION) * closing / STEPS;
    double compressionWork = 0;
    int steps = 0;
    for (; steps < MOST_STEPS && impact.closingSpeed() > 0; ++steps) {
        compressionWork += impact.closingSpeed() * dp;
        impact.step(dp);
    }
    const double workBack = RESTITUTION * RESTITUTION * compressionWork;
    double restitutionWork = 0;
    for (; steps < MOST_STEPS && restitutionWork < workBack; ++steps) {
        restitutionWork -= impact.closingSpeed() * dp;
        impact.step(dp);
    }
    ball.setVelocity(impact.v.toVector());
    ball.setAngularVelocity(impact.w.toVector());
}

#include "Physics/BallImpact.h"

#include <algorithm>
#include <cmath>

#include "Common/Constants.h"
#include "Physics/RigidBody.h"
#include "Physics/Vector3d.h"

namespace {
const double R = BALLRADIUS;
// A tangential impulse per unit mass j changes the slip between the surfaces of two equal solid
// balls by 7 j: j on each ball's velocity and 5/2 j through each one's turning.
const double SLIP_PER_IMPULSE = 7;
} // namespace

double BallImpact::friction(double slipSpeed) {
    return 0.009951 + 0.108 * std::exp(-1.088 * slipSpeed);
}

void BallImpact::resolve(RigidBody& a, RigidBody& b, const Vector& normal) {
    const Vector3d n = Vector3d(normal).unit();
    Vector3d va(a.getVelocity());
    Vector3d vb(b.getVelocity());
    const double closing = (va - vb).dot(n); // negative while they close
    if (!(closing < 0))
        return;
    const double normalImpulse = -(1 + RESTITUTION) / 2 * closing; // per unit mass, m/s
    va += n * normalImpulse;
    vb -= n * normalImpulse;
    Vector3d wa(a.getAngularVelocity());
    Vector3d wb(b.getAngularVelocity());
    // The surfaces meet at -R n from a's centre and +R n from b's.
    const Vector3d surfaceA = va + wa.cross(n * -R);
    const Vector3d surfaceB = vb + wb.cross(n * R);
    const Vector3d relative = surfaceA - surfaceB;
    const Vector3d tangential = relative - n * relative.dot(n);
    const double slipSpeed = tangential.norm();
    if (slipSpeed > 0) {
        // Sliding friction, or as much as stops the slip when that is less.
        const double impulse = std::min(friction(slipSpeed) * normalImpulse, slipSpeed / SLIP_PER_IMPULSE);
        const Vector3d onA = tangential * (-impulse / slipSpeed);
        va += onA.horizontal();
        vb -= onA.horizontal();
        // Both balls turn the same way: r x j with r = -R n and j on a, r = +R n and -j on b.
        const Vector3d turn = n.cross(onA) * (-R / (0.4 * R * R));
        wa += turn;
        wb += turn;
    }
    a.setVelocity(va.toVector());
    b.setVelocity(vb.toVector());
    a.setAngularVelocity(wa.toVector());
    b.setAngularVelocity(wb.toVector());
}

#include "Physics/Spin.h"

#include <cmath>

#include "Common/Constants.h"

Vector Spin::withinReach(const Vector& tip) {
    const Vector offset(tip.getX(), tip.getY(), 0);
    const double reach = offset.magnitude();
    if (!(reach > MAX_TIP_OFFSET))
        return std::isfinite(reach) ? offset : Vector();
    return offset * static_cast<real>(MAX_TIP_OFFSET / reach);
}

// For a ball leaving along d at speed v, a tip h radii above the centre adds 5 v h / (2 R) about the
// horizontal axis of natural roll: the contact point then slips at -(5/2) v h d over the cloth (back
// spin, h < 0, slips forwards; top spin backwards). A tip s radii to the right adds 5 v s / (2 R)
// about the vertical axis, anticlockwise seen from above.
Spin Spin::fromCueTip(const Vector& strikeVelocity, const Vector& tip) {
    const Vector offset = withinReach(tip);
    if (offset.getX() == 0 && offset.getY() == 0)
        return Spin();
    const double speed = strikeVelocity.magnitude();
    const Vector slip = strikeVelocity * static_cast<real>(-2.5 * offset.getY());
    return Spin(slip, static_cast<real>(2.5 * speed * offset.getX() / BALLRADIUS));
}

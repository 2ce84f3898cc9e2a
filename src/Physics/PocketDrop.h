#pragma once

#include <cstddef>
#include <vector>

#include "Common/Types.h"

class RigidBody;

// On the snooker table a ball whose centre passes a pocket's fall line is over the pocket's drop: the
// bed no longer carries it, so it flies on as it left the bed, turning as it turned, and falls from
// the bed's edge as a free body falls, d = g t^2 / 2 (g = Spin::GRAVITY). It is in once
//  - it has fallen a ball's radius: its centre is then level with the bed's edge, which can no longer
//    lift it back (73 ms after it passed the fall line), or
//  - its surface reaches the pocket's back (PocketGeometry::backBeyondFall), whose leather takes its
//    pace.
// Until then it may meet a facing and come back over the fall line. There it meets the slate's edge
// below its centre and pivots over it as a ball meeting a step does (climbsBack): it is out, back on
// the bed, only if that lifts it the depth it has fallen; otherwise it drops. A fast ball crosses the
// drop before it has fallen far, so a jaw that turns it onto a facing beyond the fall line sends it
// back out where a slow one falls in: the pocket plays smaller at pace.
class PocketDrop {
public:
    enum class State { ON_BED, FALLING, IN };

    // Every body on the bed; bodies are numbered in the order they were added.
    void clear() { falls.clear(); }
    void add() { falls.push_back(ON_THE_BED); }
    void landAll() { falls.assign(falls.size(), ON_THE_BED); }
    // Body i put back on the bed from outside.
    void land(std::size_t i) { falls[i] = ON_THE_BED; }
    bool isFalling(std::size_t i) const { return falls[i].since != NOT_FALLING; }

    // Where ball i, moving, is at the end of the shot's fixed step `step` (the steps counted from the
    // strike): on the bed, falling, or in, and then into which pocket (POCKETS order). A ball falls
    // from the first step that finds its centre beyond a fall line; it must be followed every step.
    State follow(std::size_t i, const RigidBody& ball, long step, int& pocket);
    // A falling ball's flight for duration seconds: straight on, turning as it turned.
    static void fly(RigidBody& ball, real duration);

private:
    static constexpr long NOT_FALLING = -1;
    struct Fall {
        long since; // the step in which the centre passed the fall line, or NOT_FALLING
        int pocket; // the pocket it falls into, POCKETS order
    };
    static constexpr Fall ON_THE_BED = {NOT_FALLING, -1};

    // How long a ball falling since `since` has fallen by the end of `step`, seconds.
    static double fallingFor(long since, long step);
    // A ball that has fallen for t seconds into pocket, its centre back over the fall line: whether it
    // climbs back onto the bed.
    static bool climbsBack(const RigidBody& ball, int pocket, double t);

    std::vector<Fall> falls; // per body
};

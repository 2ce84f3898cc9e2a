#pragma once

#include <vector>

// The cushions of the potting table where they stop at the pockets: each cushion runs between the
// jaws of the pockets at its ends, every jaw a rounded nose that turns into the pocket's straight
// facing, and a ball whose centre passes the pocket's fall line drops. The physics takes its jaw
// contacts and drops from here and the table is drawn from the same figures (Constants.h, "Pockets").
//
// All of it is described for one quarter of the table, x >= 0 and z >= 0: the top corner pocket on
// the +x side and the upper half of the middle pocket on that side. The other quarters are its mirror
// images, so a point is folded into the quarter (|x|, |z|) and what is found there is mirrored back;
// that also makes mirrored shots meet mirrored walls exactly. Every wall of the quarter lies on or
// beyond the cushion lines x = TABLEWIDTH / 2 and z = TABLELENGTH / 2, so a centre farther than a
// ball's radius inside both lines touches none. Metres, in the ball plane (x across, z along).
class PocketGeometry {
public:
    struct Point {
        double x;
        double z;
    };

    // Where a cushion's nose ends at a pocket: the nose turns into the pocket along an arc, which
    // runs on into the straight facing.
    struct Jaw {
        Point noseEnd;      // where the straight cushion ends and the arc begins
        Point arcCentre;    // centre of the rounded nose
        double arcRadius;   // metres
        Point noseNormal;   // unit, off the cushion towards the table, at the nose end
        Point facingNormal; // unit, off the facing towards the pocket's opening
        Point facingStart;  // where the arc runs into the facing
        Point facingEnd;    // the facing's far end, beyond the fall line
    };

    // The nearest wall to a point, if one lies within reach.
    struct WallContact {
        double distance; // from the point to the wall, metres
        Point normal;    // unit, from the wall towards the point, in the world frame
        int jaw;         // the jaw's number (jawName), or -1 for a straight cushion
    };

    // In POCKETS order: the corner pockets 0 to 3, then the middle pockets 4 and 5; two jaws each.
    static constexpr int JAWCOUNT = 12;

    // The one geometry of the table.
    static const PocketGeometry& table();

    // The wall (cushion, jaw or facing) nearest the point within reach, metres; false if there is
    // none that near.
    bool nearestWall(double x, double z, double reach, WallContact& contact) const;
    // Whether a ball centred there has passed a pocket's fall line and so drops; which pocket, in
    // POCKETS order.
    bool isBeyondFall(double x, double z, int& pocket) const;
    bool isBeyondFall(double x, double z) const;
    // How far a centre lies beyond a pocket's fall line, along the line's normal into the pocket
    // (negative short of it), metres; pocket in POCKETS order.
    double depthBeyondFall(double x, double z, int pocket) const;
    // The unit normal of a pocket's fall line, pointing into the pocket, in the world frame.
    Point fallNormal(int pocket) const;
    // A ball's surface meets a pocket's back with its centre this far beyond the fall line, metres.
    double backBeyondFall() const;
    // Whether a ball centred there is over a pocket's drop: beyond its fall line, short of its back.
    bool isOverDrop(double x, double z) const;
    // Closer than this to the long axis of the table, no centre is beyond any fall line, metres.
    double clearOfFallsHalfWidth() const { return fallsClearHalfWidth; }
    // Whether a ball centred there is on the playing surface: inside the cushion lines or on the shelf
    // of a pocket's opening short of its fall line.
    bool isOnBed(double x, double z) const;

    // The quarter's walls, for drawing: the corner pocket's jaws on the side and end cushions, and
    // the middle pocket's jaw towards the top end.
    const Jaw& cornerSideJaw() const { return jaws[CORNER_SIDE]; }
    const Jaw& cornerEndJaw() const { return jaws[CORNER_END]; }
    const Jaw& middleJaw() const { return jaws[MIDDLE]; }
    // A point on each fall line and the fall line's unit normal, pointing into the pocket.
    Point cornerFallPoint() const { return cornerFall; }
    Point cornerFallNormal() const;
    Point middleFallPoint() const { return middleFall; }
    Point middleFallNormal() const { return {1, 0}; }

    // For drawing the quarter: the wall of a jaw from its nose end round the arc (a point every
    // arcSegments-th of it) and along the facing to where it meets the fall line (the pocket's edge).
    std::vector<Point> cornerSideWall(int arcSegments) const;
    std::vector<Point> cornerEndWall(int arcSegments) const;
    std::vector<Point> middleWall(int arcSegments) const;

    // "top-right corner, side cushion jaw" and the like, named as on a plan of the table with the top
    // cushion (+z) up and +x on the right, as brellix-sim names the pockets; in POCKETS order, the
    // side cushion's jaw of a corner first, the top end's jaw of a middle pocket first.
    static const char* jawName(int jaw);
    // "top-right corner", "left middle" and the like, in POCKETS order.
    static const char* pocketName(int pocket);

private:
    enum QuarterJaw { CORNER_SIDE = 0, CORNER_END = 1, MIDDLE = 2, QUARTER_JAWS = 3 };

    PocketGeometry();
    // The jaw of the quarter whose nose ends at noseEnd on a cushion with the given normal, turning
    // through cutDegrees (between the cushion and the facing) into the pocket, away from the cushion
    // along `along` (unit, the direction the cushion runs into the pocket).
    static Jaw makeJaw(Point noseEnd, Point noseNormal, Point along, double radius, double cutDegrees,
                       double facingLength);
    static std::vector<Point> wallToFall(const Jaw& jaw, Point fallPoint, Point fallNormal, int arcSegments);
    // The world's jaw number of a quarter jaw seen from the quadrant with these signs of x and z.
    static int worldJaw(QuarterJaw jaw, bool negativeX, bool negativeZ);

    Jaw jaws[QUARTER_JAWS];
    Point cornerFall; // a point of the corner pocket's fall line
    Point middleFall; // a point of the middle pocket's fall line
    double fallsClearHalfWidth;
};

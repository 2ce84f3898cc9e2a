#pragma once

#include "Common/Types.h"
#include "Common/Vector.h"

// The viewer: an eye point and a right-handed orthonormal frame u (right), v (up), n (backwards).
// Every move loads the new modelview matrix. Angles in degrees, lengths in metres.
class Camera {
public:
    Camera();

    void set(Vector Eye, Vector look, Vector up);
    void setShape(real vAng, real asp, real nearD, real farD);
    void slide(real delU, real delV, real delN);
    void roll(real angle);
    void pitch(real angle);
    void yaw(real angle);
    // Orbits the eye about the vertical line through the point of the ball plane it looks at. With no
    // such point within the far clipping distance (looking level, upwards, or only grazing the plane)
    // the camera turns on the spot by the same angle instead.
    void rotate(real angle);
    // The horizontal part of n, of unit length: pointing back towards the viewer.
    Vector getN() const;

    Vector getEye() const { return eye; }
    Vector getU() const { return u; }
    Vector getV() const { return v; }
    Vector getNAxis() const { return n; }

private:
    void setModelViewMatrix();

    Vector eye;
    Vector u;
    Vector v;
    Vector n;
    real viewAngle; // vertical field of view, degrees
    real aspect;    // width / height
    real nearDist;  // metres
    real farDist;   // metres
};

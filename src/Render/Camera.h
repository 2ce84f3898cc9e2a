#pragma once

#include "Common/Types.h"
#include "Common/Vector.h"

// The view the game opens on: 1 m above and 2 m behind the centre of the table, looking at it, with a
// vertical view angle of 50 degrees, the aspect of the 800 by 600 window and depth from 0.1 m to 30 m.
const real START_VIEW_ANGLE = 50;      // degrees
const real START_ASPECT = 4.0f / 3.0f; // width / height
const real START_NEAR = 0.1f;          // metres
const real START_FAR = 30;             // metres
const Vector START_EYE(0, 1, -2);      // metres
const Vector START_LOOK(0, 0, 0);      // metres
const Vector START_UP(0, 1, 0);
// The view from above looks through this vertical view angle, degrees: wide enough for the whole
// table to fit, turned any way, below the top of the room's walls.
const real TOP_VIEW_ANGLE = 70;

// The viewer: an eye point and a right-handed orthonormal frame u (right), v (up), n (backwards).
// Every move loads the new modelview matrix and keeps the eye inside the room. Angles in degrees,
// lengths in metres.
class Camera {
public:
    // Where the eye is and which way it faces, without the projection.
    struct View {
        Vector eye;
        Vector u;
        Vector v;
        Vector n;
    };

    Camera();

    // The projection, then the view, the game opens on.
    void setStartShape();
    void setStartView();

    void set(Vector Eye, Vector look, Vector up);
    void setShape(real vAng, real asp, real nearD, real farD);
    // Keeps the view angle and depth range; leaves the modelview matrix current.
    void setAspect(real asp);
    // Keeps the aspect and depth range; leaves the modelview matrix current. Degrees.
    void setViewAngle(real vAng);
    real getViewAngle() const { return viewAngle; }
    // Where the line of sight through a point of the picture meets the plane of the balls' centres
    // (y = 0). The point is given from the picture's centre, -1 to 1 across (left to right) and up
    // (bottom to top). False when that line never comes down to the plane.
    bool ballPlaneAt(double across, double up, Vector& onPlane) const;
    void slide(real delU, real delV, real delN);
    void roll(real angle);
    // Tilts the view about u, but never past the vertical: the view stops looking straight down (or
    // up), so the horizontal direction it faces never turns round.
    void pitch(real angle);
    void yaw(real angle);
    // Orbits the eye about the vertical line through the point of the ball plane it looks at. With no
    // such point within the far clipping distance (looking level, upwards, or only grazing the plane)
    // the camera turns on the spot by the same angle instead.
    void rotate(real angle);
    // Whether any line of sight in the view leaves the room over the tops of its walls (it has no
    // ceiling), where nothing is drawn. Otherwise the room's floor and walls fill the whole picture.
    bool seesOverWalls() const;
    // The horizontal part of n, of unit length: pointing back towards the viewer.
    Vector getN() const;
    // Circles the eye about the vertical line through pivot and turns the view with it, by angle
    // degrees in the sense of rotate: the tilt and the height stay, the view direction turns by angle.
    void orbitAbout(const Vector& pivot, real angle);
    // Low behind ball, looking along -getN() (which stays as it was, up to rounding), so that the ball
    // sits in the lower middle of the picture and what lies ahead of it is in view.
    void lookFromBehind(const Vector& ball);
    // The same view, facing the horizontal direction -normal: the shot line runs up the picture from ball.
    void lookAlong(const Vector& ball, const Vector& normal);
    // Straight down on the table's centre through a wider view angle (TOP_VIEW_ANGLE), turned so that
    // -normal points up the picture, just high enough for the whole table, rails and all, to fit the
    // window whichever way it is turned.
    void lookDownOnTable(const Vector& normal);

    // w turned about the vertical by degrees, anticlockwise seen from above (+z towards +x): the
    // sense in which a shot turns to the left for a player behind the cue ball.
    static Vector turnedLeft(const Vector& w, real degrees);

    View getView() const { return View{eye, u, v, n}; }
    void setView(const View& view);

    Vector getEye() const { return eye; }
    Vector getU() const { return u; }
    Vector getV() const { return v; }
    Vector getNAxis() const { return n; }

private:
    void setModelViewMatrix();
    // How far from the eye the view's nearest drawn points can lie, metres.
    double nearPlaneReach() const;
    // Every move that places the eye ends inside the room, clear of its walls, floor and wall tops by
    // nearPlaneReach().
    void keepEyeInsideRoom();

    Vector eye;
    Vector u;
    Vector v;
    Vector n;
    real viewAngle; // vertical field of view, degrees
    real aspect;    // width / height
    real nearDist;  // metres
    real farDist;   // metres
};

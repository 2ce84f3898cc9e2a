#pragma once

#include "Common/Types.h"
#include "Common/Vector.h"

class Camera;
class Session;
class ViewAiming;

// The mouse aims while the seat at the keyboard may aim and does nothing otherwise: a left drag
// turns the shot, a right drag circles the camera, the wheel sets the power; a left click that did
// not drag places the cue ball in hand, aims at a ball, or at the pot of the ball last clicked into
// a pocket. Window pixels from the top-left corner.
class MouseAim {
public:
    MouseAim(Session* session, Camera* camera, ViewAiming* view);

    // A pixel of a left drag turns the shot by this much, degrees; with Shift, ten times less.
    static constexpr real DRAG_DEGREES_PER_PIXEL = 0.02f;
    static constexpr real FINE_DRAG_DEGREES_PER_PIXEL = 0.002f;
    // A pixel of a right drag circles the camera by this much, degrees.
    static constexpr real CIRCLE_DEGREES_PER_PIXEL = 0.25f;

    // A button press or release (GLUT's buttons and states), the pointer moving with a button held
    // (fine: with Shift), and one step of the wheel (+1 away from the player, -1 towards).
    void button(int button, int state, int x, int y);
    void motion(int x, int y, bool fine);
    void wheel(int direction);
    // A new shot: a click on a pocket aims at no ball's pot until a ball is clicked.
    void newShot() { pointedBall = -1; }

private:
    // In a frame, with the cue ball in hand, a left click on the cloth inside the D puts it there.
    // Whether the ball was placed.
    bool placeCueBallInHand(int x, int y);
    // A left click that did not drag: on a ball, the shot aims at its centre; then on a pocket, at
    // the ghost ball that pots that ball into it.
    void pointAt(int x, int y);
    // Where the line of sight through the middle of that pixel meets the balls' plane; false where it
    // never comes down to it.
    bool ballPlaneUnder(int x, int y, Vector& onPlane) const;
    // The line of sight through the middle of that pixel: from the eye, unit; false where it never
    // comes down to the balls' plane.
    bool sightThrough(int x, int y, Vector& from, Vector& along) const;

    Session* session; // not owned
    Camera* camera;   // not owned
    ViewAiming* view; // not owned
    int dragButton = -1;  // the mouse button held, or -1
    int dragLastX = 0;    // where the pointer was at the last motion, pixels from the left
    bool dragMoved = false; // the pointer moved while the button was held
    int pointedBall = -1; // the ball a click last aimed at this shot, for a pot by a click on a pocket; -1: none
};

#pragma once

#include <functional>

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Opponent/CueStroke.h"
#include "UI/DragRate.h"

class Camera;
class Session;
class ViewAiming;

// The mouse aims while the seat at the keyboard may aim and does nothing otherwise: a left drag
// turns the shot (the quicker, the farther a pixel: DragRate), a right drag circles the camera, the
// wheel sets the power; a left click that did not drag places the cue ball in hand, aims at a ball,
// or at the pot of the ball last clicked into a pocket; a right drag with Shift up or down raises or
// lowers the cue instead of circling; the middle button held, the pointer drawn
// back and pushed through, strokes the cue and strikes the shot with the stroke's faults
// (CueStroke). Window pixels from the top-left corner.
class MouseAim {
public:
    MouseAim(Session* session, Camera* camera, ViewAiming* view);

    // A pixel of a slow left drag turns the shot by this much, degrees, a quick one more (DragRate);
    // with Shift, at any speed, ten times less than slow.
    static constexpr real DRAG_DEGREES_PER_PIXEL = static_cast<real>(DragRate::SLOW_DEGREES_PER_PIXEL);
    static constexpr real FINE_DRAG_DEGREES_PER_PIXEL = 0.002f;
    // A pixel of a right drag circles the camera by this much, degrees.
    static constexpr real CIRCLE_DEGREES_PER_PIXEL = 0.25f;
    // With Shift, a pixel of a right drag up raises the cue by this much (down lowers it), degrees:
    // from level to the highest in 400 pixels.
    static constexpr real ELEVATION_DEGREES_PER_PIXEL = 0.2f;

    // A button press or release (GLUT's buttons and states), the pointer moving with a button held
    // (fine: with Shift), and one step of the wheel (+1 away from the player, -1 towards).
    void button(int button, int state, int x, int y);
    void motion(int x, int y, bool fine);
    void wheel(int direction);
    // A new shot: a click on a pocket aims at no ball's pot until a ball is clicked.
    void newShot() { pointedBall = -1; }
    // The clock the pointer's moves are timed by, milliseconds (GLUT's elapsed time in the game).
    // Without one a drag turns at the slow rate and a stroke's times are all zero (its roughness
    // unmeasured).
    void setClock(std::function<int()> milliseconds) { clock = std::move(milliseconds); }
    // How far the pointer is drawn back in a stroke of the cue, pixels; -1 outside one.
    int strokeDrawnBack() const;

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
    // The cue raised by the pointer's move up, pixels (negative: lowered).
    void raiseCue(int pixelsUp);
    // The clock's time now, or 0 without one.
    int now() const;
    // How far a left drag of so many pixels turns the shot, degrees, at its speed.
    double leftDragDegrees(int pixels, bool fine);

    Session* session; // not owned
    Camera* camera;   // not owned
    ViewAiming* view; // not owned
    int dragButton = -1;  // the mouse button held, or -1
    int dragLastX = 0;    // where the pointer was at the last motion, pixels from the left
    int dragLastY = 0;    // and from the top
    bool dragMoved = false; // the pointer moved while the button was held
    // The ball a click last aimed at this shot, for a pot by a click on a pocket; -1: none.
    int pointedBall = -1;
    DragRate dragRate;          // of the left drag
    CueStroke stroke;           // of the middle button
    std::function<int()> clock; // milliseconds; may be empty
};

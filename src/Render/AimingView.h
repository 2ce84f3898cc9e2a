#pragma once

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Render/Camera.h"

// Which way the shot goes, and the views the player aims from. As designed, the shot goes the way
// the camera looks; only circling the camera with the mouse from a free view (or the top view) holds
// the shot still while the camera moves. Behind the cue ball the view follows the shot as it turns;
// the top view looks straight down on the whole table, and the table turns under the shot, which
// points up the picture as it does from behind the cue ball.
// Behind the cue ball the camera keys move the view about the cue ball, which stays where it is in
// the picture: the circling and sideways keys turn the shot and the view with it, the others bring
// the eye nearer or farther, higher or lower, or tilt or roll the view, the shot staying as it is.
// Angles in degrees; a positive turn takes the shot to the left: of the picture (turnShot), or for a
// player behind the cue ball (circleCamera).
class AimingView {
public:
    enum class Mode { FREE, BEHIND, TOP };
    // The designed camera keys' turns: roll, circle (rotate) and tilt (pitch), each by a positive
    // angle in the sense of the camera's own.
    enum class Turn { ROLL, CIRCLE, TILT };
    // Behind the cue ball the eye comes no nearer the ball than this, nor goes farther, metres.
    static constexpr real NEAREST_BEHIND = 0.2f;
    static constexpr real FARTHEST_BEHIND = 3.0f;

    explicit AimingView(Camera* camera);

    // The shot's backward axis, as the strike and the preview take it (the camera's getN() unless
    // the shot is held apart from the camera).
    Vector strikeNormal() const;
    Mode mode() const { return current; }

    // The player moved the camera with a designed key: the shot goes the way it now looks.
    void cameraMoved();
    // Turns the shot about the cue ball so that its line moves to the left in the picture: from
    // behind the ball and from above the view follows it, a free view circles the cue ball with it.
    void turnShot(const Vector& cueBall, real degreesLeftOnScreen);
    // The one way to give the shot a direction (unit, in the table plane, where the cue ball goes):
    // the camera goes behind the cue ball on that line; the top view turns with it instead.
    void aimAlong(const Vector& cueBall, const Vector& direction);
    // Circles the camera round the point it looks at; the shot stays as it is, except behind the cue
    // ball, where circling is turning the shot.
    void circleCamera(const Vector& cueBall, real degreesLeft);
    void lookFromBehind(const Vector& cueBall);
    // The designed camera keys: a slide of so many metres right, up and back, or a turn of so many
    // degrees. Behind the cue ball, while the player aims (cueBall, else null), they move the view
    // about the ball: right and left turn the shot by the angle of the slide at the eye's distance
    // from the ball, to the right for a slide to the right; up and down carry the eye round the
    // ball, back and forward along the line of sight to it; a circle turns the shot as the camera's
    // circling turns its name's way (a positive angle, 'A', to the left); a tilt carries the eye
    // round the ball so the view tilts by the angle, and a roll turns the view about the line of
    // sight to the ball. Anywhere else the camera makes its own move and the shot goes its way.
    void slideByKey(const Vector* cueBall, real right, real up, real back);
    void turnByKey(const Vector* cueBall, Turn turn, real degrees);
    // Into the top view, and back to the view the player left for it, turned by as much as the shot
    // turned meanwhile.
    void toggleTopView(const Vector& cueBall);

private:
    void hold();
    // Behind the cue ball: the shot and the view turn together about the ball.
    void turnBehindBall(const Vector& cueBall, real degreesLeft);
    // Carries the eye round the ball in the vertical plane of the shot, radians (positive: up); a
    // step that would take the eye below the lowest it may be, or past the vertical, is not made.
    void raiseEyeRoundBall(const Vector& cueBall, double radians);
    void rollAboutSightOfBall(const Vector& cueBall, double radians);
    // Behind the cue ball (not null), where it was when the view went behind it.
    bool isBehind(const Vector* cueBall) const;
    // Turns the whole view, eye and axes, about the axis (unit) through the point, radians.
    void turnViewAbout(const Vector& point, const Vector& axis, double radians);
    // Gives the camera back the view angle it had before the top view, if it is in the top view.
    void leaveTopView();

    Camera* camera; // not owned
    Mode current;
    bool held;          // the shot has a direction of its own, apart from the camera's
    Vector heldNormal;  // that direction's backward axis, while held
    Camera::View before; // the view the top view was entered from
    Mode modeBefore;
    Vector normalBefore;
    bool heldBefore;
    real angleBefore; // degrees
    Vector behindBall; // where the cue ball was when the view last went behind it
};

#pragma once

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Render/Camera.h"

// Which way the shot goes, and the views the player aims from. As designed, the shot goes the way
// the camera looks; only circling the camera with the mouse from a free view (or the top view) holds
// the shot still while the camera moves. Behind the cue ball the view follows the shot as it turns;
// the top view looks straight down on the whole table, and the table turns under the shot, which
// points up the picture as it does from behind the cue ball.
// Angles in degrees; a positive turn takes the shot to the left: of the picture (turnShot), or for a
// player behind the cue ball (circleCamera).
class AimingView {
public:
    enum class Mode { FREE, BEHIND, TOP };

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
    // Into the top view, and back to the view the player left for it, turned by as much as the shot
    // turned meanwhile.
    void toggleTopView(const Vector& cueBall);

private:
    void hold();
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
};

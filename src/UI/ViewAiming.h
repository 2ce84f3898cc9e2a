#pragma once

#include "Common/Types.h"
#include "Common/Vector.h"
#include "Render/AimingView.h"
#include "Session/SessionListener.h"
#include "UI/BallAim.h"

class Camera;
class Session;

// The player aiming with the view: the designed camera keys, fine aim, the ball aim, the view from
// behind and the top view. The shot goes the way the view shows it, set as the session's aim from
// the seat at the keyboard wherever that seat may aim; the aim the session sets otherwise (the
// computer's, the coach's) is shown: the view goes behind the cue ball on it.
class ViewAiming : public SessionListener {
public:
    ViewAiming(Session* session, Camera* camera);
    ~ViewAiming() override;
    ViewAiming(const ViewAiming&) = delete;
    ViewAiming& operator=(const ViewAiming&) = delete;

    // One press of ',' or '.' turns the shot direction by this much, degrees; '[' and ']' ten times less.
    static constexpr real FINE_AIM_DEGREES = 0.1f;
    static constexpr real FINEST_AIM_DEGREES = 0.01f;

    // The seat at the keyboard may aim now (and there is a cue ball to aim).
    bool mayAim() const;
    // The shot goes the way the view shows it, if the seat at the keyboard may aim.
    void aimFromView();
    // Gives the shot a direction (unit, in the table plane, where the cue ball goes) from the seat
    // at the keyboard: the camera goes behind the cue ball on that line (the top view turns with it).
    void aimAlong(const Vector& direction);

    // The designed camera keys, in steps of a slide (right, up, back) or of a turn (a roll, a circle,
    // which orbits the point looked at, or a tilt): the shot goes the way the camera looks after;
    // behind the cue ball, while the seat may aim, they move the view about the ball
    // (AimingView::slideByKey, turnByKey).
    void slideCamera(int right, int up, int back);
    void turnCamera(AimingView::Turn turn, int steps);
    // Turns the shot about the cue ball, so a view from behind stays on the shot line; positive takes
    // the shot to the left in the picture.
    void turnShot(real degreesLeft);
    // Circles the camera about the point it looks at (AimingView::circleCamera), degrees to the left.
    void circleCamera(real degreesLeft);
    // The ball 'b' (+1) or 'B' (-1) aims at next.
    void aimAtBall(int step);
    void lookFromBehind();
    void toggleTopView();
    // A new shot: 'b' offers the nearest ball first again.
    void newShot() { ballAim.newShot(); }

    // The view's backward axis: the cue ball leaves along its negative.
    Vector strikeNormal() const { return aiming.strikeNormal(); }
    const AimingView& getAiming() const { return aiming; }

    // The session's aim, shown: the view goes behind the cue ball on it.
    void aimSet(const Vector& direction) override;
    // The view the player has is the aim a person's turn begins with.
    void turnBegan(int seat) override;

private:
    // Changes the view about the cue ball where the seat may aim; the shot goes the way it then shows.
    void changeView(void (AimingView::*change)(const Vector& cueBall));
    Vector cueBall() const;

    Session* session; // not owned
    AimingView aiming;
    BallAim ballAim; // which ball 'b' and 'B' aim at
};

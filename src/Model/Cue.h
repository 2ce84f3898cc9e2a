#pragma once

#include "Common/Types.h"
#include "Common/Vector.h"

#include <vector>

class Shot;
class TextureManager;

// The cue while the player aims: it lies behind the cue ball along the shot, its tip where the
// strike will meet the ball (the shot's tip offset), drawn back farther the harder the shot; at the
// strike it makes a short stroke forward through where the ball was and is then put away. It rises
// gently towards the butt, as a cue resting on a bridge does, so that from behind the cue ball it
// runs below the line of sight to the ball and the preview ahead of it; raised for a shot (its
// elevation), it tilts up at that angle. Where a ball or the rail lies behind the cue ball it rises
// over them, as a player's cue would, never through them; where no elevation clears them (a ball
// touching the cue ball behind, a cue ball against the cushion) it is drawn from its butt only up to
// what is in the way.
class Cue {
public:
    static constexpr real LENGTH = 1.45f;       // metres, tip to butt
    static constexpr real TIP_RADIUS = 0.005f;  // metres
    static constexpr real BUTT_RADIUS = 0.015f; // metres
    // Drawn back from the ball this far for the gentlest shot, and this much more for the hardest.
    static constexpr real NEAREST_GAP = 0.01f; // metres
    static constexpr real DRAW_BACK = 0.2f;    // metres
    // The stroke reaches this far past the point of contact in STROKE_SECONDS; the cue stays there
    // until STROKE_SHOWN_SECONDS after the strike.
    static constexpr real FOLLOW_THROUGH = 0.04f; // metres
    static constexpr double STROKE_SECONDS = 0.1;
    static constexpr double STROKE_SHOWN_SECONDS = 0.3;

    Cue();
    ~Cue();
    Cue(const Cue&) = delete;
    Cue& operator=(const Cue&) = delete;

    // A stroke of the mouse draws the cue back a millimetre a pixel, up to this far, metres.
    static constexpr real STROKE_METRES_PER_PIXEL = 0.001f;
    static constexpr real FARTHEST_STROKE = 0.4f;
    // While a stroke of the mouse is made, the next aims follow it: the tip this far back behind the
    // gentlest shot's gap (pixels drawn back); negative: no stroke, the power sets how far.
    void followStroke(int pixelsBack) { strokePixels = pixelsBack; }
    // Behind the cue ball (its centre, metres) for the shot in hand; shown until the strike.
    void aim(const Vector& cueBall, const Shot& shot, const std::vector<Vector>& otherBalls = {});
    // How steeply the cue rises towards its butt, degrees above the table: the shot's elevation, at
    // least the lowest, more where a ball or the rail would be in the way (other balls: their
    // centres, metres).
    double getElevation() const { return elevationDegrees; }
    static constexpr double LOWEST_ELEVATION_DEGREES = 4;
    static constexpr double HIGHEST_ELEVATION_DEGREES = 60;
    // Begins the stroke from where the cue was last aimed.
    void strike();
    // The stroke goes on by this many seconds of the shot.
    void advance(double seconds);
    // Whether there is a cue to draw: aimed and not struck, or in its stroke.
    bool isShown() const;
    // Lit, textured with the stick texture; leaves lighting on and texturing off.
    void draw();

    // World points (metres) whose hull holds the cue as drawn: the corners of the cubes as wide as
    // the butt round both ends; none while it is not shown.
    std::vector<Vector> hull() const;
    // The cue's ends as drawn, metres: the middle of the tip's face and of the butt.
    Vector tipEnd() const;
    Vector buttEnd() const;

private:
    // Towards the tip along the cue, of unit length.
    Vector axis() const { return axisAt(elevationDegrees); }
    Vector axisAt(double degrees) const;
    // Whether the cue, risen by that much, passes clear of the balls and over the rail.
    bool clearAt(double degrees, const std::vector<Vector>& otherBalls) const;
    // How far back from the contact point, metres, the cue risen by that much first meets a ball
    // or the rail, going back from its butt; 0 when it meets nothing.
    double blockedBackTo(double degrees, const std::vector<Vector>& otherBalls) const;
    void riseToTheShortestCut(double lowest, const std::vector<Vector>& otherBalls);
    // The cue's radius this far back from the contact point while aiming, metres.
    double radiusAt(double back) const;
    // How much of the cue is drawn, from its butt, metres.
    real drawnLength() const;
    // How far the tip stands back from the point of contact now, metres (negative: past it).
    real gapNow() const;

    TextureManager* textMan;
    void* quadric;     // a GLUquadric, made on the first draw
    Vector contact;    // where the tip meets the cue ball, metres
    Vector direction;  // the shot's, unit, horizontal
    double elevationDegrees; // how steeply the cue rises towards its butt
    real gap;          // metres back from the contact point while aiming
    real cutBack;      // metres back from the contact point that the drawn cue stops short, or 0
    int strokePixels;  // drawn back by a stroke of the mouse; negative: none
    bool aimed;        // there is a pose to draw
    bool striking;     // the stroke has begun
    double sinceStrike; // seconds
};

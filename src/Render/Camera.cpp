#include "Render/Camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Common/Constants.h"

namespace {

const double DEGREES_TO_RADIANS = 0.0174532925; // 3.14159265 / 180
// Sliding never takes the eye lower than this above the ball plane, metres.
const double MIN_EYE_HEIGHT = 0.105;
// The room the eye stays in: square, its walls at x and z = +-ROOM_HALF_SIZE, standing on the floor
// TABLEHEIGHT below the ball plane, metres.
const double ROOM_HALF_SIZE = SCENEWIDTH / 2;
const double FLOOR_Y = -TABLEHEIGHT;
const double WALL_TOP_Y = FLOOR_Y + ROOM_WALL_HEIGHT;
// Below this length a direction is taken as having no usable part left (metres, or unit-free for axes).
const real DEGENERATE_LENGTH = 1e-6f;

// The view from behind a ball: the eye this far back along the shot line and this high above the
// ball plane, aimed at the point of the plane this far ahead of the ball, metres. The ball then lies
// about 12 degrees below the middle of the view, a fifth of the window's height above its bottom,
// and the eye looks down on the shot line steeply enough (about 40 degrees at the ball, 19 degrees
// a metre ahead) for the object ball's path to read as a line rather than edge-on.
const real BEHIND_BACK = 0.6f;
const real BEHIND_HEIGHT = 0.5f;
const real BEHIND_AHEAD = 0.33f;

// The outer corners of the table's frame, on the ball plane: the top view keeps all of them in the
// picture, metres.
const real FRAME_HALF_WIDTH = static_cast<real>(TABLEWIDTH / 2) + CUSHIONSIZE;
const real FRAME_HALF_LENGTH = static_cast<real>(TABLELENGTH / 2) + CUSHIONSIZE;

// The top view stands this much higher than the lowest that fits the table, for a border round it.
const double TOP_VIEW_MARGIN = 1.04;

struct CosSin {
    real cs;
    real sn;
};

CosSin cosSinOfDegrees(real angle) {
    const double radians = DEGREES_TO_RADIANS * angle;
    return CosSin{static_cast<real>(std::cos(radians)), static_cast<real>(std::sin(radians))};
}

// Turns the horizontal part of w about the vertical axis, keeping its height. A positive angle turns
// +z towards -x.
Vector turnedAboutVertical(const Vector& w, const CosSin& t) {
    return Vector(w.getX() * t.cs - w.getZ() * t.sn, w.getY(), w.getX() * t.sn + w.getZ() * t.cs);
}

// Some axis at a right angle to the unit vector w.
Vector anyAxisSquareTo(const Vector& w) {
    const Vector across = Vector(0, 1, 0) % w;
    return across.magnitude() > DEGENERATE_LENGTH ? across : Vector(1, 0, 0) % w;
}

} // namespace

Camera::Camera()
    : eye(1, 1, 1), u(0, 0, 1), v(0, 1, 0), n(-1, 0, 0), viewAngle(0), aspect(1), nearDist(1), farDist(2) {}

void Camera::setModelViewMatrix() {
    const Vector eVec = eye;
    // One column of the matrix per line.
    // clang-format off
    const real m[16] = {u.getX(),  v.getX(),  n.getX(),  0,
                        u.getY(),  v.getY(),  n.getY(),  0,
                        u.getZ(),  v.getZ(),  n.getZ(),  0,
                        -eVec * u, -eVec * v, -eVec * n, 1};
    // clang-format on
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m);
}

// The frame must stay whole whatever it is given: an eye on the point it looks at keeps its old view
// direction, and an up direction along the view keeps the old right axis made square to the new view.
void Camera::set(Vector Eye, Vector look, Vector up) {
    eye = Eye;
    keepEyeInsideRoom();
    Vector back = eye - look;
    if (back.magnitude() <= DEGENERATE_LENGTH)
        back = n;
    Vector right = up % back;
    n = back.unit();
    if (right.magnitude() <= DEGENERATE_LENGTH)
        right = u - n * (u * n);
    if (right.magnitude() <= DEGENERATE_LENGTH)
        right = anyAxisSquareTo(n);
    u = right.unit();
    v = n % u;
    setModelViewMatrix();
}

void Camera::setShape(real vAng, real asp, real nearD, real farD) {
    viewAngle = vAng;
    aspect = asp;
    nearDist = nearD;
    farDist = farD;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(viewAngle, aspect, nearDist, farDist);
}

void Camera::setStartShape() {
    setShape(START_VIEW_ANGLE, START_ASPECT, START_NEAR, START_FAR);
}

void Camera::setStartView() {
    setStartShape();
    set(START_EYE, START_LOOK, START_UP);
}

void Camera::setAspect(real asp) {
    setShape(viewAngle, asp, nearDist, farDist);
    glMatrixMode(GL_MODELVIEW);
}

void Camera::setViewAngle(real vAng) {
    setShape(vAng, aspect, nearDist, farDist);
    glMatrixMode(GL_MODELVIEW);
}

void Camera::setView(const View& view) {
    eye = view.eye;
    u = view.u;
    v = view.v;
    n = view.n;
    setModelViewMatrix();
}

// Every axis turns with the eye, so the frame stays orthonormal and the view keeps its tilt.
void Camera::orbitAbout(const Vector& pivot, real angle) {
    const CosSin t = cosSinOfDegrees(angle);
    eye = pivot + turnedAboutVertical(eye - pivot, t);
    u = turnedAboutVertical(u, t);
    v = turnedAboutVertical(v, t);
    n = turnedAboutVertical(n, t);
    keepEyeInsideRoom();
    setModelViewMatrix();
}

// The corners of the near clipping plane lie farthest from the eye of all it shows; an eye farther
// than that from every wall, the floor and the height of the walls sees neither through them nor
// over them, whichever way it looks.
double Camera::nearPlaneReach() const {
    const double halfHeight = std::tan(DEGREES_TO_RADIANS * viewAngle / 2);
    const double halfWidth = halfHeight * aspect;
    return nearDist * std::sqrt(1 + halfHeight * halfHeight + halfWidth * halfWidth);
}

namespace {
// A point in the eye's frame: x right, y up, z backwards (what the view shows has z < 0).
struct EyePoint {
    double x, y, z;
};
// The half-space x * p.x + y * p.y + z * p.z + d >= 0 of the eye's frame.
struct HalfSpace {
    double x, y, z, d;
    double of(const EyePoint& p) const { return x * p.x + y * p.y + z * p.z + d; }
};

// The part of a convex polygon inside a half-space (one step of Sutherland and Hodgman's clipping).
std::vector<EyePoint> clipped(const std::vector<EyePoint>& polygon, const HalfSpace& h) {
    std::vector<EyePoint> inside;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const EyePoint& a = polygon[i];
        const EyePoint& b = polygon[(i + 1) % polygon.size()];
        const double fa = h.of(a), fb = h.of(b);
        if (fa >= 0)
            inside.push_back(a);
        if ((fa >= 0) != (fb >= 0)) {
            const double t = fa / (fa - fb);
            inside.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
        }
    }
    return inside;
}
} // namespace

// The open top of the room is the square at the height of the walls; a line of sight leaves the room
// there exactly when it shows some of that square. The square is clipped to the view's pyramid: the
// near plane and the four sides through the eye.
bool Camera::seesOverWalls() const {
    std::vector<EyePoint> opening;
    for (const auto& [x, z] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        const Vector corner(static_cast<real>(x * ROOM_HALF_SIZE), static_cast<real>(WALL_TOP_Y),
                            static_cast<real>(z * ROOM_HALF_SIZE));
        const Vector fromEye = corner - eye;
        opening.push_back({fromEye * u, fromEye * v, fromEye * n});
    }
    const double halfHeight = std::tan(DEGREES_TO_RADIANS * viewAngle / 2);
    const double halfWidth = halfHeight * aspect;
    const HalfSpace view[] = {{0, 0, -1, -nearDist},      {-1, 0, -halfWidth, 0}, {1, 0, -halfWidth, 0},
                              {0, -1, -halfHeight, 0}, {0, 1, -halfHeight, 0}};
    for (const HalfSpace& side : view)
        opening = clipped(opening, side);
    return !opening.empty();
}

void Camera::keepEyeInsideRoom() {
    const double reach = nearPlaneReach();
    const double side = ROOM_HALF_SIZE - reach;
    eye.setX(static_cast<real>(std::clamp<double>(eye.getX(), -side, side)));
    eye.setY(static_cast<real>(std::clamp<double>(eye.getY(), FLOOR_Y + reach, WALL_TOP_Y - reach)));
    eye.setZ(static_cast<real>(std::clamp<double>(eye.getZ(), -side, side)));
}

// Eye, ball and look point lie in the vertical plane of the shot line, so the horizontal part of
// the new n points the way the old one did.
void Camera::lookFromBehind(const Vector& ball) {
    lookAlong(ball, getN());
}

void Camera::lookAlong(const Vector& ball, const Vector& normal) {
    const Vector back = Vector(normal.getX(), 0, normal.getZ()).unit();
    const Vector onPlane(ball.getX(), 0, ball.getZ());
    const Vector eyeAt = onPlane + back * BEHIND_BACK + Vector(0, BEHIND_HEIGHT, 0);
    set(eyeAt, onPlane - back * BEHIND_AHEAD, Vector(0, 1, 0));
}

// The frame's corners lie on a circle round the table's centre; a view that holds the circle holds
// the table however it is turned.
void Camera::lookDownOnTable(const Vector& normal) {
    setViewAngle(TOP_VIEW_ANGLE);
    const double halfHeight = std::tan(DEGREES_TO_RADIANS * viewAngle / 2); // per metre of depth
    const double halfView = std::min(halfHeight, halfHeight * aspect);
    const double cornerReach = std::hypot(FRAME_HALF_WIDTH, FRAME_HALF_LENGTH); // metres
    const real height = static_cast<real>(cornerReach / halfView * TOP_VIEW_MARGIN) + CUSHIONHEIGHT;
    const Vector ahead = -Vector(normal.getX(), 0, normal.getZ()).unit();
    set(Vector(0, height, 0), Vector(0, 0, 0), ahead);
}

Vector Camera::turnedLeft(const Vector& w, real degrees) {
    return turnedAboutVertical(w, cosSinOfDegrees(-degrees));
}

void Camera::slide(real delU, real delV, real delN) {
    eye += u * delU + v * delV + n * delN;
    if (eye.getY() <= MIN_EYE_HEIGHT)
        eye.setY(static_cast<real>(MIN_EYE_HEIGHT));
    keepEyeInsideRoom();
    setModelViewMatrix();
}

void Camera::roll(real angle) {
    const CosSin t = cosSinOfDegrees(angle);
    const Vector old = u;
    u = old * t.cs - v * t.sn;
    v = old * t.sn + v * t.cs;
    setModelViewMatrix();
}

// The pitch turns n in the plane of v and n. Where n's part along the heading h would pass zero, the
// view looks straight down or up; the angle is cut short there: n.h cos a - v.h sin a stays >= 0.
void Camera::pitch(real angle) {
    const Vector heading = getN();
    const double along = std::max(0.0, static_cast<double>(n * heading)), upAlong = v * heading;
    const double toVertical = std::atan2(along, angle > 0 ? upAlong : -upAlong) / DEGREES_TO_RADIANS;
    if (toVertical >= 0 && toVertical < std::abs(angle))
        angle = static_cast<real>(angle > 0 ? toVertical : -toVertical);
    const CosSin t = cosSinOfDegrees(angle);
    const Vector old = v;
    v = old * t.cs + n * t.sn;
    n = n * t.cs - old * t.sn;
    setModelViewMatrix();
}

void Camera::yaw(real angle) {
    const CosSin t = cosSinOfDegrees(angle);
    const Vector old = n;
    n = old * t.cs + u * t.sn;
    u = u * t.cs - old * t.sn;
    setModelViewMatrix();
}

// Orbiting needs a pivot the player can see: the point of the ball plane in the middle of the view,
// no farther than the far clipping plane. Looking level or upwards the view line meets the plane
// behind the eye or nowhere, and a view that only grazes the plane meets it out of sight, where an
// orbit would throw the eye out of the room. Then the camera turns on the spot instead: the view turns
// by the same angle and in the same sense as an orbit would turn it, and the eye stays where it is.
void Camera::rotate(real angle) {
    const CosSin t = cosSinOfDegrees(angle);
    const Vector worldUp(0, 1, 0);
    if (n.getY() != 0) {
        const real tHit = (-eye.getY()) / n.getY();
        if (tHit < 0 && -tHit <= farDist) {
            const Vector look = eye + n * tHit;
            const Vector offset = eye - look;
            eye = look + turnedAboutVertical(offset, t);
            set(eye, look, worldUp);
            return;
        }
    }
    set(eye, eye - turnedAboutVertical(n, t), worldUp);
}

// Looking straight down or up the backward axis has no horizontal part; the right axis, which is then
// level, still tells which way the camera faces across the table.
Vector Camera::getN() const {
    const Vector horizontal(n.getX(), 0, n.getZ());
    if (horizontal.magnitude() > DEGENERATE_LENGTH)
        return horizontal.unit();
    const Vector fromRight = u % Vector(0, 1, 0);
    if (fromRight.magnitude() > DEGENERATE_LENGTH)
        return fromRight.unit();
    return Vector(0, 0, -1); // a frame cannot have both axes vertical; this only keeps the result finite
}

bool Camera::ballPlaneAt(double across, double up, Vector& onPlane) const {
    const double halfHeight = std::tan(DEGREES_TO_RADIANS * viewAngle / 2);
    const Vector sight = -n + u * static_cast<real>(across * halfHeight * aspect) + v * static_cast<real>(up * halfHeight);
    if (!(sight.getY() < 0) || !(eye.getY() > 0))
        return false;
    const real reach = -eye.getY() / sight.getY();
    const Vector hit = eye + sight * reach;
    onPlane = Vector(hit.getX(), 0, hit.getZ());
    return true;
}

#include "Render/TableQuarter.h"

#include <GL/glu.h>

#include <cmath>
#include <deque>
#include <vector>

#include "Common/Constants.h"
#include "Common/PocketGeometry.h"

namespace {
using Point = PocketGeometry::Point;

const double HALF_WIDTH = TABLEWIDTH / 2;   // side cushion line
const double HALF_LENGTH = TABLELENGTH / 2; // end cushion line
const double RAIL_TOP = CUSHIONHEIGHT;
const double FRAME_SIDE = HALF_WIDTH + CUSHIONSIZE;
const double FRAME_END = HALF_LENGTH + CUSHIONSIZE;
const GLfloat CLOTH_REPEATS = 5; // per edge of the quarter
const int NOSE_SEGMENTS = 12;    // along each jaw's rounded nose
const int HOLE_SEGMENTS = 32;    // round the back of a corner hole; half as many for a middle
// The pockets are cups this deep below the cloth, metres: their bottoms hide the legs beneath.
const double HOLE_BOTTOM = -0.08;
const double RIM_WIDTH = 0.006; // metres of rail top round a hole
const double RIM_LIFT = 0.0005; // above the rail top, so that the rim wins the depth test
const GLfloat POCKET_DARK[] = {0.02f, 0.02f, 0.02f};
const GLfloat RIM_BRASS[] = {0.55f, 0.42f, 0.2f};
// The cushions' tops, covered in the cloth, reach this far out from their noses before the wooden
// rail begins, metres: about the width of a snooker cushion's rubber.
const double CUSHION_TOP_WIDTH = 0.05;

Point at(double radians, Point centre, double radius) {
    return {centre.x + radius * std::cos(radians), centre.z + radius * std::sin(radians)};
}

// The quarter's outlines, worked out once from the pockets' geometry.
struct Outlines {
    std::vector<Point> middleWall; // from the nose end to the fall line
    std::vector<Point> sideWall;   // the corner's jaw on the side cushion
    std::vector<Point> endWall;    // the corner's jaw on the end cushion
    // A hole is the half disc beyond its fall line between the two jaws' walls.
    Point cornerHole;
    double cornerRadius;
    double fromEndWall; // angle of the end wall's last point about the hole, radians
    double toSideRail;  // where the back of the hole crosses the side cushion line
    Point middleHole;
    double middleRadius;

    Outlines() {
        const PocketGeometry& g = PocketGeometry::table();
        middleWall = g.middleWall(NOSE_SEGMENTS);
        sideWall = g.cornerSideWall(NOSE_SEGMENTS);
        endWall = g.cornerEndWall(NOSE_SEGMENTS);
        const Point e = endWall.back();
        const Point s = sideWall.back();
        cornerHole = {(e.x + s.x) / 2, (e.z + s.z) / 2};
        cornerRadius = std::hypot(e.x - s.x, e.z - s.z) / 2;
        fromEndWall = std::atan2(e.z - cornerHole.z, e.x - cornerHole.x);
        const double across = HALF_WIDTH - cornerHole.x;
        toSideRail = std::atan2(std::sqrt(cornerRadius * cornerRadius - across * across), across);
        middleHole = {middleWall.back().x, 0};
        middleRadius = middleWall.back().z;
    }
    // The back of the corner hole, clockwise from the angle `from` to `to`, both ends included.
    std::vector<Point> cornerBack(double from, double to) const {
        std::vector<Point> points;
        const int segments = std::max(1, static_cast<int>(std::ceil(HOLE_SEGMENTS * (from - to) / PI)));
        for (int i = 0; i <= segments; ++i)
            points.push_back(at(from + (to - from) * i / segments, cornerHole, cornerRadius));
        return points;
    }
    std::vector<Point> wholeCornerBack() const { return cornerBack(fromEndWall, fromEndWall - PI); }
    // The quarter of the middle hole, clockwise from the jaw's wall to the middle of the pocket.
    std::vector<Point> middleBack() const {
        std::vector<Point> points;
        for (int i = 0; i <= HOLE_SEGMENTS / 2; ++i)
            points.push_back(at(PI / 2 - (PI / 2) * i / (HOLE_SEGMENTS / 2), middleHole, middleRadius));
        return points;
    }
};

const Outlines& outlines() {
    static const Outlines quarter;
    return quarter;
}

void append(std::vector<Point>& to, const std::vector<Point>& points, bool reversed = false,
            bool skipFirst = false) {
    const int n = static_cast<int>(points.size());
    for (int k = skipFirst ? 1 : 0; k < n; ++k)
        to.push_back(points[static_cast<std::size_t>(reversed ? n - 1 - k : k)]);
}

// How a flat surface of the quarter takes its texture, from a point of it.
enum class Mapping { CLOTH, END_RAIL, SIDE_RAIL };

struct TessVertex {
    GLdouble xyz[3];
    GLfloat s;
    GLfloat t;
};

TessVertex vertexAt(double x, double y, double z, Mapping mapping) {
    switch (mapping) {
    case Mapping::CLOTH:
        return {{x, y, z},
                static_cast<GLfloat>(z / HALF_LENGTH * CLOTH_REPEATS),
                static_cast<GLfloat>(x / HALF_WIDTH * CLOTH_REPEATS)};
    case Mapping::END_RAIL:
        return {{x, y, z},
                static_cast<GLfloat>(x / HALF_WIDTH),
                static_cast<GLfloat>((z - HALF_LENGTH) / CUSHIONSIZE)};
    case Mapping::SIDE_RAIL:
        break;
    }
    return {
        {x, y, z}, static_cast<GLfloat>(z / FRAME_END), static_cast<GLfloat>((x - HALF_WIDTH) / CUSHIONSIZE)};
}

void GLAPIENTRY emitVertex(void* data) {
    const TessVertex* v = static_cast<const TessVertex*>(data);
    glTexCoord2f(v->s, v->t);
    glVertex3dv(v->xyz);
}

// The outlines are simple polygons; should the tessellator still split an edge, the new vertex takes
// the texture of its neighbours' weighted mean.
std::deque<TessVertex>* combined = nullptr;
void GLAPIENTRY combineVertices(GLdouble coords[3], void* data[4], GLfloat weight[4], void** out) {
    TessVertex v{{coords[0], coords[1], coords[2]}, 0, 0};
    for (int i = 0; i < 4; ++i)
        if (data[i] != nullptr) {
            v.s += weight[i] * static_cast<const TessVertex*>(data[i])->s;
            v.t += weight[i] * static_cast<const TessVertex*>(data[i])->t;
        }
    combined->push_back(v);
    *out = &combined->back();
}

// A flat, possibly concave outline of the plane at height y, cut into triangles by GLU.
void drawFlat(const std::vector<Point>& outline, double y, Mapping mapping) {
    std::vector<TessVertex> vertices;
    vertices.reserve(outline.size());
    for (const Point& p : outline)
        vertices.push_back(vertexAt(p.x, y, p.z, mapping));
    std::deque<TessVertex> extra;
    combined = &extra;
    GLUtesselator* tess = gluNewTess();
    using Callback = void(GLAPIENTRY*)();
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<Callback>(glBegin));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<Callback>(glEnd));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<Callback>(emitVertex));
    gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<Callback>(combineVertices));
    gluTessNormal(tess, 0, 1, 0);
    gluTessBeginPolygon(tess, nullptr);
    gluTessBeginContour(tess);
    for (TessVertex& v : vertices)
        gluTessVertex(tess, v.xyz, &v);
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    combined = nullptr;
}

// Upright quads along a line of points, from y0 to y1, facing its left as it is walked.
void drawUpright(const std::vector<Point>& line, double y0, double y1, bool withNormals) {
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Point a = line[i];
        const Point b = line[i + 1];
        if (withNormals) {
            const double length = std::hypot(b.x - a.x, b.z - a.z);
            glNormal3d(-(b.z - a.z) / length, 0, (b.x - a.x) / length);
        }
        glVertex3d(a.x, y0, a.z);
        glVertex3d(a.x, y1, a.z);
        glVertex3d(b.x, y1, b.z);
        glVertex3d(b.x, y0, b.z);
    }
    glEnd();
}

void drawHole(const std::vector<Point>& back, Point centre, const std::vector<Point>& front) {
    drawUpright(back, HOLE_BOTTOM, RAIL_TOP, false);
    drawUpright(front, HOLE_BOTTOM, 0, false);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3d(centre.x, HOLE_BOTTOM, centre.z);
    for (const Point& p : back)
        glVertex3d(p.x, HOLE_BOTTOM, p.z);
    glEnd();
}

// One cut of an outline by the line x = at (Axis::X) or z = at (Axis::Z): the part below the line or
// the part above it is kept.
enum class Axis { X, Z };
enum class Keep { BELOW, ABOVE };
struct Piece {
    Axis axis;
    double at; // metres
    Keep keep;
};

// The outline cut by one line (Sutherland and Hodgman's clipping by a half-plane). Where a concave
// outline leaves and enters the kept side more than once, the pieces stay joined along the line by
// edges of no width, which the tessellator fills with nothing.
std::vector<Point> clipped(const std::vector<Point>& outline, const Piece& cut) {
    const auto side = [&cut](const Point& p) {
        const double c = cut.axis == Axis::X ? p.x : p.z;
        return cut.keep == Keep::BELOW ? cut.at - c : c - cut.at;
    };
    std::vector<Point> kept;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point& a = outline[i];
        const Point& b = outline[(i + 1) % outline.size()];
        const double sa = side(a), sb = side(b);
        if (sa >= 0)
            kept.push_back(a);
        if ((sa >= 0) != (sb >= 0)) {
            const double t = sa / (sa - sb);
            kept.push_back({a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t});
        }
    }
    return kept;
}

void drawRim(const std::vector<Point>& back, Point centre, double radius) {
    const double outer = (radius + RIM_WIDTH) / radius;
    glBegin(GL_QUAD_STRIP);
    for (const Point& p : back) {
        glVertex3d(p.x, RAIL_TOP + RIM_LIFT, p.z);
        glVertex3d(centre.x + (p.x - centre.x) * outer, RAIL_TOP + RIM_LIFT,
                   centre.z + (p.z - centre.z) * outer);
    }
    glEnd();
}
} // namespace

void TableQuarter::drawCloth() {
    const Outlines& o = outlines();
    std::vector<Point> cloth = {{0, 0}, {o.middleHole.x, 0}};
    append(cloth, o.middleWall, true);
    append(cloth, o.sideWall);
    append(cloth, o.endWall, true);
    cloth.push_back({0, HALF_LENGTH});
    glNormal3f(0, 1, 0);
    drawFlat(cloth, 0, Mapping::CLOTH);
}

// The faces keep one texture coordinate of the cloth, so they show its plain colour.
void TableQuarter::drawCushionFaces() {
    const Outlines& o = outlines();
    glTexCoord2f(0, CLOTH_REPEATS);
    std::vector<Point> side;
    append(side, o.middleWall, true);
    append(side, o.sideWall);
    drawUpright(side, 0, RAIL_TOP, true);
    std::vector<Point> end;
    append(end, o.endWall, true);
    end.push_back({0, HALF_LENGTH});
    drawUpright(end, 0, RAIL_TOP, true);
}

namespace {
// The rail tops as they would be without the cushions' cloth: from the cushion lines out to the
// frame, round the pockets' holes.
std::vector<Point> endRailOutline() {
    const Outlines& o = outlines();
    std::vector<Point> endRail = {{0, HALF_LENGTH}};
    append(endRail, o.endWall);
    append(endRail, o.cornerBack(o.fromEndWall, o.toSideRail), false, true);
    endRail.push_back({HALF_WIDTH, FRAME_END});
    endRail.push_back({0, FRAME_END});
    return endRail;
}

std::vector<Point> sideRailOutline() {
    const Outlines& o = outlines();
    std::vector<Point> sideRail = {{o.middleHole.x + o.middleRadius, 0},
                                   {FRAME_SIDE, 0},
                                   {FRAME_SIDE, FRAME_END},
                                   {HALF_WIDTH, FRAME_END}};
    append(sideRail, o.cornerBack(o.toSideRail, o.fromEndWall - PI));
    append(sideRail, o.sideWall, true, true);
    append(sideRail, o.middleWall);
    std::vector<Point> middleBack = o.middleBack();
    middleBack.pop_back(); // the outline's first point
    append(sideRail, middleBack, false, true);
    return sideRail;
}

// The end rail's and the side rail's parts within the cushions' width of their cushion lines: the
// cushions' tops. The side cushion ends at the end cushion's line, beyond which lies the corner
// pocket and the wood behind it.
const Piece END_CUSHION_TOP[] = {{Axis::Z, HALF_LENGTH + CUSHION_TOP_WIDTH, Keep::BELOW}};
const Piece SIDE_CUSHION_TOP[] = {{Axis::X, HALF_WIDTH + CUSHION_TOP_WIDTH, Keep::BELOW},
                                  {Axis::Z, HALF_LENGTH, Keep::BELOW}};
const Piece END_RAIL_WOOD[] = {{Axis::Z, HALF_LENGTH + CUSHION_TOP_WIDTH, Keep::ABOVE}};
const Piece SIDE_RAIL_WOOD[] = {{Axis::X, HALF_WIDTH + CUSHION_TOP_WIDTH, Keep::ABOVE}};
const Piece CORNER_BEHIND_THE_SIDE_CUSHION[] = {{Axis::X, HALF_WIDTH + CUSHION_TOP_WIDTH, Keep::BELOW},
                                                {Axis::Z, HALF_LENGTH, Keep::ABOVE}};

template <std::size_t N> std::vector<Point> pieceOf(std::vector<Point> outline, const Piece (&cuts)[N]) {
    for (const Piece& cut : cuts)
        outline = clipped(outline, cut);
    return outline;
}
} // namespace

void TableQuarter::drawCushionTops() {
    glNormal3f(0, 1, 0);
    drawFlat(pieceOf(endRailOutline(), END_CUSHION_TOP), RAIL_TOP, Mapping::CLOTH);
    drawFlat(pieceOf(sideRailOutline(), SIDE_CUSHION_TOP), RAIL_TOP, Mapping::CLOTH);
}

void TableQuarter::drawRailTops() {
    glNormal3f(0, 1, 0);
    drawFlat(pieceOf(endRailOutline(), END_RAIL_WOOD), RAIL_TOP, Mapping::END_RAIL);
    drawFlat(pieceOf(sideRailOutline(), SIDE_RAIL_WOOD), RAIL_TOP, Mapping::SIDE_RAIL);
    drawFlat(pieceOf(sideRailOutline(), CORNER_BEHIND_THE_SIDE_CUSHION), RAIL_TOP, Mapping::SIDE_RAIL);
}

// The colour and the texturing the list found are given back, so that it changes no state.
void TableQuarter::drawPocketInsides() {
    const Outlines& o = outlines();
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_TEXTURE_2D);
    glColor3fv(POCKET_DARK);
    const std::vector<Point> cornerBack = o.wholeCornerBack();
    drawHole(cornerBack, o.cornerHole, {o.sideWall.back(), o.endWall.back()});
    const std::vector<Point> middleBack = o.middleBack();
    drawHole(middleBack, o.middleHole, {{o.middleHole.x, 0}, o.middleWall.back()});
    glColor3fv(RIM_BRASS);
    drawRim(cornerBack, o.cornerHole, o.cornerRadius);
    drawRim(middleBack, o.middleHole, o.middleRadius);
    glPopAttrib();
}

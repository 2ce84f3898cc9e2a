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
// The pocket's leather is folded over the rail top round its hole this wide, metres, and lies
// this far above it, so that it wins the depth test.
const double LEATHER_WIDTH = 0.015;
const double LEATHER_LIFT = 0.0005;
const GLfloat POCKET_DARK[] = {0.02f, 0.02f, 0.02f};
// The lining is unlit and shaded by depth: full on the rail, darker down the hole to the cloth's level, and
// the net at the bottom in the dark, metres below the cloth and shades of the texture.
const GLfloat LEATHER_ON_THE_RAIL = 1.0f;
const GLfloat LINING_AT_TOP = 0.7f;
const GLfloat LINING_AT_CLOTH = 0.3f;
const GLfloat NET_SHADE = 0.22f;
// Texture coordinates of the pocket texture: leather below t = 0.5, the net above; the leather
// repeats this often per metre, the net's diamonds this often round a hole.
const GLfloat LEATHER_PER_METRE = 12;
const GLfloat NET_REPEATS = 2;
// The net's diamonds close in to a knot this small, of the hole's size, in the middle of its bottom.
const double NET_MIDDLE = 0.04;
// The slate's edge at a pocket's fall line is rounded off this much, metres, and the cloth drawn
// over it in this many steps as it turns down into the pocket.
const double DROP_RADIUS = 0.006;
const int DROP_STEPS = 4;
// The cushion rubber's face runs back under its nose: the nose stands at the cushion line at the
// height where the ball meets it (CUSHIONHEIGHT, the contact height of the cushion model), the foot
// of the face lies this far behind it on the cloth, metres. Round a jaw's nose the undercut
// narrows to nothing where the facing begins, so that the facings stand upright where the
// pockets' geometry puts them.
const double NOSE_UNDERCUT = 0.012;
// The nose's shade on the cloth: the cloth is this much as bright under the overhang and below the
// nose, brightening to its own colour this far out towards the table, metres. The shaded band is
// cloth of its own beside the rest, so that it needs neither blending nor a place above the bed.
const double NOSE_SHADE_WIDTH = 0.012;
const GLfloat NOSE_SHADE = 0.55f;
// The cushions' tops, covered in the cloth, reach this far out from their noses before the wooden
// rail begins, metres: about the width of a snooker cushion's rubber.
const double CUSHION_TOP_WIDTH = 0.05;

Point at(double radians, Point centre, double radius) {
    return {centre.x + radius * std::cos(radians), centre.z + radius * std::sin(radians)};
}

// The quarter's outlines, worked out once from the pockets' geometry.
// The foot of a jaw's face on the cloth: each point of its wall (nose end, the rounded nose, the
// facing) set back under the nose, by the whole undercut at the nose end, by less round the arc and
// by none along the facing.
std::vector<Point> footOf(const std::vector<Point>& wall, const PocketGeometry::Jaw& jaw, int arcSegments) {
    std::vector<Point> foot;
    for (std::size_t i = 0; i < wall.size(); ++i) {
        const double share = i + 1 < wall.size() ? std::max(0.0, 1 - static_cast<double>(i) / arcSegments) : 0;
        const Point p = wall[i];
        const double toCentre = std::hypot(jaw.arcCentre.x - p.x, jaw.arcCentre.z - p.z);
        const double back = NOSE_UNDERCUT * share / std::max(toCentre, 1e-9);
        foot.push_back({p.x + (jaw.arcCentre.x - p.x) * back, p.z + (jaw.arcCentre.z - p.z) * back});
    }
    return foot;
}

struct Outlines {
    std::vector<Point> middleWall; // from the nose end to the fall line
    std::vector<Point> sideWall;   // the corner's jaw on the side cushion
    std::vector<Point> endWall;    // the corner's jaw on the end cushion
    // The same walls' feet on the cloth, under the noses.
    std::vector<Point> middleFoot;
    std::vector<Point> sideFoot;
    std::vector<Point> endFoot;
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
        middleFoot = footOf(middleWall, g.middleJaw(), NOSE_SEGMENTS);
        sideFoot = footOf(sideWall, g.cornerSideJaw(), NOSE_SEGMENTS);
        endFoot = footOf(endWall, g.cornerEndJaw(), NOSE_SEGMENTS);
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

// A pocket's opening, beyond its fall line: the hole's back (a point every so often round it, from
// one jaw's wall to the other's), its centre and where its cloth turns down at the fall line, the
// line running into the pocket square to it.
struct Pocket {
    std::vector<Point> back;
    Point centre;
    double radius;
    Point fallStart; // the fall line's ends, on the two walls
    Point fallEnd;
    Point into;      // unit, across the fall line into the pocket
};

// The rounded edge of the slate at the fall line, a column every so often along it: how far into
// the pocket and how far down each step of the turn lies, held inside the hole's round back.
struct DropColumn {
    Point onFall;
    double reach; // the most it may reach into the pocket, metres
};
std::vector<DropColumn> dropColumns(const Pocket& pocket) {
    const int columns = 12;
    std::vector<DropColumn> drop;
    for (int i = 0; i <= columns; ++i) {
        const double t = static_cast<double>(i) / columns;
        const Point p = {pocket.fallStart.x + (pocket.fallEnd.x - pocket.fallStart.x) * t,
                         pocket.fallStart.z + (pocket.fallEnd.z - pocket.fallStart.z) * t};
        const double along = std::hypot(p.x - pocket.centre.x, p.z - pocket.centre.z);
        drop.push_back({p, std::sqrt(std::max(0.0, pocket.radius * pocket.radius - along * along))});
    }
    return drop;
}
Point dropPoint(const Pocket& pocket, const DropColumn& column, double angle) {
    const double in = std::min(DROP_RADIUS * std::sin(angle), column.reach);
    return {column.onFall.x + pocket.into.x * in, column.onFall.z + pocket.into.z * in};
}
double dropHeight(double angle) {
    return -DROP_RADIUS * (1 - std::cos(angle));
}

void clothVertex(const Point& p, double y) {
    const TessVertex v = vertexAt(p.x, y, p.z, Mapping::CLOTH);
    glTexCoord2f(v.s, v.t);
    glVertex3dv(v.xyz);
}

// Lit cloth, rolled over the slate's edge from the bed down into the pocket.
void drawDrop(const Pocket& pocket) {
    const std::vector<DropColumn> columns = dropColumns(pocket);
    for (int step = 0; step < DROP_STEPS; ++step) {
        const double from = PI / 2 * step / DROP_STEPS, to = PI / 2 * (step + 1) / DROP_STEPS;
        glBegin(GL_QUAD_STRIP);
        for (const DropColumn& column : columns)
            for (const double angle : {to, from}) {
                glNormal3d(pocket.into.x * std::sin(angle), std::cos(angle), pocket.into.z * std::sin(angle));
                clothVertex(dropPoint(pocket, column, angle), dropHeight(angle));
            }
        glEnd();
    }
}

void liningVertex(GLfloat s, GLfloat t, GLfloat shade, double x, double y, double z) {
    glColor3f(shade, shade, shade);
    glTexCoord2f(s, t);
    glVertex3d(x, y, z);
}

// The leather's texture coordinate s at each point round the hole's back: its length so far.
std::vector<GLfloat> leatherAround(const std::vector<Point>& back) {
    std::vector<GLfloat> along;
    double around = 0;
    for (std::size_t i = 0; i < back.size(); ++i) {
        if (i > 0)
            around += std::hypot(back[i].x - back[i - 1].x, back[i].z - back[i - 1].z);
        along.push_back(static_cast<GLfloat>(around * LEATHER_PER_METRE));
    }
    return along;
}

// The leather down the hole's back from the height top to bottom, shaded from one to the other.
void drawBackBand(const Pocket& pocket, const std::vector<GLfloat>& along, double top, GLfloat topShade,
                  double bottom, GLfloat bottomShade) {
    const auto leatherT = [](double y) {
        return static_cast<GLfloat>(0.45 * (RAIL_TOP - y) / (RAIL_TOP - HOLE_BOTTOM));
    };
    glBegin(GL_QUAD_STRIP);
    for (std::size_t i = 0; i < pocket.back.size(); ++i) {
        const Point& p = pocket.back[i];
        liningVertex(along[i], leatherT(top), topShade, p.x, top, p.z);
        liningVertex(along[i], leatherT(bottom), bottomShade, p.x, bottom, p.z);
    }
    glEnd();
}

// The hole's back in leather from the rail top down to the net, darker the deeper; below the drop
// the slate's dark face; the net across the bottom, its diamonds drawn in to the middle as a
// pocket's net hangs; and the leather folded over the rail top round the hole.
void drawLining(const Pocket& pocket) {
    const std::vector<GLfloat> along = leatherAround(pocket.back);
    drawBackBand(pocket, along, RAIL_TOP, LINING_AT_TOP, 0, LINING_AT_CLOTH);
    drawBackBand(pocket, along, 0, LINING_AT_CLOTH, HOLE_BOTTOM, NET_SHADE);
    // Round the hole's bottom: the back, then back along the drop's foot to close it; from there in
    // to the knot in the middle.
    const std::vector<DropColumn> columns = dropColumns(pocket);
    std::vector<Point> rim = pocket.back;
    for (auto column = columns.rbegin(); column != columns.rend(); ++column)
        rim.push_back(dropPoint(pocket, *column, PI / 2));
    glBegin(GL_QUAD_STRIP);
    for (std::size_t i = 0; i < rim.size(); ++i) {
        const Point& p = rim[i];
        const GLfloat s = static_cast<GLfloat>(NET_REPEATS * i) / static_cast<GLfloat>(rim.size() - 1);
        liningVertex(s, 0.5f, NET_SHADE, p.x, HOLE_BOTTOM, p.z);
        liningVertex(s, 0.98f, NET_SHADE, pocket.centre.x + (p.x - pocket.centre.x) * NET_MIDDLE, HOLE_BOTTOM,
                     pocket.centre.z + (p.z - pocket.centre.z) * NET_MIDDLE);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glColor3fv(POCKET_DARK);
    glBegin(GL_QUAD_STRIP);
    for (const DropColumn& column : columns) {
        const Point p = dropPoint(pocket, column, PI / 2);
        glVertex3d(p.x, dropHeight(PI / 2), p.z);
        glVertex3d(p.x, HOLE_BOTTOM, p.z);
    }
    glEnd();
    glEnable(GL_TEXTURE_2D);
    const double outer = (pocket.radius + LEATHER_WIDTH) / pocket.radius;
    glBegin(GL_QUAD_STRIP);
    for (std::size_t i = 0; i < pocket.back.size(); ++i) {
        const Point& p = pocket.back[i];
        liningVertex(along[i], 0, LEATHER_ON_THE_RAIL, p.x, RAIL_TOP + LEATHER_LIFT, p.z);
        liningVertex(along[i], static_cast<GLfloat>(LEATHER_WIDTH * LEATHER_PER_METRE), LEATHER_ON_THE_RAIL,
                     pocket.centre.x + (p.x - pocket.centre.x) * outer, RAIL_TOP + LEATHER_LIFT,
                     pocket.centre.z + (p.z - pocket.centre.z) * outer);
    }
    glEnd();
}

} // namespace

namespace {
Pocket cornerPocket() {
    const Outlines& o = outlines();
    const Point into = PocketGeometry::table().cornerFallNormal();
    return {o.wholeCornerBack(), o.cornerHole, o.cornerRadius, o.endWall.back(), o.sideWall.back(), into};
}

Pocket middlePocket() {
    const Outlines& o = outlines();
    return {o.middleBack(), o.middleHole, o.middleRadius, o.middleWall.back(), {o.middleHole.x, 0}, {1, 0}};
}

// The cushions' noses along the side and the end cushion, walked with the table on the left, and
// the feet of their faces on the cloth, point for point.
struct NoseAndFoot {
    std::vector<Point> nose;
    std::vector<Point> foot;
};
NoseAndFoot sideCushion() {
    const Outlines& o = outlines();
    NoseAndFoot side;
    append(side.nose, o.middleWall, true);
    append(side.nose, o.sideWall);
    append(side.foot, o.middleFoot, true);
    append(side.foot, o.sideFoot);
    return side;
}
NoseAndFoot endCushion() {
    const Outlines& o = outlines();
    NoseAndFoot end;
    append(end.nose, o.endWall, true);
    end.nose.push_back({0, HALF_LENGTH});
    append(end.foot, o.endFoot, true);
    end.foot.push_back({0, HALF_LENGTH + NOSE_UNDERCUT});
    return end;
}

// Quads from the foot on the cloth up to the nose at the rail top, each lit by its own normal:
// facing the table and, where the face runs back under the nose, down.
void drawFace(const NoseAndFoot& cushion) {
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i + 1 < cushion.nose.size(); ++i) {
        const Point a = cushion.nose[i], b = cushion.nose[i + 1];
        const Point fa = cushion.foot[i], fb = cushion.foot[i + 1];
        // along x (foot to nose), with along = b - a and up = a - fa raised by the rail's height
        const double lx = b.x - a.x, lz = b.z - a.z;
        const double ux = a.x - fa.x, uy = RAIL_TOP, uz = a.z - fa.z;
        const double nx = -lz * uy, ny = lz * ux - lx * uz, nz = lx * uy;
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        glNormal3d(nx / length, ny / length, nz / length);
        glVertex3d(fa.x, 0, fa.z);
        glVertex3d(a.x, RAIL_TOP, a.z);
        glVertex3d(b.x, RAIL_TOP, b.z);
        glVertex3d(fb.x, 0, fb.z);
    }
    glEnd();
}

// Where the nose's shade ends on the cloth, point for point: out from each nose by its undercut in
// the shade's proportion, so not at all along the upright facings.
std::vector<Point> shadeEdge(const NoseAndFoot& cushion) {
    const double reach = NOSE_SHADE_WIDTH / NOSE_UNDERCUT;
    std::vector<Point> edge;
    for (std::size_t i = 0; i < cushion.nose.size(); ++i) {
        const Point nose = cushion.nose[i], foot = cushion.foot[i];
        edge.push_back({nose.x + (nose.x - foot.x) * reach, nose.z + (nose.z - foot.z) * reach});
    }
    return edge;
}

void clothColour(GLfloat shade) {
    glColor3f(TableQuarter::CLOTH_GREEN[0] * shade, TableQuarter::CLOTH_GREEN[1] * shade,
              TableQuarter::CLOTH_GREEN[2] * shade);
}

// Shaded under the overhang, from the foot out to below the nose, then brightening over the cloth
// in front of it; only where the face runs back under a nose.
void drawNoseShade(const NoseAndFoot& cushion) {
    glBegin(GL_QUAD_STRIP);
    for (std::size_t i = 0; i < cushion.nose.size(); ++i) {
        clothColour(NOSE_SHADE);
        clothVertex(cushion.foot[i], 0);
        clothVertex(cushion.nose[i], 0);
    }
    glEnd();
    const std::vector<Point> edge = shadeEdge(cushion);
    glBegin(GL_QUAD_STRIP);
    for (std::size_t i = 0; i < cushion.nose.size(); ++i) {
        clothColour(NOSE_SHADE);
        clothVertex(cushion.nose[i], 0);
        clothColour(1);
        clothVertex(edge[i], 0);
    }
    glEnd();
}
} // namespace

namespace {
// Where the columns of a pocket's drop leave its fall line, between the line's ends, from its end
// back to its start: the cloth's outline runs along the fall line that way. It must pass through
// every point where the drop's top edge bends, or the pixels along an edge of the one that runs past
// a corner of the other can be left for neither to cover.
std::vector<Point> fallLineBackwards(const Pocket& pocket) {
    const std::vector<DropColumn> columns = dropColumns(pocket);
    std::vector<Point> points;
    for (std::size_t i = columns.size() - 2; i > 0; --i)
        points.push_back(columns[i].onFall);
    return points;
}
} // namespace

// Up to the nose's shade, which takes the cloth on under the noses, and the pockets' fall lines.
void TableQuarter::drawCloth() {
    const Outlines& o = outlines();
    std::vector<Point> cloth = {{0, 0}, {o.middleHole.x, 0}};
    append(cloth, fallLineBackwards(middlePocket()));
    append(cloth, shadeEdge(sideCushion()));
    append(cloth, fallLineBackwards(cornerPocket()));
    append(cloth, shadeEdge(endCushion()));
    glNormal3f(0, 1, 0);
    drawFlat(cloth, 0, Mapping::CLOTH);
}

// The faces keep one texture coordinate of the cloth, so they show its plain colour.
void TableQuarter::drawCushionFaces() {
    glTexCoord2f(0, CLOTH_REPEATS);
    drawFace(sideCushion());
    drawFace(endCushion());
}

void TableQuarter::drawNoseShades() {
    glNormal3f(0, 1, 0);
    drawNoseShade(sideCushion());
    drawNoseShade(endCushion());
    clothColour(1);
}

void TableQuarter::drawPocketDrops() {
    drawDrop(cornerPocket());
    drawDrop(middlePocket());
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
// The side rail's wood is cut at the end cushion's line as the cushion's top and the corner behind
// it are: the three meet in the point where that line crosses the cushion's back, and an edge of the
// wood running past that point, through no vertex of its own there, could leave a pixel beside it
// that neither side covers.
const Piece SIDE_RAIL_WOOD_ALONG_THE_CUSHION[] = {{Axis::X, HALF_WIDTH + CUSHION_TOP_WIDTH, Keep::ABOVE},
                                                  {Axis::Z, HALF_LENGTH, Keep::BELOW}};
const Piece SIDE_RAIL_WOOD_BEHIND_THE_CORNER[] = {{Axis::X, HALF_WIDTH + CUSHION_TOP_WIDTH, Keep::ABOVE},
                                                  {Axis::Z, HALF_LENGTH, Keep::ABOVE}};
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
    drawFlat(pieceOf(sideRailOutline(), SIDE_RAIL_WOOD_ALONG_THE_CUSHION), RAIL_TOP, Mapping::SIDE_RAIL);
    drawFlat(pieceOf(sideRailOutline(), SIDE_RAIL_WOOD_BEHIND_THE_CORNER), RAIL_TOP, Mapping::SIDE_RAIL);
    drawFlat(pieceOf(sideRailOutline(), CORNER_BEHIND_THE_SIDE_CUSHION), RAIL_TOP, Mapping::SIDE_RAIL);
}

// The colour and the texturing the list found are given back, so that it changes no state.
void TableQuarter::drawPocketLinings() {
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL); // the lining's shades must not become the material of what follows
    glEnable(GL_TEXTURE_2D);
    const Pocket corner = cornerPocket(), middle = middlePocket();
    glPushMatrix();
    for (const auto& [x, z] : {std::pair{1.0, 1.0}, std::pair{1.0, -1.0}, std::pair{-1.0, 1.0}, std::pair{1.0, -1.0}}) {
        glScaled(x, 1, z);
        drawLining(corner);
        drawLining(middle);
    }
    glPopMatrix();
    glPopAttrib();
}

#include "RackedTableIcon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Common/Constants.h"
#include "Game/GameLogic.h"

namespace {

struct Rgba {
    double red, green, blue, alpha; // 0..1
};

// Table plan coordinates, metres: x across, z along, as in the game.
struct PlanPoint {
    double x, z;
};

struct IconBall {
    PlanPoint centre;
    Color color;
};

const int SUBSAMPLES = 4;   // per side of a pixel: 16 samples smooth every edge
const double MARGIN = 0.03; // of the icon's side, left free round the table
// Balls are drawn this many times their radius, and the reds' triangle is spread about the pink by
// the same factor, so that its balls still touch.
const double BALL_SCALE = 2;
const double CUSHION_BAND = 0.06; // metres of green cushion inside the wooden rail
const double POCKET_RADIUS = 2.2 * POCKETSIZE;
const double LINE_WIDTH = 0.018; // metres: the baulk line and the D

const Rgba CLOTH = {0.05, 0.45, 0.12, 1};
const Rgba CUSHION = {0.03, 0.32, 0.08, 1};
const Rgba WOOD = {0.42, 0.22, 0.09, 1};
const Rgba POCKET = {0.02, 0.02, 0.02, 1};
const Rgba LINE = {0.75, 0.85, 0.75, 1};
const Rgba CLEAR = {0, 0, 0, 0};

const double HALF_WIDTH = TABLEWIDTH / 2;
const double HALF_LENGTH = TABLELENGTH / 2;
const double OUTER_HALF_WIDTH = HALF_WIDTH + CUSHIONSIZE;
const double OUTER_HALF_LENGTH = HALF_LENGTH + CUSHIONSIZE;

std::vector<IconBall> rackedBalls() {
    std::vector<IconBall> balls;
    const PlanPoint pink = {PINKSPOT.first, PINKSPOT.second};
    for (const GameLogic::BallPlacement& placement : GameLogic::frameLayout()) {
        PlanPoint centre = {placement.position.getX(), placement.position.getZ()};
        if (placement.color == RED)
            centre = {pink.x + BALL_SCALE * (centre.x - pink.x), pink.z + BALL_SCALE * (centre.z - pink.z)};
        balls.push_back({centre, placement.color});
    }
    return balls;
}

double distance(const PlanPoint& a, const PlanPoint& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A lit sphere seen from above: the lamp stands up and to the upper left of the picture.
Rgba shadedBall(const IconBall& ball, const PlanPoint& p, double radius) {
    const double nx = (p.x - ball.centre.x) / radius, nz = (p.z - ball.centre.z) / radius;
    const double ny = std::sqrt(std::max(0.0, 1 - nx * nx - nz * nz));
    const double lx = -0.45, ly = 0.75, lz = 0.45; // towards the lamp, unit length
    const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
    const double highlight = std::pow(std::max(0.0, diffuse), 24);
    const real* colour = mat[ball.color];
    auto channel = [&](real c) { return std::min(1.0, c * (0.35 + 0.65 * diffuse) + 0.8 * highlight); };
    return {channel(colour[0]), channel(colour[1]), channel(colour[2]), 1};
}

bool onMarkings(const PlanPoint& p) {
    if (std::abs(p.z - BAULK) < LINE_WIDTH / 2 && std::abs(p.x) < HALF_WIDTH)
        return true;
    const double fromBrown = distance(p, {BROWNSPOT.first, BROWNSPOT.second});
    return p.z < BAULK && std::abs(fromBrown - DRADIUS) < LINE_WIDTH / 2;
}

bool inPocket(const PlanPoint& p) {
    for (const Spot& pocket : POCKETS)
        if (distance(p, {pocket.first, pocket.second}) < POCKET_RADIUS)
            return true;
    return false;
}

Rgba colourAt(const PlanPoint& p, const std::vector<IconBall>& balls) {
    const double radius = BALL_SCALE * BALLRADIUS;
    for (const IconBall& ball : balls)
        if (distance(p, ball.centre) < radius)
            return shadedBall(ball, p, radius);
    if (std::abs(p.x) > OUTER_HALF_WIDTH || std::abs(p.z) > OUTER_HALF_LENGTH)
        return CLEAR;
    if (inPocket(p))
        return POCKET;
    if (std::abs(p.x) > HALF_WIDTH + CUSHION_BAND || std::abs(p.z) > HALF_LENGTH + CUSHION_BAND)
        return WOOD;
    if (std::abs(p.x) > HALF_WIDTH || std::abs(p.z) > HALF_LENGTH)
        return CUSHION;
    return onMarkings(p) ? LINE : CLOTH;
}

uint8_t toByte(double value) {
    return static_cast<uint8_t>(std::lround(255 * std::clamp(value, 0.0, 1.0)));
}

} // namespace

RgbaPicture paintRackedTableIcon(int size) {
    const std::vector<IconBall> balls = rackedBalls();
    // The rotated table's bounding square, metres, fitted into the icon inside its margin.
    const double span = (2 * OUTER_HALF_LENGTH + 2 * OUTER_HALF_WIDTH) / std::sqrt(2.0);
    const double pixelsPerMetre = size * (1 - 2 * MARGIN) / span;
    const double centre = size / 2.0;

    RgbaPicture picture{size, size, std::vector<uint8_t>(4 * static_cast<std::size_t>(size) * size)};
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            Rgba sum = {0, 0, 0, 0};
            for (int sy = 0; sy < SUBSAMPLES; ++sy)
                for (int sx = 0; sx < SUBSAMPLES; ++sx) {
                    // Right and up from the icon's centre, metres; the table's z runs up and right.
                    const double right = (column + (sx + 0.5) / SUBSAMPLES - centre) / pixelsPerMetre;
                    const double up = (centre - row - (sy + 0.5) / SUBSAMPLES) / pixelsPerMetre;
                    const PlanPoint p = {(right - up) / std::sqrt(2.0), (right + up) / std::sqrt(2.0)};
                    const Rgba c = colourAt(p, balls);
                    sum = {sum.red + c.red * c.alpha, sum.green + c.green * c.alpha,
                           sum.blue + c.blue * c.alpha, sum.alpha + c.alpha};
                }
            uint8_t* pixel = &picture.bytes[4 * (static_cast<std::size_t>(row) * size + column)];
            const double coverage = sum.alpha / (SUBSAMPLES * SUBSAMPLES);
            // Averaged with premultiplied alpha, stored straight.
            const double weight = sum.alpha > 0 ? 1 / sum.alpha : 0;
            pixel[0] = toByte(sum.red * weight);
            pixel[1] = toByte(sum.green * weight);
            pixel[2] = toByte(sum.blue * weight);
            pixel[3] = toByte(coverage);
        }
    return picture;
}

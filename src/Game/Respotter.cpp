#include "Game/Respotter.h"

#include <cmath>

#include "Game/GameLogic.h"
#include "Physics/ContactGenerator.h"

namespace {
const double FREE_DISTANCE = 2 * BALLRADIUS + Respotter::CLEARANCE; // metres, centre to centre
// The spots in the order snooker fills them when a colour's own is taken: the highest value first.
const Color SPOTS_BY_VALUE[] = {BLACK, PINK, BLUE, BROWN, GREEN, YELLOW};

Vector placeAt(double x, double z) {
    return Vector(static_cast<real>(x), 0, static_cast<real>(z));
}

// The first free place from the spot along z in the direction given (+1 or -1) up to the cushion,
// or false.
bool freeAlongZ(const Vector& from, int direction, const std::vector<Vector>& occupied, Vector& found) {
    const double limit = ContactGenerator::CUSHION_Z_BOUND;
    for (double z = from.getZ() + direction * Respotter::SEARCH_STEP; std::fabs(z) <= limit;
         z += direction * Respotter::SEARCH_STEP) {
        const Vector candidate = placeAt(from.getX(), z);
        if (Respotter::isFree(candidate, occupied)) {
            found = candidate;
            return true;
        }
    }
    return false;
}

// The free place of the row z nearest to x = near within the D, or false.
bool freeInRowOfD(double z, double near, const std::vector<Vector>& occupied, Vector& found) {
    const double behind = BAULK - z;
    const double halfChord = std::sqrt(DRADIUS * DRADIUS - behind * behind);
    const double low = BROWNSPOT.first - halfChord;
    const double high = BROWNSPOT.first + halfChord;
    for (double offset = 0; offset <= high - low; offset += Respotter::SEARCH_STEP) {
        for (const double x : {near - offset, near + offset}) {
            if (x < low || x > high)
                continue;
            const Vector candidate = placeAt(x, z);
            if (Respotter::isFree(candidate, occupied)) {
                found = candidate;
                return true;
            }
        }
    }
    return false;
}
} // namespace

Vector Respotter::spotOf(Color ball) {
    for (const ColourSpot& colour : COLOUR_SPOTS)
        if (colour.colour == ball)
            return onTable(colour.spot);
    return GameLogic::cueBallStart();
}

bool Respotter::isFree(const Vector& centre, const std::vector<Vector>& occupied) {
    for (const Vector& other : occupied)
        if ((other - centre).magnitude() < FREE_DISTANCE)
            return false;
    return true;
}

Vector Respotter::colourPlace(Color colour, const std::vector<Vector>& occupied) {
    const Vector own = spotOf(colour);
    if (isFree(own, occupied))
        return own;
    for (const Color spot : SPOTS_BY_VALUE)
        if (isFree(spotOf(spot), occupied))
            return spotOf(spot);
    Vector found = own;
    if (freeAlongZ(own, 1, occupied, found) || freeAlongZ(own, -1, occupied, found))
        return found;
    return own;
}

// The rows of the D are tried from the baulk line back towards the baulk cushion.
Vector Respotter::cueBallPlace(const std::vector<Vector>& occupied) {
    const Vector start = GameLogic::cueBallStart();
    Vector found = start;
    for (double behind = 0; behind <= DRADIUS; behind += SEARCH_STEP)
        if (freeInRowOfD(BAULK - behind, start.getX(), occupied, found))
            return found;
    return start;
}

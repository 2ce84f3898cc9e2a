#include "Game/ShotFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "Common/Constants.h"
#include "Common/FileReason.h"
#include "Common/PocketGeometry.h"
#include "Game/GameLogic.h"
#include "Physics/ContactGenerator.h"
#include "Physics/CueStrike.h"
#include "Physics/Physics.h"
#include "Physics/RigidBody.h"

namespace {
using nlohmann::json;

// Touching balls of the rack are one diameter apart give or take the rounding of their coordinates;
// closer than this by more, two balls overlap, metres.
const double OVERLAP_TOLERANCE = 1e-5;
const int BALLS = GameLogic::CUE_BALL + 1;
// The farthest from the ball's centre a cue tip can meet it, ball radii.
const double TIP_ON_THE_BALL = 1;

// The type is tested first because get<double>() throws on a value such as a string. The finite
// test matters for documents built in code, which can hold NaN or infinity.
bool isNumber(const json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

// A finite number that single precision can hold, or an error naming it.
std::string readReal(const json& value, const std::string& what, real& out) {
    if (!isNumber(value))
        return what + " is not a finite number";
    const double number = value.get<double>();
    // Far below the single-precision maximum of about 3.4e38, so the cast below cannot overflow.
    if (std::fabs(number) > 1e30)
        return what + " is out of range";
    out = static_cast<real>(number);
    return "";
}

// How deeply the text's arrays and objects nest, read without parsing it; stops counting once past
// `most`. Brackets inside strings do not count.
int nestingDepth(const std::string& text, int most) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > most)
                return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string readPair(const json& value, const std::string& what, real& first, real& second) {
    if (!value.is_array() || value.size() != 2)
        return what + " must be an array of two numbers";
    std::string error = readReal(value[0], what + "[0]", first);
    if (error.empty())
        error = readReal(value[1], what + "[1]", second);
    return error;
}

// How a text over the limit is refused, the same for a file and for the simulator's input.
std::string tooLarge() {
    return "larger than " + std::to_string(ShotFile::MAX_BYTES) + " bytes (1 MiB)";
}
} // namespace

std::string ShotFile::read(const std::string& text, Setup& setup) {
    json document;
    const std::string error = parse(text, document);
    return error.empty() ? readDocument(document, setup) : error;
}

std::string ShotFile::parse(const std::string& text, json& document) {
    if (text.size() > MAX_BYTES)
        return "the input is " + tooLarge();
    if (nestingDepth(text, MAX_DEPTH) > MAX_DEPTH)
        return "the input nests deeper than " + std::to_string(MAX_DEPTH) + " levels";
    document = json::parse(text, nullptr, false);
    return document.is_discarded() ? "the input is not JSON" : "";
}

std::string ShotFile::readAll(int descriptor, std::string& text) {
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno == EISDIR ? "a folder, not a file" : FileReason::ofError(errno);
        if (got == 0)
            return "";
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > MAX_BYTES)
            return tooLarge();
    }
}

// Only "shot" is required. Without "potting" or "balls" those members stay as the caller passed
// them, so the documented defaults depend on starting from a fresh Setup.
std::string ShotFile::readDocument(const json& document, Setup& setup) {
    if (!document.is_object())
        return "the input must be a JSON object";
    if (!document.contains("shot"))
        return "there is no \"shot\"";
    // The table the balls must lie on depends on the mode: the potting table's pockets have shelves.
    if (document.contains("potting")) {
        if (!document["potting"].is_boolean())
            return "\"potting\" must be true or false";
        setup.potting = document["potting"].get<bool>();
    }
    std::string error;
    if (document.contains("balls"))
        error = readBalls(document["balls"], setup);
    if (error.empty())
        error = readShot(document["shot"], setup);
    return error;
}

std::string ShotFile::readBalls(const json& balls, Setup& setup) {
    if (!balls.is_array())
        return "\"balls\" must be an array";
    setup.racked = false;
    setup.balls.clear();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const json& ball = balls[i];
        const std::string where = "ball " + std::to_string(i);
        if (!ball.is_object() || !ball.contains("id") || !ball.contains("x") || !ball.contains("z"))
            return where + " needs an \"id\", an \"x\" and a \"z\"";
        const json& id = ball["id"];
        if (!id.is_number_integer())
            return where + ": the id must be a whole number";
        // Compared in the JSON's own 64 bits, before it narrows to the id.
        const bool known = id.is_number_unsigned() ? id.get<std::uint64_t>() < BALLS
                                                   : id.get<std::int64_t>() >= 0 && id.get<std::int64_t>() < BALLS;
        if (!known)
            return where + ": unknown id " + id.dump() + " (ids are 0 to 21)";
        PlacedBall placed{id.get<int>(), 0, 0};
        std::string error = readReal(ball["x"], where + ": x", placed.x);
        if (error.empty())
            error = readReal(ball["z"], where + ": z", placed.z);
        if (!error.empty())
            return error;
        setup.balls.push_back(placed);
    }
    return checkLayout(setup.balls, setup.potting);
}

// On the potting table a ball may lie in a pocket's opening, short of its fall line, clear of the
// jaws; elsewhere it lies inside the cushions.
bool ShotFile::onTheTable(const PlacedBall& ball, bool potting) {
    // Without potting the bounds apply to the ball's centre, and a centre exactly on a bound is
    // accepted.
    if (!potting)
        return std::fabs(ball.x) <= ContactGenerator::CUSHION_X_BOUND &&
               std::fabs(ball.z) <= ContactGenerator::CUSHION_Z_BOUND;
    const PocketGeometry& pockets = PocketGeometry::table();
    PocketGeometry::WallContact wall{};
    return pockets.isOnBed(ball.x, ball.z) &&
           !pockets.nearestWall(ball.x, ball.z, OVERLAP_ALLOWED * BALLRADIUS, wall);
}

// Each ball is compared with those listed before it, so a pair is tested once. The duplicate test
// also bounds the work: with 22 valid ids, a list that gets as far as a 23rd ball must repeat one
// there.
std::string ShotFile::checkLayout(const std::vector<PlacedBall>& balls, bool potting) {
    bool cueBall = false;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const PlacedBall& a = balls[i];
        const std::string name = "ball " + std::to_string(a.id);
        cueBall = cueBall || a.id == GameLogic::CUE_BALL;
        if (!onTheTable(a, potting))
            return name + " is off the table";
        for (std::size_t j = 0; j < i; ++j) {
            const PlacedBall& b = balls[j];
            // Tested before the distance, or a ball listed twice in one place would be reported as
            // overlapping itself.
            if (a.id == b.id)
                return name + " is listed twice";
            // Subtracting in double adds no single-precision rounding to that already in the
            // coordinates, which the tolerance allows for.
            const double dx = static_cast<double>(a.x) - b.x;
            const double dz = static_cast<double>(a.z) - b.z;
            if (std::sqrt(dx * dx + dz * dz) < 2 * BALLRADIUS - OVERLAP_TOLERANCE)
                return name + " overlaps ball " + std::to_string(b.id);
        }
    }
    return cueBall ? "" : "the cue ball (id 21) is not on the table";
}

std::string ShotFile::readShot(const json& shot, Setup& setup) {
    if (!shot.is_object() || !shot.contains("direction") || !shot.contains("speed"))
        return "\"shot\" needs a \"direction\" and a \"speed\"";
    real x = 0, z = 0;
    std::string error = readPair(shot["direction"], "the direction", x, z);
    if (!error.empty())
        return error;
    if (x == 0 && z == 0)
        return "the direction is zero";
    real speed = 0;
    error = readReal(shot["speed"], "the speed", speed);
    if (!error.empty())
        return error;
    if (speed < Physics::MIN_POWER || speed > Physics::MAX_POWER) {
        std::ostringstream message;
        message << "the speed " << speed << " m/s is outside " << Physics::MIN_POWER << " to "
                << Physics::MAX_POWER;
        return message.str();
    }
    real side = 0, height = 0;
    if (shot.contains("tip")) {
        error = readPair(shot["tip"], "the tip", side, height);
        if (!error.empty())
            return error;
        // A tip past the miscue limit still meets the ball, and miscues; one off the ball is refused,
        // not moved onto it, so that a shot never plays other than it says. A tip set on the edge may
        // lie a rounding of its single precision outside it.
        if (!(std::hypot(static_cast<double>(side), static_cast<double>(height)) <= TIP_ON_THE_BALL * (1 + 1e-6))) {
            std::ostringstream message;
            message << "the tip [" << side << ", " << height << "] lies off the ball, farther than "
                    << TIP_ON_THE_BALL << " ball radius from its centre";
            return message.str();
        }
    }
    real elevation = 0;
    if (shot.contains("elevation")) {
        error = readReal(shot["elevation"], "the elevation", elevation);
        if (!error.empty())
            return error;
        if (elevation < 0 || elevation > CueStrike::MAX_ELEVATION_DEGREES) {
            std::ostringstream message;
            message << "the elevation " << elevation << " degrees is outside 0 to " << CueStrike::MAX_ELEVATION_DEGREES;
            return message.str();
        }
    }
    setup.shot = Shot(Vector(x, 0, z), speed, Vector(side, height, 0), elevation);
    return "";
}

json ShotFile::toJson(const Setup& setup) {
    json document;
    if (!setup.racked) {
        document["balls"] = json::array();
        for (const PlacedBall& ball : setup.balls)
            document["balls"].push_back({{"id", ball.id}, {"x", ball.x}, {"z", ball.z}});
    }
    const Shot& shot = setup.shot;
    document["shot"] = {{"direction", {shot.getDirection().getX(), shot.getDirection().getZ()}},
                        {"speed", shot.getSpeed()},
                        {"tip", {shot.getTip().getX(), shot.getTip().getY()}},
                        {"elevation", shot.getElevation()}};
    document["potting"] = setup.potting;
    return document;
}

ShotFile::Setup ShotFile::capture(const Physics& physics, const Shot& shot) {
    Setup setup;
    // Marks the layout as explicit, even if no ball has moved since the rack, so that apply sets
    // each ball out. Balls out of play are left off the list and so stay off the table when it is
    // applied.
    setup.racked = false;
    for (const RigidBody* body : physics.getBodies())
        if (body->isInPlay())
            setup.balls.push_back(
                {body->getNumber(), body->getPosition().getX(), body->getPosition().getZ()});
    setup.shot = shot;
    setup.potting = physics.isPottingMode();
    return setup;
}

void ShotFile::apply(const Setup& setup, GameLogic& logic, Physics& physics) {
    // The mode is set for a racked setup too. Such a setup then returns without moving a ball, so
    // the caller must have racked the table already.
    physics.setPottingMode(setup.potting);
    if (setup.racked)
        return;
    // All balls leave first, so those the setup does not list end up out of play.
    for (RigidBody* ball : logic.getBalls())
        ball->leavePlay();
    // An id for which no ball is found is skipped.
    for (const PlacedBall& placed : setup.balls)
        if (RigidBody* ball = logic.ballNumbered(placed.id))
            physics.returnToPlay(ball, Vector(placed.x, 0, placed.z));
}

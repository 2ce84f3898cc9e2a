#include "Game/ShotFile.h"

#include <cmath>
#include <sstream>

#include "Common/Constants.h"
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

bool isNumber(const json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

// A finite number that single precision can hold, or an error naming it.
std::string readReal(const json& value, const std::string& what, real& out) {
    if (!isNumber(value))
        return what + " is not a finite number";
    const double number = value.get<double>();
    if (std::fabs(number) > 1e30)
        return what + " is out of range";
    out = static_cast<real>(number);
    return "";
}

std::string readPair(const json& value, const std::string& what, real& first, real& second) {
    if (!value.is_array() || value.size() != 2)
        return what + " must be an array of two numbers";
    std::string error = readReal(value[0], what + "[0]", first);
    if (error.empty())
        error = readReal(value[1], what + "[1]", second);
    return error;
}
} // namespace

std::string ShotFile::read(const std::string& text, Setup& setup) {
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded())
        return "the input is not JSON";
    return readDocument(document, setup);
}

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
        if (!ball["id"].is_number_integer())
            return where + ": the id must be a whole number";
        PlacedBall placed{ball["id"].get<int>(), 0, 0};
        if (placed.id < 0 || placed.id >= BALLS)
            return where + ": unknown id " + std::to_string(placed.id) + " (ids are 0 to 21)";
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
    if (!potting)
        return std::fabs(ball.x) <= ContactGenerator::CUSHION_X_BOUND &&
               std::fabs(ball.z) <= ContactGenerator::CUSHION_Z_BOUND;
    const PocketGeometry& pockets = PocketGeometry::table();
    PocketGeometry::WallContact wall{};
    return pockets.isOnBed(ball.x, ball.z) &&
           !pockets.nearestWall(ball.x, ball.z, OVERLAP_ALLOWED * BALLRADIUS, wall);
}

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
            if (a.id == b.id)
                return name + " is listed twice";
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
    physics.setPottingMode(setup.potting);
    if (setup.racked)
        return;
    for (RigidBody* ball : logic.getBalls())
        ball->leavePlay();
    for (const PlacedBall& placed : setup.balls)
        if (RigidBody* ball = logic.ballNumbered(placed.id))
            physics.returnToPlay(ball, Vector(placed.x, 0, placed.z));
}

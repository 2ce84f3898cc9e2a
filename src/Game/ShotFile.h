#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Common/Types.h"
#include "Game/Shot.h"

class GameLogic;
class Physics;

// A layout and a shot as JSON, the form in which the simulator reads them and shot files keep them:
//   {"balls": [{"id": 21, "x": -0.146, "z": -1.0475}, ...],
//    "shot": {"direction": [x, z], "speed": 2.0, "tip": [side, height]}, "potting": true}
// Ids are the rack's ball numbers (reds 0-14, yellow 15, green 16, brown 17, blue 18, black 19,
// pink 20, cue ball 21). With no "balls" the frame is as the game racks it; with them, only the
// balls listed are on the table. "tip" and "potting" may be left out (the centre of the ball, off).
//
// What cannot be a shot file is refused before it costs anything: more than MAX_BYTES, arrays and
// objects nested deeper than MAX_DEPTH, a number that does not fit the field it is read into.
class ShotFile {
public:
    // A whole frame's layout takes about 3 kB; a shot file or a simulator input is at most this. A
    // player's own limit, named in the README and brellix-sim's manual page: it is not the guard on
    // the files the game keeps for itself (KeptFile::MAX_BYTES), which may change on its own.
    static constexpr std::size_t MAX_BYTES = 1 << 20;
    // A shot file nests three levels deep, the simulator's input with its rules four.
    static constexpr int MAX_DEPTH = 16;

    struct PlacedBall {
        int id;
        real x; // metres
        real z; // metres
    };
    struct Setup {
        bool racked = true;            // no "balls": the rack's layout
        std::vector<PlacedBall> balls; // when not racked
        Shot shot;
        bool potting = false;
    };

    // Reads a setup from JSON text. Returns an empty string when it is sound, otherwise one line
    // that names what is wrong; the setup is then left half read.
    static std::string read(const std::string& text, Setup& setup);
    // The JSON document of a text within the limits above, or one line that says why there is none.
    static std::string parse(const std::string& text, nlohmann::json& document);
    // Reads what an open file descriptor gives until its end, refusing more than MAX_BYTES. Returns an
    // empty string, or why the text could not be had.
    static std::string readAll(int descriptor, std::string& text);
    static std::string readDocument(const nlohmann::json& document, Setup& setup);
    static nlohmann::json toJson(const Setup& setup);
    // The setup of the balls now in play in the world, with the shot and the world's potting mode.
    static Setup capture(const Physics& physics, const Shot& shot);

    // Puts a racked frame into the setup's layout: the balls listed where it says, at rest, the
    // others out of play; and the world's potting mode.
    static void apply(const Setup& setup, GameLogic& logic, Physics& physics);

private:
    static std::string readBalls(const nlohmann::json& balls, Setup& setup);
    static std::string readShot(const nlohmann::json& shot, Setup& setup);
    static std::string checkLayout(const std::vector<PlacedBall>& balls, bool potting);
    static bool onTheTable(const PlacedBall& ball, bool potting);
    // A ball on the potting table keeps at least this part of its radius from every wall: one
    // resting against a jaw may lie a rounding inside its touching distance.
    static constexpr double OVERLAP_ALLOWED = 0.999;
};

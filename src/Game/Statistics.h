#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

#include "Common/Vector.h"
#include "Game/FrameRules.h"
#include "Game/TableLayout.h"
#include "Physics/ShotRecord.h"

// What each player did over a frame and over a match, counted from the rules' judgement of every
// shot, the same for a person and the computer:
// - a pot is made when the shot scores without a foul; it was attempted when it was made, or when
//   the first ball struck was on and the cue ball's line, straight to the contact, sent it within a
//   pocket's capture radius (POCKETSIZE) of a pocket;
// - a long pot is one attempted with the cue ball at least LONG_POT from the object ball;
// - a safety is a shot without a foul that attempted no pot; it left no pot when the other player's
//   next shot scored nothing;
// - a break is the points of one visit; the visit ends with a shot that does not score, a foul or
//   the frame's end.
class Statistics {
public:
    static constexpr double LONG_POT = 1.0; // metres from the cue ball's centre to the object ball's
    static constexpr int FIFTY = 50;
    static constexpr int CENTURY = 100;

    struct Figures {
        int points = 0; // the score: the points scored and the penalties received
        int potsAttempted = 0;
        int potsMade = 0;
        int longPotsAttempted = 0;
        int longPotsMade = 0;
        int safeties = 0;
        int safetiesLeavingNoPot = 0;
        int fouls = 0;
        int pointsGivenAway = 0; // the penalties of the fouls
        int highestBreak = 0;
        int fiftyBreaks = 0; // breaks of 50 to 99
        int centuries = 0;   // breaks of 100 and more
        double secondsAtTable = 0;

        // The figures of this and other together: counts added, the highest break the higher.
        void add(const Figures& other);
        bool operator==(const Figures& other) const;
        nlohmann::ordered_json toJson() const;
        // Empty when the document holds every figure, each a count that is not negative.
        static std::string read(const nlohmann::json& document, Figures& figures);
    };
    using Pair = std::array<Figures, FrameRules::PLAYERS>;

    // A shot as the statistics see it: the striker, the rules and balls as it found them, the cue
    // ball's direction (unit, in the table plane), what it did and how it was judged.
    struct Shot {
        int striker;
        const FrameRules::State& before;
        const TableLayout& layout;
        Vector direction;
        const ShotRecord& record;
        const FrameRules::Judgement& judgement;
    };

    // Starts the figures of a new frame.
    void newFrame();
    void shotJudged(const Shot& shot);
    // The frame ended without a shot (a concession): the visit under way ends with it.
    void frameEnded();
    // The player was at the table this long, seconds.
    void addTime(int player, double seconds);

    // Each frame's figures, the frame under way last.
    const std::vector<Pair>& frames() const { return perFrame; }
    // The figures of every frame together.
    Pair match() const;

    static bool isPotAttempt(const Shot& shot);
    // Whether the object ball at objectCentre, struck by a cue ball from cueCentre along direction,
    // is sent towards a pocket; false when the straight line misses it.
    static bool sendsTowardsPocket(const Vector& cueCentre, const Vector& direction, const Vector& objectCentre);

    // The frames and the visit under way, for a match left and resumed.
    nlohmann::json toJson() const;
    static std::string read(const nlohmann::json& document, Statistics& statistics);
    bool operator==(const Statistics& other) const;

private:
    void endVisit();
    Figures& of(int player) { return perFrame.back()[static_cast<std::size_t>(player)]; }

    std::vector<Pair> perFrame;
    int visitor = -1;       // whose visit is under way, -1 for none
    int visitPoints = 0;    // its points so far
    int safetyBy = -1;      // the player whose safety awaits the other's next shot, -1 for none
};

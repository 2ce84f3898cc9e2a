#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/Constants.h"
#include "Common/Vector.h"
#include "Game/TableLayout.h"
#include "Physics/ShotRecord.h"

class EscapeSearch;

// A frame of snooker between two players, by the rules of snooker (WPBSA Rules, Section 3): the
// ball on, the points, the fouls and their penalties, free ball, the miss, the cue ball in hand,
// the last black and the re-spotted black. Pure logic over the shot record and the layouts of the
// balls before and after a shot: no drawing, no physics stepping.
//
// judge() is a pure function of a state: the computer player can ask what a shot would mean
// without changing the frame. play() judges and applies; after a foul the player coming in
// chooses (choose()) before the next shot.
//
// With a colour on after a red, the colour nominated counts, else the one the shot was plainly aimed
// at (the first ball on the cue ball's line at the strike, ShotRecord::aim), as a referee takes the
// obvious ball as named; a foul before any colour was named costs 7.
//
// Touching ball: a cue ball at rest within half a millimetre of a ball touches it. Played into that
// ball (it is the first the cue ball meets, before any cushion) it is a push shot; played away from
// a touching ball that is on, the ball counts as struck, so striking nothing else is fair.
//
// The computable miss: a foul in which the cue ball first strikes no ball on (nothing, or a ball
// not on) is a miss, unless the striker needed snookers before the shot. A striker snookered on
// every ball on (or with a free ball) makes a miss only when the game's own escape search, given
// from outside (EscapeSearch), finds a shot that strikes a ball on first, and the cue ball never
// came within MISS_DISTANCE of any ball on (ShotRecord::cueBallNearest); without a search given, a
// snookered striker makes no miss. The third miss in a row, with the balls put back each time,
// loses the frame when a ball on could have been struck full in a straight line before it.
class FrameRules {
public:
    static constexpr int PLAYERS = 2;
    static constexpr int REDS = 15;
    // The six colours' values together, 2 + 3 + 4 + 5 + 6 + 7.
    static constexpr int COLOURS_VALUE = 27;
    // The penalty of a foul is never below 4 nor above 7 points.
    static constexpr int MIN_PENALTY = 4;
    static constexpr int MAX_PENALTY = 7;
    static constexpr int MISSES_TO_LOSE = 3;
    // No frame's score comes near this: the most a frame's pots give is 155 (147, or 155 after a free
    // ball), and fouls add 4 to 7 a time. A state set from outside stays below it, so that adding a
    // shot's points can never overflow.
    static constexpr int MAX_SCORE = 9999;
    // A snookered striker's cue ball that passes a ball on with less than a ball's width between
    // them (52.5 mm) has gone near enough to it to be no miss: the least distance between the
    // centres, metres.
    static constexpr double MISS_DISTANCE = 4 * BALLRADIUS;
    // A ball whose centre is this close to the cue ball's, or closer, touches it, metres: half a
    // millimetre of daylight, which no referee could see.
    static constexpr double TOUCHING_DISTANCE = 2 * BALLRADIUS + 0.0005;

    // The ball on: a red, any colour (after a red), or one colour of the closing sequence.
    struct On {
        enum class Kind { RED, ANY_COLOUR, COLOUR };
        Kind kind = Kind::RED;
        Color colour = RED; // the colour in turn, for COLOUR
        static On red() { return {Kind::RED, RED}; }
        static On anyColour() { return {Kind::ANY_COLOUR, RED}; }
        static On colourInTurn(Color c) { return {Kind::COLOUR, c}; }
        bool operator==(const On& other) const { return kind == other.kind && colour == other.colour; }
        bool operator!=(const On& other) const { return !(*this == other); }
        // "RED", "COLOUR", "YELLOW" … "BLACK".
        std::string name() const;
        // The same in lower case, as brellix-sim reads and writes it; false for an unknown word.
        static bool fromWord(const std::string& word, On& on);
        std::string word() const;
    };

    // What the player coming in after a foul may ask for.
    enum class Choice { PLAY, OFFENDER_AGAIN, PUT_BACK };

    struct State {
        std::array<int, PLAYERS> scores{{0, 0}};
        int toPlay = 0; // 0 or 1
        On on;
        int redsLeft = REDS; // reds on the table
        bool freeBall = false;
        std::optional<Color> nominated; // named before the shot: the colour on, or the free ball
        bool cueBallInHand = true;
        int breakScore = 0; // the points of the visit under way
        int misses = 0;     // misses in a row by the player to play, the balls put back each time
        bool blackRespotted = false;
        bool choosing = false;   // after a foul: the player to play first chooses (Choice)
        bool mayPutBack = false; // ... and the foul was a miss
        bool over = false;
        int winner = -1;
        std::uint32_t lots = 1; // draws the player who plays the re-spotted black
    };

    struct Foul {
        std::string what; // "IN-OFF", "NO BALL STRUCK", "WRONG BALL FIRST", "BALL NOT ON POTTED", ...
        int penalty = 0;
    };

    // A colour that goes back on the table, and where.
    struct Respot {
        int number;
        Color colour;
        Vector place;
    };

    struct Judgement {
        std::optional<Foul> foul;
        int points = 0; // to the striker
        std::array<int, PLAYERS> scores{{0, 0}};
        int nextToPlay = 0; // after a foul: the player coming in, who chooses first
        On nextOn;
        bool freeBall = false; // the next player may play any ball as the ball on
        bool miss = false;
        bool frameOver = false;
        int winner = -1;
        bool cueBallInHand = false;
        bool blackRespotted = false; // scores level after the last black: it comes back, lots drawn
        int touchingBall = -1;       // the ball the cue ball rests against for the next shot, or -1
        std::vector<Respot> respots; // highest value first
        std::vector<Choice> choices; // open to the next player; empty without a foul
        State next;                  // the frame after the shot, before any choice
    };

    FrameRules();
    explicit FrameRules(std::uint32_t lots);

    // A new frame: no score, every red, the breaker to play from hand.
    void newFrame(int breaker);
    const State& state() const { return current; }
    // Replaces the state (a frame set up by hand); false, with the reason, when it cannot arise.
    bool setState(const State& state, const TableLayout& layout, std::string& why);

    // The frame as the last foul found it, which PUT_BACK returns to.
    const State& stateBeforeFoul() const { return beforeFoul; }
    // Takes up a frame kept from another run: its state now and before the last foul. False, with
    // the reason, when either cannot arise with its layout.
    bool resume(const State& now, const TableLayout& layout, const State& atFoul, const TableLayout& atFoulLayout,
                std::string& why);

    // Empty when the state can arise with this layout; otherwise why not.
    static std::string whyImpossible(const State& state, const TableLayout& layout);

    // The kinds of ball the player to play may strike first; with a free ball, every ball.
    static bool isOn(const State& state, Color ball);
    // Whether the kind of ball is the ball on itself (with a colour on after a red, every colour).
    static bool isKindOn(const On& on, Color ball);
    static int valueOf(Color ball);
    // The most the player at the table can still score: 8 a red, 27 for the colours, 7 more while
    // a colour is on after a red; in the closing sequence the colours that are left.
    static int pointsRemaining(const State& state);
    // The player behind needs more than the points remaining to draw level.
    static bool snookersRequired(const State& state);
    // The player to play is snookered: no ball on can be struck at both its extreme edges in a
    // straight line from where the cue ball lies (a free ball is given only to a snookered player).
    static bool isSnookered(const State& state, const TableLayout& layout);

    // escapes answers, for a snookered striker who missed, whether a shot that hits a ball on could
    // be found; null: no search, so no such miss.
    static Judgement judge(const State& state, const TableLayout& before, const ShotRecord& shot,
                           const TableLayout& after, EscapeSearch* escapes = nullptr);
    // Judges the shot, with the escape search set (if any), and makes it the frame's.
    Judgement play(const TableLayout& before, const ShotRecord& shot, const TableLayout& after);
    // The escape search play() asks (not owned; null for none).
    void setEscapeSearch(EscapeSearch* search) { escapes = search; }

    // The choices open to the player to play after a foul (none otherwise).
    std::vector<Choice> choices() const;
    // PUT_BACK puts the frame back as it was before the foul (the penalty stays), for the game to
    // put the balls back where they were. False when the choice is not open.
    bool choose(Choice choice);
    // Names the colour on or the free ball before the shot; false when that ball cannot be on.
    bool nominate(Color ball);
    void clearNomination() { current.nominated.reset(); }
    void concede(int player);
    // The cue ball has been placed in the D.
    void cueBallPlaced();

    // Whether a place for the cue ball in hand lies in the D (on or behind the baulk line, within
    // its radius), on the cloth.
    static bool isInD(const Vector& centre);

private:
    State current;
    State beforeFoul; // the frame as it was before the last foul, for PUT_BACK
    EscapeSearch* escapes = nullptr;
};

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Common/Constants.h"
#include "Game/FrameRules.h"

// One player's break by snooker's order and values, for break-building practice: pure logic over
// the kinds of ball, judging each shot by the ball the cue ball struck first and the balls that
// dropped.
//
// The ball on is a red while reds are left; after a red that scored, any colour, and the colour on is
// the first colour the cue ball strikes; once the last red and the colour after it have been played,
// the colours in order, yellow, green, brown, blue, pink, black. A shot that pots the ball on and
// nothing else adds its value (each red 1, yellow 2 up to black 7); any other shot ends the break.
//
// Once the black has gone down in its turn the frame is over: the shots played on the cleared table
// (the cue ball alone on the cloth) neither score nor end the break, which stays as the clearance
// left it until a new frame is racked.
//
// Reds stay down. A potted colour goes back on the table, except a colour potted as the ball on in
// the closing sequence of colours: so every colour comes back while any red is left, as does the
// colour after the last red, and a colour potted out of turn later, without which the sequence could
// not be finished.
class BreakRules {
public:
    static constexpr int REDS = FrameRules::REDS;

    enum class On { RED, ANY_COLOUR, COLOUR_IN_ORDER, NOTHING };

    // What a shot did. The cue ball is WHITE among the potted balls.
    struct Shot {
        std::optional<Color> firstStruck; // empty when the cue ball touched no ball
        std::vector<Color> potted;        // in the order they dropped
    };

    struct Verdict {
        int points = 0; // added to the break; 0 when the shot ended it
        bool breakEnded = false;
        std::vector<Color> respot; // colours that go back on the table, highest value first
        bool cueBallBack = false;  // the cue ball dropped and goes back in the D
    };

    BreakRules();

    // A newly racked frame: fifteen reds, every colour, no break. The best break of the run stays.
    void newFrame();
    Verdict judge(const Shot& shot);

    int getBreak() const { return currentBreak; }
    int getBest() const { return bestBreak; }
    // Every point scored in the frame; once the table is cleared, what the player made of it.
    int getTotal() const { return frameTotal; }
    int getRedsLeft() const { return redsLeft; }
    On getOn() const;
    bool isCleared() const { return getOn() == On::NOTHING; }
    // "RED", "COLOUR", "YELLOW" … "BLACK", or "NONE" once the table is cleared.
    std::string ballOnName() const;

    static int valueOf(Color ball);
    // "WHITE", "RED", "YELLOW", "GREEN", "BROWN", "BLUE", "PINK", "BLACK".
    static const char* nameOf(Color ball);
    // The same in lower case, as the JSON files write a ball: "red" ... "black".
    static std::string wordOf(Color ball);
    // A ball from "red" to "black" by its word; false, and colour untouched, for any other word.
    static bool colourOfWord(const std::string& word, Color& colour);

private:
    bool isBallOn(Color ball) const;
    bool scores(const Shot& shot) const;
    void score(const Shot& shot, Verdict& verdict);

    int redsLeft;
    bool colourAfterRed; // the last shot potted a red: any colour is on
    Color nextColour;    // in the closing sequence of colours
    bool coloursCleared; // the black too has gone down in its turn
    int currentBreak;
    int bestBreak;
    int frameTotal;
};

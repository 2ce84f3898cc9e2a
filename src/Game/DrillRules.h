#pragma once

#include <string>
#include <vector>

#include "Game/FrameRules.h"
#include "Game/TableLayout.h"
#include "Physics/ShotRecord.h"

// The practice drills, each with its own table and its own score, for one player:
// - the line-up: the fifteen reds in a line up the middle of the table, between the blue and the
//   black spots (clear of the pink), the colours on their spots; one break by the rules of a frame,
//   reds and colours in turn, then the colours in order. The score is the break; it ends with the
//   first shot that does not score, or a foul.
// - the colours clearance: the six colours on their spots, no reds, taken in order yellow to black;
//   scored and ended the same way (27 at most).
// - the long pots: a red on the blue spot, the cue ball at the start of a frame in the D, more than a
//   metre from it; ten tries, each to pot the red in a corner pocket without a foul. The score is the
//   pots made; after every try the red and the cue ball go back.
// Pure logic over the shot record and the layouts before and after, like the frame rules.
class DrillRules {
public:
    enum class Kind { LINE_UP, COLOURS, LONG_POTS };
    static constexpr Kind KINDS[] = {Kind::LINE_UP, Kind::COLOURS, Kind::LONG_POTS};
    static constexpr int LONG_POT_TRIES = 10;
    static constexpr int CORNER_POCKETS = 4; // the pockets numbered 0 to 3 are the corners

    // What one shot of a drill brought.
    struct Outcome {
        int points = 0;  // added to the score
        bool over = false;
        bool reset = false; // the table goes back to the drill's layout (the next long pot)
        std::vector<FrameRules::Respot> respots; // the colours that go back on their spots
    };

    explicit DrillRules(Kind kind);

    // "LINE-UP", "COLOURS CLEARANCE", "LONG POTS"; and the word of the records file.
    static const char* nameOf(Kind kind);
    static const char* wordOf(Kind kind);
    // The balls as the drill sets them out, the cue ball included.
    static TableLayout layoutOf(Kind kind);

    Kind kind() const { return drill; }
    // Starts the drill again: no score, no try.
    void start();
    Outcome play(const TableLayout& before, const ShotRecord& shot, const TableLayout& after);

    int score() const { return points; }
    int tries() const { return triesMade; }
    bool isOver() const { return over; }
    // The ball on in the line-up and the clearance; a red in the long pots.
    const FrameRules& rules() const { return frame; }

private:
    Outcome playBreak(const TableLayout& before, const ShotRecord& shot, const TableLayout& after);
    Outcome playLongPot(const TableLayout& before, const ShotRecord& shot);

    Kind drill;
    FrameRules frame;
    int points = 0;
    int triesMade = 0;
    bool over = false;
};

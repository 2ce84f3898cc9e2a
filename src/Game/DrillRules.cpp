/*
 * Sets out the three practice drills and scores them shot by shot. start() gives the frame rules a
 * state and a layout that fit the drill; play() then passes the shot to one of two judges: the
 * line-up and the clearance go through FrameRules, while the long pots are judged from the shot
 * record alone. play() adds up the points and notes the end, after which further shots bring
 * nothing until start() is called again.
 */
#include "Game/DrillRules.h"

#include <algorithm>

#include "Game/GameLogic.h"

namespace {
// The line-up's reds, metres along the table: eight from the blue spot towards the pink, seven
// from the pink towards the black, each group evenly spaced and a ball's width and more clear of
// every spot.
const double LINE_CLEARANCE = 3 * BALLRADIUS;
const int REDS_BELOW_PINK = 8;

std::vector<double> lineOfReds() {
    std::vector<double> along;
    // Rows of start, end and number of reds: 8 up to the pink, then 15 - 8 = 7. The count sits
    // among doubles, hence the cast below.
    const double groups[2][3] = {{BLUESPOT.second, PINKSPOT.second, REDS_BELOW_PINK},
                                 {PINKSPOT.second, BLACKSPOT.second, FrameRules::REDS - REDS_BELOW_PINK}};
    for (const auto& group : groups) {
        const double from = group[0] + LINE_CLEARANCE;
        const double to = group[1] - LINE_CLEARANCE;
        const int count = static_cast<int>(group[2]);
        // Both ends are used, so 8 reds leave 7 gaps: i = 0 lies at from and i = 7 at to. A group
        // needs at least two reds, or this divides by zero.
        for (int i = 0; i < count; ++i)
            along.push_back(from + (to - from) * i / (count - 1));
    }
    return along;
}

bool pottedIntoCorner(const ShotRecord& shot, int ball) {
    return std::any_of(shot.events.begin(), shot.events.end(), [&](const ShotEvent& event) {
        return event.kind == ShotEvent::Kind::POCKET && event.a == ball && event.b >= 0 &&
               event.b < DrillRules::CORNER_POCKETS;
    });
}

bool potted(const ShotRecord& shot, int ball) {
    return std::find(shot.potted.begin(), shot.potted.end(), ball) != shot.potted.end();
}

// Has to agree with layoutOf(): setState() refuses a state whose redsLeft differs from the reds on
// the table, or a colour in turn while reds remain. The cue ball is part of the layout, so it is
// not in hand.
FrameRules::State startOf(DrillRules::Kind kind) {
    FrameRules::State state;
    state.cueBallInHand = false;
    if (kind == DrillRules::Kind::COLOURS) {
        state.redsLeft = 0;
        state.on = FrameRules::On::colourInTurn(YELLOW);
    }
    if (kind == DrillRules::Kind::LONG_POTS)
        state.redsLeft = 1;
    return state;
}
} // namespace

// Before C++17 the loops over KINDS need this definition; from C++17 on the member is inline and
// the line is redundant but allowed.
constexpr DrillRules::Kind DrillRules::KINDS[];

DrillRules::DrillRules(Kind kind) : drill(kind), frame() {
    start();
}

const char* DrillRules::nameOf(Kind kind) {
    switch (kind) {
    case Kind::LINE_UP:
        return "LINE-UP";
    case Kind::COLOURS:
        return "COLOURS CLEARANCE";
    default:
        return "LONG POTS";
    }
}

const char* DrillRules::wordOf(Kind kind) {
    switch (kind) {
    case Kind::LINE_UP:
        return "line_up";
    case Kind::COLOURS:
        return "colours";
    default:
        return "long_pots";
    }
}

TableLayout DrillRules::layoutOf(Kind kind) {
    const std::vector<GameLogic::BallPlacement> rack = GameLogic::frameLayout();
    TableLayout layout;
    for (std::size_t number = 0; number < rack.size(); ++number)
        if (rack[number].color != RED && (kind != Kind::LONG_POTS || rack[number].color == WHITE))
            layout.push_back({static_cast<int>(number), rack[number].color, rack[number].position});
    if (kind == Kind::LINE_UP) {
        const std::vector<double> along = lineOfReds();
        // The reds take the numbers 0 to 14 while the colours keep their index in the rack, so the
        // numbers stay distinct as long as frameLayout() lists its fifteen reds first.
        for (std::size_t red = 0; red < along.size(); ++red)
            layout.push_back({static_cast<int>(red), RED, Vector(0, 0, static_cast<real>(along[red]))});
    }
    if (kind == Kind::LONG_POTS)
        layout.push_back({0, RED, Vector(static_cast<real>(BLUESPOT.first), 0, static_cast<real>(BLUESPOT.second))});
    return layout;
}

void DrillRules::start() {
    std::string why;
    frame.setState(startOf(drill), layoutOf(drill), why);
    points = 0;
    triesMade = 0;
    over = false;
}

DrillRules::Outcome DrillRules::play(const TableLayout& before, const ShotRecord& shot, const TableLayout& after) {
    if (over)
        return Outcome{0, true, false, {}};
    const Outcome outcome = drill == Kind::LONG_POTS ? playLongPot(before, shot) : playBreak(before, shot, after);
    points += outcome.points;
    over = outcome.over;
    return outcome;
}

// One visit by the rules of a frame: it scores while it pots the ball on without a foul.
DrillRules::Outcome DrillRules::playBreak(const TableLayout& before, const ShotRecord& shot, const TableLayout& after) {
    const FrameRules::Judgement judgement = frame.play(before, shot, after);
    Outcome outcome;
    const bool scored = !judgement.foul && judgement.points > 0;
    outcome.points = scored ? judgement.points : 0;
    outcome.over = !scored || judgement.frameOver || frame.state().over;
    // The shot that ends the break asks for no colour to be put back.
    if (!outcome.over)
        outcome.respots = judgement.respots;
    return outcome;
}

// The red into a corner, the cue ball struck it first and stayed on the table.
DrillRules::Outcome DrillRules::playLongPot(const TableLayout& before, const ShotRecord& shot) {
    const auto red = std::find_if(before.begin(), before.end(), [](const BallAt& ball) { return ball.colour == RED; });
    Outcome outcome;
    // A try counts whatever the shot did. The frame rules are not played here, so rules() keeps a
    // red on from one try to the next.
    ++triesMade;
    // The test against end() comes first, because red->number cannot be read when the layout holds
    // no red.
    const bool made = red != before.end() && shot.firstStruck == red->number && pottedIntoCorner(shot, red->number) &&
                      !potted(shot, GameLogic::CUE_BALL);
    outcome.points = made ? 1 : 0;
    outcome.over = triesMade >= LONG_POT_TRIES;
    outcome.reset = !outcome.over;
    return outcome;
}

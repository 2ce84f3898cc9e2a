/*
 * Turns the state of a frame for two into lines of text, from the top of the board down, and draws
 * nothing itself. linesOf() reads the rules' state afresh at each call and keeps nothing between
 * calls. While the frame runs, the break, the ball on and the points remaining stand between the
 * scores and the frames won; once it is over they drop out, and the one prompt left is for the
 * next frame.
 */
#include "UI/Scoreboard.h"

#include "Game/BreakRules.h"
#include "Game/FrameForTwo.h"

namespace {
// The player is an index, 0 or 1, and is shown one higher: index 0 with 24 points and the turn
// gives "> PLAYER 1: 24". Once the frame is over neither line has the mark.
std::string playerLine(const FrameRules::State& state, int player) {
    const bool toPlay = !state.over && state.toPlay == player;
    return std::string(toPlay ? "> " : "") + "PLAYER " + std::to_string(player + 1) + ": " +
           std::to_string(state.scores[static_cast<std::size_t>(player)]);
}

std::string ballOnLine(const FrameRules::State& state) {
    std::string line = "ON: " + state.on.name();
    if (state.freeBall)
        line += ", FREE BALL";
    // The nominated ball is read only after this test, since there may be none.
    if (state.nominated)
        line += std::string(", NOMINATED ") + BreakRules::nameOf(*state.nominated);
    return line;
}

// What the keys do now: the choice after a foul, or placing the cue ball in hand.
std::vector<std::string> promptLines(const FrameForTwo& frames) {
    const FrameRules::State& state = frames.getRules().state();
    // Returning here keeps the choice after a foul and the ball in hand off the board of a
    // finished frame, even if those are still set.
    if (state.over)
        return {"'n' NEXT FRAME"};
    std::vector<std::string> lines;
    if (state.choosing) {
        lines.push_back("'h' PLAY ON, 'O' OFFENDER AGAIN");
        if (state.mayPutBack)
            lines.push_back("'R' BALLS REPLACED");
    }
    if (frames.isBallInHand())
        lines.push_back("BALL IN HAND: 'I' 'J' 'K' 'L'");
    return lines;
}
} // namespace

std::vector<std::string> Scoreboard::linesOf(const FrameForTwo& frames) {
    const FrameRules::State& state = frames.getRules().state();
    std::vector<std::string> lines = {playerLine(state, 0), playerLine(state, 1)};
    if (!state.over) {
        lines.push_back("BREAK: " + std::to_string(state.breakScore));
        lines.push_back(ballOnLine(state));
        lines.push_back("REMAINING: " + std::to_string(FrameRules::pointsRemaining(state)));
        if (FrameRules::snookersRequired(state))
            lines.push_back("SNOOKERS REQUIRED");
    }
    // Outside the test above, so the frames won stay on the board between frames, as in "FRAMES:
    // 2-1 (BEST OF 5)".
    const auto& won = frames.getFramesWon();
    lines.push_back("FRAMES: " + std::to_string(won[0]) + "-" + std::to_string(won[1]) + " (BEST OF " +
                    std::to_string(frames.getBestOf()) + ")");
    if (!frames.getMessage().empty())
        lines.push_back(frames.getMessage());
    for (const std::string& prompt : promptLines(frames))
        lines.push_back(prompt);
    return lines;
}

/*
 * Draws the hint, the pause title and the list of keys over the picture, as the game's state asks.
 * The state is turned into a key table's name by EventHandler, and that name looks up the list
 * here, so the help follows the same tables as the keyboard. The lists are written by hand apart
 * from the handler's key rows: a key bound or moved there has to be changed here as well.
 */
#include "UI/HelpOverlay.h"

#include <algorithm>
#include <map>

#include "Render/TextOverlay.h"
#include "UI/EventHandler.h"

namespace {
// Where the texts stand, as fractions of the window from the bottom.
const float HINT_Y = 0.02f;
const float PAUSED_Y = 0.9f;
const float LIST_CENTRE_Y = 0.5f;
const std::size_t KEY_COLUMN = 8; // characters: the keys' column, ahead of what they do

// Must stay defined above LINES, whose initialiser reads it through withCameraAndHelp: objects at
// this level in one file are built in the order of their definitions.
const std::vector<HelpOverlay::Line> CAMERA_LINES = {
    {"ws", "move forward / back"}, {"ad", "move left / right"}, {"+-", "move up / down"},
    {"AD", "circle left / right"}, {"WS", "tilt up / down"},    {"QE", "roll left / right"},
};

// Takes its list by value and appends to that copy, so a table's own keys come first and the
// shared ones last. The pause list is 5 lines of its own, 6 for the camera and 2 more: 13.
std::vector<HelpOverlay::Line> withCameraAndHelp(std::vector<HelpOverlay::Line> lines) {
    lines.insert(lines.end(), CAMERA_LINES.begin(), CAMERA_LINES.end());
    lines.push_back({"m", "sound off / on"});
    lines.push_back({"?", "hide this list"});
    return lines;
}

// By key table, as the key handler names them.
const std::map<std::string, std::vector<HelpOverlay::Line>> LINES = {
    {"game", withCameraAndHelp({{"h", "strike the cue ball"},
                                {"<>", "power down / up"},
                                {"123456789", "power in ninths of the top"},
                                {",.", "fine aim left / right"},
                                {"[]", "finest aim left / right"},
                                {"bB", "aim at the next / previous ball"},
                                {"c", "look from behind the cue ball"},
                                {"t", "view from above on / off"},
                                {"g", "shot preview on / off"},
                                {"i", "the computer's shot, as the aim"},
                                {"", "move the cue tip on the ball", "arrows"},
                                {"", "raise / lower the cue (potting mode)", "PgUp PgDn"},
                                {"x", "cue tip to the centre, cue level"},
                                {"y", "print the ball positions"},
                                {"o", "potting mode on / off"},
                                {"n", "rack a new frame"},
                                {"r", "replay the last shot"},
                                {"u", "take the last shot back (practice)"},
                                {"k", "keep the last shot in a file"},
                                {"O", "after a foul: the offender again"},
                                {"R", "after a miss: balls replaced, offender again"},
                                {"v", "nominate the next ball"},
                                {"IK", "ball in hand up / down the table"},
                                {"JL", "ball in hand left / right"},
                                {"Z", "concede the frame"},
                                {"T", "the statistics of the frame and match"},
                                {"p", "pause"}})},
    {"animation", withCameraAndHelp({{"p", "pause"}})},
    {"pause",
     withCameraAndHelp(
         {{"p", "go on"},
          {"n", "rack a new frame"},
          {"o", "the options"},
          {"q", "back to the main menu (a match is kept)"},
          {std::string(1, EventHandler::ESCAPE), "quit"}})},
};

// A line's own label wins over one made from its keys, which is how keys without a character, such
// as the arrows, get a name.
std::string lineText(const HelpOverlay::Line& line) {
    std::string label = line.label != nullptr ? line.label : HelpOverlay::labelOf(line.keys);
    // Pads to the column but leaves at least one space: "w / s" grows from 5 characters to 8,
    // while "PgUp PgDn", 9 long, grows to 10 and pushes its text two places right.
    label.resize(std::max(KEY_COLUMN, label.size() + 1), ' ');
    return label + line.what;
}
} // namespace

const char* const HelpOverlay::HINT = "Press '?' for the keys";
const char* const HelpOverlay::PAUSED = "PAUSED";

const std::vector<HelpOverlay::Line>& HelpOverlay::linesFor(GameState::State current) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<Line> none;
    const char* table = EventHandler::tableNameFor(current);
    if (table == nullptr)
        return none;
    // The "main" table has no entry in LINES, so it gets the empty list here.
    const auto found = LINES.find(table);
    return found == LINES.end() ? none : found->second;
}

// Two keys are a pair ("w / s"); more, a run ("1-9").
std::string HelpOverlay::labelOf(const std::string& keys) {
    // Only the first and last characters are read, so a run must be given in order: "123456789"
    // becomes "1-9".
    if (keys.size() > 2)
        return std::string(1, keys.front()) + "-" + keys.back();
    std::string label;
    for (const char key : keys) {
        if (!label.empty())
            label += " / ";
        // The escape character has nothing visible to print, so it is spelled out. This holds for
        // one key or a pair, not for a run.
        label += key == EventHandler::ESCAPE ? std::string("Esc") : std::string(1, key);
    }
    return label;
}

void HelpOverlay::draw(GameState::State current) const {
    // The three checks are independent: while aiming, the hint stays on the picture when the list
    // is shown too.
    if (current == GameState::HIT_BALL)
        drawStaticTextBlock(TEXT_FONT, 0.5f, HINT_Y, textLineStep(), TextAlign::CENTRE, {HINT});
    if (current == GameState::PAUSE_HIT || current == GameState::PAUSE_ANI)
        drawStaticTextBlock(TEXT_FONT, 0.5f, PAUSED_Y, textLineStep(), TextAlign::CENTRE, {PAUSED});
    // The list is looked up again at each draw, so if left open it changes with the state.
    if (shown)
        drawList(linesFor(current));
}

// The list's lines share one left edge, so that the keys and what they do stand in columns.
void HelpOverlay::drawList(const std::vector<Line>& lines) {
    if (lines.empty())
        return;
    std::vector<std::string> texts;
    // The widest line sets the width of the whole block, which is needed to centre it while its
    // lines stay left-aligned.
    float width = 0;
    for (const Line& line : lines) {
        texts.push_back(lineText(line));
        width = std::max(width, textWidth(TEXT_FONT, texts.back()));
    }
    const float step = textLineStep();
    // Centres the block in height, one step down from its top since this is a baseline. With 13
    // lines and a step of 0.04 the top is at 0.76, the first baseline at 0.72 and the last at
    // 0.24.
    const float firstBaseline = LIST_CENTRE_Y + step * static_cast<float>(texts.size()) / 2 - step;
    drawStaticTextBlock(TEXT_FONT, 0.5f - width / 2, firstBaseline, step, TextAlign::LEFT, texts);
}

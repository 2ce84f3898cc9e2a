/*
 * Edits the options line by line and turns them into the text on the window. The editing methods
 * work on the chosen line and return true only when the caller has something to apply and save;
 * nothing is saved here. Typing a name is a state of its own: enter() begins it and ends it, and
 * until then the choice of line and the stepping are locked, so the finished name goes to the line
 * where typing began.
 */
#include "UI/OptionsScreen.h"

#include <algorithm>
#include <cctype>

#include "Game/FrameForTwo.h"
#include "Render/TextOverlay.h"

const char* const OptionsScreen::KEYS_LINE =
    "UP / DOWN: CHOOSE   LEFT / RIGHT: CHANGE   ENTER: TYPE A NAME   ESC: BACK";
const char* const OptionsScreen::TYPING_LINE = "TYPE THE NAME   ENTER: KEEP IT   ESC: AS IT WAS";

namespace {
// Indexed by the number of the Line, so the order here must be that of the enum; a label out of
// place would stand beside another option's value.
const char* const LABELS[OptionsScreen::LINES] = {
    "PLAYER 1", "PLAYER 2", "PREVIEW IN PRACTICE", "PREVIEW IN FRAMES", "PREVIEW V COMPUTER",
    "COMPUTER LEVEL", "YOUR CUE", "BEST OF", "SOUND", "VOLUME", "FIELD OF VIEW"};

Options::Preview stepped(Options::Preview preview, int direction) {
    Options::Preview next = FrameForTwo::nextPreview(preview);
    if (direction < 0)
        next = FrameForTwo::nextPreview(next); // three settings: two steps on are one step back
    return next;
}

// Steps a whole number within its range, by `step`; true when it moved.
bool stepWithin(int& value, int direction, int step, int lowest, int highest) {
    // At an end of the range the clamp gives the old value back and the result is false, so
    // nothing is saved. Best of 1 stepped down by 2 gives -1, clamped to 1: not moved.
    const int next = std::clamp(value + direction * step, lowest, highest);
    const bool moved = next != value;
    value = next;
    return moved;
}
} // namespace

void OptionsScreen::up() {
    if (!typing)
        line = static_cast<Line>((static_cast<int>(line) + LINES - 1) % LINES);
}

void OptionsScreen::down() {
    if (!typing)
        line = static_cast<Line>((static_cast<int>(line) + 1) % LINES);
}

bool OptionsScreen::choose(int index) {
    if (typing || index < 0 || index >= LINES)
        return false;
    line = static_cast<Line>(index);
    return true;
}

// The option line at that height, or -1 above the first and below the last. It counts from the
// same TOP_BASELINE_PIXELS as draw(); more lines above the options there would need a larger
// LINES_ABOVE.
int OptionsScreen::lineAt(int pixelsFromTop) {
    const float bandAbove = 18.0f; // the band of a line, above its baseline
    const float firstBandTop = TOP_BASELINE_PIXELS + MENU_LINE_PIXELS * LINES_ABOVE - bandAbove;
    const float below = static_cast<float>(pixelsFromTop) - firstBandTop;
    if (below < 0)
        return -1;
    const int index = static_cast<int>(below / MENU_LINE_PIXELS);
    return index < LINES ? index : -1;
}

bool OptionsScreen::click(int pixelsFromTop, bool forward) {
    const int index = lineAt(pixelsFromTop);
    if (typing || index < 0)
        return false;
    // Compared before choose() moves the choice, or every click would seem to be on the chosen
    // line.
    const bool onTheChosen = index == static_cast<int>(line);
    choose(index);
    // A left click on another line only chooses it and a second one steps it on; a right click
    // chooses and steps back at once.
    if (!onTheChosen && forward)
        return false;
    // enter() returns false here, as it only begins the typing. A right click on a name does no
    // more than choose it.
    if (line == Line::NAME_1 || line == Line::NAME_2)
        return forward && enter();
    return step(forward ? +1 : -1);
}

bool OptionsScreen::step(int direction) {
    if (typing)
        return false;
    switch (line) {
    case Line::PRACTICE_PREVIEW:
        options.practicePreview = stepped(options.practicePreview, direction);
        return true;
    case Line::FRAMES_PREVIEW:
        options.framesPreview = stepped(options.framesPreview, direction);
        return true;
    case Line::COMPUTER_PREVIEW:
        options.computerPreview = stepped(options.computerPreview, direction);
        return true;
    case Line::LEVEL:
        return stepWithin(options.level, direction, 1, Options::LOWEST_LEVEL, Options::HIGHEST_LEVEL);
    case Line::DIFFICULTY:
        // Goes round in both directions; adding DIFFICULTIES keeps a step back from 0 from going
        // negative.
        options.difficulty = (options.difficulty + Options::DIFFICULTIES + direction) % Options::DIFFICULTIES;
        return true;
    case Line::BEST_OF:
        return stepWithin(options.bestOf, direction, 2, 1, FrameForTwo::LONGEST_MATCH);
    case Line::SOUND:
        options.sound = !options.sound;
        return true;
    case Line::VOLUME:
        return stepWithin(options.volume, direction, VOLUME_STEP, 0, Options::LOUDEST);
    case Line::FIELD_OF_VIEW:
        return stepWithin(options.fieldOfView, direction, VIEW_STEP, Options::NARROWEST_VIEW,
                          Options::WIDEST_VIEW);
    // The names have no steps; they change through enter().
    default:
        return false;
    }
}

bool OptionsScreen::enter() {
    if (line != Line::NAME_1 && line != Line::NAME_2)
        return false;
    std::string& name = options.names[line == Line::NAME_1 ? 0 : 1];
    // The first Enter starts from an empty text, not from the old name, which stays in the options
    // until a new one is accepted.
    if (!typing) {
        typing = true;
        before = name;
        typed.clear();
        return false;
    }
    typing = false;
    if (!Options::isName(typed))
        return false; // nothing typed: the name stays
    name = typed;
    // The same name typed again counts as no change, so the file isn't written.
    return name != before;
}

void OptionsScreen::type(char character) {
    // The whole longer text is tested, so a character that would break the rules for names is
    // dropped and the text before it stays.
    const std::string longer = typed + character;
    if (typing && Options::isName(longer))
        typed = longer;
}

void OptionsScreen::rubOut() {
    if (typing && !typed.empty())
        typed.pop_back();
}

// The name in the options was not touched while typing, so dropping the typed text is enough to
// leave it as it was.
void OptionsScreen::cancelTyping() {
    typing = false;
    typed.clear();
}

std::string OptionsScreen::valueOf(Line option) const {
    switch (option) {
    case Line::NAME_1:
    case Line::NAME_2: {
        // The line being typed shows the text so far with '_' as its cursor; the other name still
        // shows its kept value.
        const bool typingThis = typing && option == line;
        return typingThis ? typed + "_" : options.names[option == Line::NAME_1 ? 0 : 1];
    }
    case Line::PRACTICE_PREVIEW:
        return FrameForTwo::nameOf(options.practicePreview);
    case Line::FRAMES_PREVIEW:
        return FrameForTwo::nameOf(options.framesPreview);
    case Line::COMPUTER_PREVIEW:
        return FrameForTwo::nameOf(options.computerPreview);
    case Line::LEVEL:
        return std::to_string(options.level);
    case Line::DIFFICULTY: {
        std::string word = Options::difficultyWord(options.difficulty);
        std::transform(word.begin(), word.end(), word.begin(),
                       [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        return word;
    }
    case Line::BEST_OF:
        return std::to_string(options.bestOf);
    case Line::SOUND:
        return options.sound ? "ON" : "OFF";
    case Line::VOLUME:
        return std::to_string(options.volume) + " %";
    // Takes FIELD_OF_VIEW, the one line without a case; a new option without its own case would
    // show the field of view here.
    default:
        return std::to_string(options.fieldOfView) + " DEGREES";
    }
}

std::vector<std::string> OptionsScreen::linesOf() const {
    std::vector<std::string> lines;
    for (int index = 0; index < LINES; ++index) {
        const Line option = static_cast<Line>(index);
        lines.push_back(std::string(option == line ? "> " : "") + LABELS[index] + ": " + valueOf(option));
    }
    return lines;
}

void OptionsScreen::draw() const {
    std::vector<std::string> lines = {"OPTIONS", ""};
    for (const std::string& option : linesOf())
        lines.push_back(option);
    lines.push_back("");
    lines.push_back(typing ? TYPING_LINE : KEYS_LINE);
    // The top baseline is fixed in pixels from the window's top, which lets lineAt() find a line
    // without knowing the window's height.
    drawTextBlock(MENU_FONT, 0.5f, fromTopLeft(0, TOP_BASELINE_PIXELS).y, pixelsHigh(MENU_LINE_PIXELS),
                  TextAlign::CENTRE, lines);
}

#pragma once

#include <string>
#include <vector>

#include "Game/Options.h"

// The options screen, reached from the main menu and the pause: one line per option, the chosen
// one marked, and the keys that work it under them. Up and down choose a line, left and right (or
// '-' and '+') step its value, Enter starts and ends typing a name (Backspace rubs out), Esc leaves
// (or stops typing). With the mouse, a left click on a line chooses it and a left click on the line
// chosen steps it on (or starts typing its name), a right click steps it back. Every change is the
// player's: the caller keeps the options (OptionsFile) when step(), click() or a finished name says
// they changed.
class OptionsScreen {
public:
    enum class Line { NAME_1, NAME_2, PRACTICE_PREVIEW, FRAMES_PREVIEW, COMPUTER_PREVIEW, LEVEL, DIFFICULTY,
                      BEST_OF, SOUND, VOLUME, FIELD_OF_VIEW };
    static constexpr int LINES = 11;
    static const char* const KEYS_LINE;
    static const char* const TYPING_LINE;
    // One press of left or right moves the volume this many percent, the field of view this many degrees.
    static constexpr int VOLUME_STEP = 10;
    static constexpr int VIEW_STEP = 5;
    // From the window's top to the title's baseline, pixels; the options' lines follow it after an
    // empty line, MENU_LINE_PIXELS apart, whatever the window's size.
    static constexpr float TOP_BASELINE_PIXELS = 40.0f;
    // Lines before the first option's: the title and an empty one.
    static constexpr int LINES_ABOVE = 2;

    explicit OptionsScreen(const Options& options) : options(options) {}

    const Options& getOptions() const { return options; }
    void setOptions(const Options& kept) { options = kept; }
    Line chosen() const { return line; }
    bool isTyping() const { return typing; }

    void up();
    void down();
    // The line with that index; false for none.
    bool choose(int index);
    // The option's line drawn at that height, window pixels from the top: the band of a line reaches
    // from 18 pixels above its baseline to 6 below, so the bands meet. -1 for none.
    static int lineAt(int pixelsFromTop);
    // A click at that height, window pixels from the top, with the left (forward) or right (back)
    // button: on another line it chooses it (the left) or chooses and steps it back (the right); on
    // the line chosen it steps it forward or back, or on a name starts typing it. True when an
    // option changed. Nothing while a name is being typed.
    bool click(int pixelsFromTop, bool forward);
    // The chosen option's next (+1) or previous (-1) value; true when it changed. On a name line
    // it does nothing.
    bool step(int direction);
    // Enter on a name line: starts typing it, or ends the typing; true when the name then changed.
    bool enter();
    // A character typed while typing a name (Backspace rubs out the last); ignored otherwise or when
    // the name is full or the character cannot be shown.
    void type(char character);
    void rubOut();
    // Esc while typing: the name as it was.
    void cancelTyping();

    // The lines as the screen shows them, the chosen one marked with "> ".
    std::vector<std::string> linesOf() const;
    // Under a TextOverlay: the title, the lines and the keys, centred.
    void draw() const;

private:
    std::string valueOf(Line option) const;

    Options options;
    Line line = Line::NAME_1;
    bool typing = false;
    std::string typed;  // the name as typed so far
    std::string before; // the name before typing began
};

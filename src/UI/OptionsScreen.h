#pragma once

#include <string>
#include <vector>

#include "Game/Options.h"

// The options screen, reached from the main menu and the pause: one line per option, the chosen
// one marked, and the keys that work it under them. Up and down choose a line (a click on a line
// chooses it too), left and right (or '-' and '+') step its value, Enter starts and ends typing a
// name (Backspace rubs out), Esc leaves (or stops typing). Every change is the player's: the caller
// keeps the options (OptionsFile) when step() or a finished name says they changed.
class OptionsScreen {
public:
    enum class Line { NAME_1, NAME_2, PRACTICE_PREVIEW, FRAMES_PREVIEW, COMPUTER_PREVIEW, LEVEL, DIFFICULTY, BEST_OF, SOUND,
                      VOLUME, FIELD_OF_VIEW };
    static constexpr int LINES = 11;
    static const char* const KEYS_LINE;
    static const char* const TYPING_LINE;
    // One press of left or right moves the volume this many percent, the field of view this many degrees.
    static constexpr int VOLUME_STEP = 10;
    static constexpr int VIEW_STEP = 5;

    explicit OptionsScreen(const Options& options) : options(options) {}

    const Options& getOptions() const { return options; }
    void setOptions(const Options& kept) { options = kept; }
    Line chosen() const { return line; }
    bool isTyping() const { return typing; }

    void up();
    void down();
    // The line with that index (a click); false for none.
    bool choose(int index);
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

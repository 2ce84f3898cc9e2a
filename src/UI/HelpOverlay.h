#pragma once

#include <string>
#include <vector>

#include "Game/GameState.h"

// The texts that tell the player where they are: the list of the current state's keys, shown and
// hidden with '?' in every play state; a one-line hint naming '?' while aiming; "PAUSED" in the
// pause states.
class HelpOverlay {
public:
    // One line of the list: the keys it covers, as typed, and what they do. Keys that type no
    // character (the arrows) are not in keys; the line names them in its label instead.
    struct Line {
        std::string keys;
        const char* what;
        const char* label = nullptr; // shown instead of the keys when set
    };

    static const char* const HINT;
    static const char* const PAUSED;

    // The lines of the key table the state makes active; none outside the play states.
    static const std::vector<Line>& linesFor(GameState::State current);
    // "w / s", "Esc", "1-9": the keys as the list shows them.
    static std::string labelOf(const std::string& keys);

    void toggle() { shown = !shown; }
    bool isShown() const { return shown; }
    // Under a TextOverlay, in the play states.
    void draw(GameState::State current) const;

private:
    static void drawList(const std::vector<Line>& lines);

    bool shown = false;
};

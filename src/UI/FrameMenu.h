#pragma once

#include <string>
#include <vector>

class FrameForTwo;

// The main menu's lines for frames between two players, under the designed lines: the key that
// starts them and the choices made for them (best of how many frames, the shot preview).
class FrameMenu {
public:
    static const int LINES = 3;
    static std::vector<std::string> linesOf(const FrameForTwo& frames);
    // Under a TextOverlay, in the menu's font, on a panel of their own: the first line's pen at
    // (x, firstBaseline), fractions of the window.
    static void draw(const FrameForTwo& frames, float x, float firstBaseline);
};

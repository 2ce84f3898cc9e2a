/*
 * Builds the menu's two lines about playing the computer and draws them left-aligned, reading the
 * level on each call so that a change shows at the next draw.
 */
#include "UI/OpponentMenu.h"

#include "Render/TextOverlay.h"
#include "UI/ComputerTurn.h"

std::vector<std::string> OpponentMenu::linesOf(const ComputerTurn& computer) {
    return {"Press 'c' to play a frame against the computer",
            "Press 'l' for the computer's level, 1 to 5: " + std::to_string(computer.getLevel())};
}

void OpponentMenu::draw(const ComputerTurn& computer, float x, float firstBaseline) {
    drawTextBlock(MENU_FONT, x, firstBaseline, pixelsHigh(MENU_LINE_PIXELS), TextAlign::LEFT, linesOf(computer));
}

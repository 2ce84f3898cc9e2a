/*
 * Builds the two menu lines for frames against the computer, reading its level afresh at each
 * draw, so a changed level shows in the next picture.
 */
#include "UI/OpponentMenu.h"

#include "Render/TextOverlay.h"
#include "Session/ComputerSeat.h"

std::vector<std::string> OpponentMenu::linesOf(const ComputerSeat& computer) {
    return {"Press 'c' to play a frame against the computer",
            "Press 'l' for the computer's level, 1 to 5: " + std::to_string(computer.getLevel())};
}

void OpponentMenu::draw(const ComputerSeat& computer, float x, float firstBaseline) {
    drawTextBlock(MENU_FONT, x, firstBaseline, pixelsHigh(MENU_LINE_PIXELS), TextAlign::LEFT,
                  linesOf(computer));
}

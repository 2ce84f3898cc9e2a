/*
 * Builds the menu's lines for the options, the drills and a match left, and draws them as one
 * left-aligned block.
 */
#include "UI/KeptMenu.h"

#include "Render/TextOverlay.h"

std::vector<std::string> KeptMenu::linesOf(bool matchLeft) {
    std::vector<std::string> lines = {
        "Press 'o' for the options, 'k' for a tournament",
        "Press '3', '4' or '5' for a drill: the line-up, the colours, long pots"};
    // LINES counts this line too, so the menu leaves room for it even when it is absent.
    if (matchLeft)
        lines.push_back("Press 'r' to resume the match you left");
    return lines;
}

void KeptMenu::draw(bool matchLeft, float x, float firstBaseline) {
    drawTextBlock(MENU_FONT, x, firstBaseline, pixelsHigh(MENU_LINE_PIXELS), TextAlign::LEFT,
                  linesOf(matchLeft));
}

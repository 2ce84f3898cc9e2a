/*
 * Builds the menu's lines from the frames' present choices and draws them as one left-aligned
 * block.
 */
#include "UI/FrameMenu.h"

#include "Game/FrameForTwo.h"
#include "Render/TextOverlay.h"

std::vector<std::string> FrameMenu::linesOf(const FrameForTwo& frames) {
    // There are as many lines as FrameMenu::LINES says; adding one here means raising that too.
    return {"Press '2' to start a frame for two players",
            "Press 'f' for the frames of a match: best of " + std::to_string(frames.getBestOf()),
            std::string("Press 'g' for the preview in frames for two: ") +
                FrameForTwo::nameOf(frames.getPreview())};
}

void FrameMenu::draw(const FrameForTwo& frames, float x, float firstBaseline) {
    drawTextBlock(MENU_FONT, x, firstBaseline, pixelsHigh(MENU_LINE_PIXELS), TextAlign::LEFT,
                  linesOf(frames));
}

/*
 * Builds the menu's one line for the cue from its present difficulty and draws it left-aligned at
 * the place the caller gives.
 */
#include "UI/DifficultyMenu.h"

#include "Opponent/HumanCue.h"
#include "Render/TextOverlay.h"

std::vector<std::string> DifficultyMenu::linesOf(const HumanCue& cue) {
    return {std::string("Press 'd' for your cue: assisted, club or professional: ") +
            HumanCue::nameOf(cue.getDifficulty())};
}

void DifficultyMenu::draw(const HumanCue& cue, float x, float firstBaseline) {
    drawTextBlock(MENU_FONT, x, firstBaseline, pixelsHigh(MENU_LINE_PIXELS), TextAlign::LEFT, linesOf(cue));
}

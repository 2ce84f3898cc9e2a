#include "UI/BreakBoard.h"

#include "Game/PracticeRules.h"
#include "Render/TextOverlay.h"

namespace {
// The right end of the lines, pixels from the window's right edge; the first line stands level with
// the frame-rate text at the top left.
const float RIGHT_MARGIN_PIXELS = 8.0f;
} // namespace

std::vector<std::string> BreakBoard::linesOf(const BreakRules& rules) {
    std::vector<std::string> lines = {"POTTING MODE", "BREAK: " + std::to_string(rules.getBreak()),
                                      "BEST: " + std::to_string(rules.getBest())};
    if (rules.isCleared())
        lines.push_back("TABLE CLEARED, TOTAL: " + std::to_string(rules.getTotal()));
    else
        lines.push_back("ON: " + rules.ballOnName());
    return lines;
}

void BreakBoard::draw(const PracticeRules& practice) {
    if (!practice.isOn())
        return;
    const OverlayPoint end = fromTopRight(RIGHT_MARGIN_PIXELS, FIRST_BASELINE_PIXELS);
    drawTextBlock(TEXT_FONT, end.x, end.y, textLineStep(), TextAlign::RIGHT, linesOf(practice.getRules()));
}

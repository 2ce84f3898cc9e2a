#pragma once

#include <vector>

#include "Game/GameState.h"
#include "Render/FrameRateCounter.h"
#include "Render/PixelRect.h"

class HelpOverlay;
class MenuScreens;
class Session;

// The texts over a frame of play, in one overlay, each block on its panel: the frame rate in the
// top-left corner, and in the play states the power readout and its bar under it, the board of the
// mode (where it hides no pocket the camera shows), the cue tip's picture while aiming, the help
// texts and the screens over the table. Outside play (the menu) only the frame rate, which counts
// the frames drawn while the picture moves.
class PlayOverlays {
public:
    // mostPerSecond: the pace of the main loop, frames a second.
    PlayOverlays(const Session& session, const HelpOverlay& help, const MenuScreens& screens,
                 int mostPerSecond);
    // A frame is begun; counted (its drawing timed from here) before its overlays are first drawn.
    void frameBegun() { begun = FrameRateCounter::Clock::now(); }
    void countFrame();
    // Under the camera's matrices, which it reads for the pockets' places first.
    void draw(GameState::State current);
    // Where the last draw put the board (window pixels from the bottom left; empty with none) and
    // the pockets it kept clear of.
    PixelRect getDrawnBoard() const { return drawnBoard; }
    const std::vector<PixelRect>& getDrawnPockets() const { return drawnPockets; }

private:
    void drawTopLeftPanel(bool playing) const;
    void drawPowerBar() const;
    void drawBoard();
    // Over the table: the options screen, or the statistics at the end of a frame for two and on 'T'.
    void drawScreens() const;

    const Session& session;
    const HelpOverlay& help;
    const MenuScreens& screens;
    FrameRateCounter frameRate;
    FrameRateCounter::Clock::time_point begun; // when the frame being drawn was begun
    PixelRect drawnBoard;
    std::vector<PixelRect> drawnPockets;
};

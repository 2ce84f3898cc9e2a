#include "UI/PlayOverlays.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Common/Constants.h"
#include "Game/FrameForTwo.h"
#include "Game/Match.h"
#include "Physics/Physics.h"
#include "Render/ScreenProjection.h"
#include "Render/TextOverlay.h"
#include "Session/Session.h"
#include "UI/BoardPlace.h"
#include "UI/HelpOverlay.h"
#include "UI/MenuScreens.h"
#include "UI/PictureContent.h"
#include "UI/StatisticsBoard.h"
#include "UI/TipPicture.h"

namespace {

// The texts of play stand in the top-left corner at a fixed distance in pixels, so they keep their
// place and size whatever the window's size: the frame-rate text's baseline FIRST_BASELINE_PIXELS
// below the top and 8 from the left, and each further line TEXT_LINE_PIXELS below it, all on one panel.
const float TEXT_LEFT_PIXELS = 8.0f;
// The power bar stands beside the readout "POWER: xx.xx" (12 letters of the 9-pixel font): its full
// length is the top power, pixels.
const float POWER_BAR_LEFT_PIXELS = 128.0f;
const float POWER_BAR_LENGTH_PIXELS = 100.0f;
const float POWER_BAR_HEIGHT_PIXELS = 9.0f;

// The lines of the top-left corner: the frame rate first, the power readout under it.
const int FPS_LINE = 0;
const int POWER_LINE = 1;

// How far the baseline of text line `line` of the top-left corner lies below the window's top, pixels.
float baselinePixels(int line) {
    return FIRST_BASELINE_PIXELS + TEXT_LINE_PIXELS * static_cast<float>(line);
}

OverlayPoint textLine(int line) {
    return fromTopLeft(TEXT_LEFT_PIXELS, baselinePixels(line));
}

bool isPlayState(GameState::State current) {
    switch (current) {
    case GameState::HIT_BALL:
    case GameState::ANIMATION:
    case GameState::PAUSE_HIT:
    case GameState::PAUSE_ANI:
        return true;
    default:
        return false;
    }
}

// How far round a pocket's centre on the cushion lines its hole and rim reach, metres.
const real POCKET_REACH = 0.07f;

// The window pixels of each pocket, under the camera's matrices.
std::vector<PixelRect> pocketPixels(const ScreenProjection& view) {
    std::vector<PixelRect> rects;
    for (const Spot& pocket : POCKETS) {
        std::vector<Vector> hull;
        ScreenProjection::addCubeCorners(
            hull, Vector(static_cast<real>(pocket.first), 0, static_cast<real>(pocket.second)), POCKET_REACH);
        rects.push_back(view.rectOf(hull, 0));
    }
    return rects;
}

} // namespace

PlayOverlays::PlayOverlays(const Session& session, const HelpOverlay& help, const MenuScreens& screens,
                           int mostPerSecond)
    : session(session), help(help), screens(screens), frameRate(mostPerSecond) {}

void PlayOverlays::countFrame() {
    const FrameRateCounter::Clock::time_point now = FrameRateCounter::Clock::now();
    frameRate.frameDrawnAt(now, now - begun);
}

void PlayOverlays::draw(GameState::State current) {
    const ScreenProjection view; // the camera's, before the overlay's projection replaces it
    drawnPockets = pocketPixels(view);
    const TextOverlay overlay;
    const bool playing = isPlayState(current);
    drawTopLeftPanel(playing);
    if (playing) {
        const Shot& shot = session.shotInHand();
        char power[32];
        std::snprintf(power, sizeof power, "POWER: %.2f", static_cast<double>(shot.getSpeed()));
        const OverlayPoint powerAt = textLine(POWER_LINE);
        drawText(TEXT_FONT, powerAt.x, powerAt.y, power);
        drawPowerBar();
        drawBoard();
        if (current == GameState::HIT_BALL)
            TipPicture::draw(shot.getTip(), shot.getElevation());
        help.draw(current);
        drawScreens();
    }
    char fps[32];
    std::snprintf(fps, sizeof fps, "FPS: %2.2f", frameRate.shown());
    const OverlayPoint fpsAt = textLine(FPS_LINE);
    drawText(TEXT_FONT, fpsAt.x, fpsAt.y, fps);
}

void PlayOverlays::drawBoard() {
    const std::vector<std::string> lines = PictureContent::boardLines(session.getMatch());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const BoardPlace::Corner corner = BoardPlace::choose(lines, drawnPockets, viewport[2], viewport[3]);
    drawnBoard = BoardPlace::rectAt(corner, lines, viewport[2], viewport[3]);
    BoardPlace::draw(corner, lines, viewport[3]);
}

// Behind the frame rate and, in play, the power readout and its bar.
void PlayOverlays::drawTopLeftPanel(bool playing) const {
    const OverlayPoint first = textLine(FPS_LINE);
    const OverlayPoint barEnd = fromTopLeft(POWER_BAR_LEFT_PIXELS + POWER_BAR_LENGTH_PIXELS, 0);
    const int lines = playing ? POWER_LINE + 1 : FPS_LINE + 1;
    const float width = playing ? barEnd.x - first.x : textWidth(TEXT_FONT, "FPS: 00.00");
    drawPanelBehind(TEXT_FONT, first.x, first.y, width, lines, textLineStep());
}

// An outline as long as the top power, filled as far as the power goes, on the readout's baseline.
void PlayOverlays::drawPowerBar() const {
    const float baseline = baselinePixels(POWER_LINE);
    const OverlayPoint low = fromTopLeft(POWER_BAR_LEFT_PIXELS, baseline);
    const OverlayPoint high =
        fromTopLeft(POWER_BAR_LEFT_PIXELS + POWER_BAR_LENGTH_PIXELS, baseline - POWER_BAR_HEIGHT_PIXELS);
    const float filled = std::min(session.shotInHand().getSpeed() / Physics::MAX_POWER, 1.0f);
    glRectf(low.x, low.y, low.x + (high.x - low.x) * filled, high.y);
    glBegin(GL_LINE_LOOP);
    glVertex2f(low.x, low.y);
    glVertex2f(high.x, low.y);
    glVertex2f(high.x, high.y);
    glVertex2f(low.x, high.y);
    glEnd();
}

void PlayOverlays::drawScreens() const {
    const Match& match = session.getMatch();
    const FrameForTwo& frames = match.getFrameForTwo();
    if (screens.isOptionsOpen()) {
        screens.getOptionsScreen().draw();
    } else if (match.isFramesForTwo() && (screens.isStatisticsShown() || frames.getRules().state().over)) {
        const std::size_t played = frames.getStatistics().frames().size();
        StatisticsBoard::draw(frames.getStatistics(), screens.getOptions().names,
                              played > 0 ? played - 1 : 0);
    }
}

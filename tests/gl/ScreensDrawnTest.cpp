#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Engine.h"
#include "Game/Drill.h"
#include "Game/GameState.h"
#include "Game/Match.h"
#include "Game/Statistics.h"
#include "Render/TextOverlay.h"
#include "Session/Session.h"
#include "UI/DrillBoard.h"
#include "UI/MenuScreens.h"
#include "UI/OptionsScreen.h"
#include "UI/StatisticsBoard.h"
#include "UI/TournamentScreen.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"

// How the screens over the menu and the table come out in the window: every line of text drawn
// whole inside it, one row of letters for each line (none lost off an edge, none on another), in
// the place the screen says, centred where it is centred.

namespace {

// A row of letters: window rows from the top, the first and one past the last with text on them.
struct Band {
    int top;
    int bottom;
};

// The text's pixels of the back buffer, as the game's light red.
class Drawn {
public:
    Drawn() : rgb(static_cast<std::size_t>(GL_TEST_WINDOW_WIDTH * GL_TEST_WINDOW_HEIGHT * 3)) {
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    }
    // x from the left, y from the top.
    bool isText(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(GL_TEST_WINDOW_HEIGHT - 1 - y) * GL_TEST_WINDOW_WIDTH + x) * 3;
        return rgb[at] > 150 && rgb[at + 1] < 110 && rgb[at + 2] < 110;
    }
    // The rows of letters between those columns and rows (pixels from the left and the top).
    std::vector<Band> bands(int left, int right, int top = 0, int bottom = GL_TEST_WINDOW_HEIGHT) const {
        std::vector<Band> found;
        bool inBand = false;
        for (int y = top; y < bottom; ++y) {
            bool text = false;
            for (int x = left; x < right && !text; ++x)
                text = isText(x, y);
            if (text && !inBand)
                found.push_back({y, y + 1});
            if (text)
                found.back().bottom = y + 1;
            inBand = text;
        }
        return found;
    }
    // The columns with text in them, first and one past the last, between those rows.
    std::pair<int, int> columns(int top, int bottom) const {
        int first = GL_TEST_WINDOW_WIDTH, last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < GL_TEST_WINDOW_WIDTH; ++x)
                if (isText(x, y)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last + 1};
    }

private:
    std::vector<unsigned char> rgb;
};

std::size_t nonEmpty(const std::vector<std::string>& lines) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); }));
}

// The frame rate's panel at the top left, left out of the screens' columns.
const int FPS_PANEL_RIGHT = 240;
const int FPS_PANEL_BOTTOM = 50;

// A text block centred on the window, all of it inside: its rows of letters, one for each line,
// clear of the top and bottom edges, its columns clear of the sides and centred.
void expectWholeAndCentred(const Drawn& drawn, const std::vector<Band>& bands, std::size_t lines) {
    ASSERT_EQ(bands.size(), lines) << "a row of letters for each line";
    EXPECT_GT(bands.front().top, 0);
    EXPECT_LT(bands.back().bottom, GL_TEST_WINDOW_HEIGHT);
    for (std::size_t i = 1; i < bands.size(); ++i)
        EXPECT_LE(bands[i].bottom - bands[i].top, 24) << "one line's letters, not two: row " << i;
    const std::pair<int, int> columns = drawn.columns(FPS_PANEL_BOTTOM, GL_TEST_WINDOW_HEIGHT);
    EXPECT_GT(columns.first, 0);
    EXPECT_LT(columns.second, GL_TEST_WINDOW_WIDTH);
    EXPECT_NEAR((columns.first + columns.second) / 2.0, GL_TEST_WINDOW_WIDTH / 2.0, 3.0);
}

class ScreensDrawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CoutCapture quiet;
        racked = std::make_unique<RackedEngine>();
        engine = racked->get();
        engine->getState()->setCurrentState(GameState::MAIN_MENU);
    }
    void press(const std::string& keys) {
        const CoutCapture quiet;
        for (const char key : keys)
            engine->handleKeyboardEvent(static_cast<unsigned char>(key), 0, 0);
    }
    void draw() {
        const CoutCapture quiet;
        engine->display();
    }

    const SavedGlState savedGl;
    std::unique_ptr<RackedEngine> racked;
    Engine* engine = nullptr;
};
} // namespace

// Over the main menu: the title, the eleven options and the keys, each option's letters where a
// click finds that option.
TEST_F(ScreensDrawnTest, TheOptionsScreenStandsWholeAndEachLineWhereAClickFindsIt) {
    press("o");
    draw();
    const Drawn drawn;
    const std::vector<Band> bands = drawn.bands(FPS_PANEL_RIGHT, GL_TEST_WINDOW_WIDTH);
    expectWholeAndCentred(drawn, bands, 1 + OptionsScreen::LINES + 1);
    for (int line = 0; line < OptionsScreen::LINES && line + 1 < static_cast<int>(bands.size()); ++line) {
        const Band& band = bands[static_cast<std::size_t>(line + 1)];
        EXPECT_EQ(OptionsScreen::lineAt(band.top), line) << "the top of line " << line << "'s letters";
        EXPECT_EQ(OptionsScreen::lineAt(band.bottom - 1), line) << "the bottom of line " << line << "'s letters";
    }
}

// Over the main menu: the title, each round's name and its ties, and what Enter does.
TEST_F(ScreensDrawnTest, TheTournamentScreenStandsWholeWithARowForEachTie) {
    press("k");
    ASSERT_TRUE(engine->getTournamentScreen()->isOpen());
    draw();
    const Drawn drawn;
    const Tournament& tournament = *engine->getSession()->tournament();
    const std::size_t lines = nonEmpty(TournamentScreen::linesOf(tournament)) + 1;
    EXPECT_EQ(lines, 1u + 3u + 4u + 2u + 1u + 1u);
    expectWholeAndCentred(drawn, drawn.bands(FPS_PANEL_RIGHT, GL_TEST_WINDOW_WIDTH), lines);
}

// The board of the frame and the match, as it stands over the table: drawn here over a cleared
// window, the figures of a frame and of the match.
TEST_F(ScreensDrawnTest, TheStatisticsBoardStandsWholeInTheMiddle) {
    Statistics statistics;
    statistics.newFrame();
    const std::array<std::string, 2> names{{"ADA", "A LONGER NAME 16"}};
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    {
        const TextOverlay overlay;
        StatisticsBoard::draw(statistics, names, 0);
    }
    const Drawn drawn;
    const std::vector<std::string> lines = StatisticsBoard::linesOf(statistics, names, 0);
    const std::vector<Band> bands = drawn.bands(0, GL_TEST_WINDOW_WIDTH);
    expectWholeAndCentred(drawn, bands, nonEmpty(lines));
    ASSERT_FALSE(bands.empty());
    EXPECT_NEAR((bands.front().top + bands.back().bottom) / 2.0, GL_TEST_WINDOW_HEIGHT / 2.0, 4.0) << "in the middle";
}

// A drill's board, placed as the scoreboard is: inside the window, a row of letters for each of its
// lines, within the rectangle the engine says it drew.
TEST_F(ScreensDrawnTest, TheDrillBoardStandsWholeInItsCorner) {
    press("3");
    ASSERT_TRUE(engine->getMatch()->isDrill());
    draw();
    const PixelRect board = engine->getPicture().getOverlays().getDrawnBoard(); // from the bottom left
    ASSERT_FALSE(board.empty());
    EXPECT_GE(board.left, 0);
    EXPECT_LE(board.right, GL_TEST_WINDOW_WIDTH);
    EXPECT_GE(board.bottom, 0);
    EXPECT_LE(board.top, GL_TEST_WINDOW_HEIGHT);
    const Drawn drawn;
    const std::vector<Band> bands =
        drawn.bands(board.left, board.right, GL_TEST_WINDOW_HEIGHT - board.top, GL_TEST_WINDOW_HEIGHT - board.bottom);
    EXPECT_EQ(bands.size(), DrillBoard::linesOf(engine->getMatch()->getDrill()).size());
}

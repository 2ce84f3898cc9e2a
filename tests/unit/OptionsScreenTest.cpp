/*
 * Drives the options screen as a player would, by keys and by mouse clicks, and checks the lines
 * it shows and the options it holds, without drawing anything. A screen starts from a set of
 * options, has one chosen line, and changes that line's option by stepping or, for a name, by
 * typing between two calls of enter(). The calls that can change an option return whether they
 * did, so many checks pair that result with the new value. While a name is being typed, moving and
 * clicking have no effect. One further test covers the text of the statistics board.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/OptionsScreen.h"
#include "UI/StatisticsBoard.h"

namespace {
using Line = OptionsScreen::Line;

// A screen on the default options with the given line chosen. The Line values serve as indexes, so
// their order must match that of linesOf().
OptionsScreen at(Line line) {
    OptionsScreen screen{Options()};
    screen.choose(static_cast<int>(line));
    return screen;
}
} // namespace

TEST(OptionsScreenTest, TheLinesShowEveryOptionAndMarkTheChosenOne) {
    OptionsScreen screen{Options()};
    EXPECT_EQ(screen.linesOf(),
              (std::vector<std::string>{"> PLAYER 1: PLAYER 1", "PLAYER 2: PLAYER 2", "PREVIEW IN PRACTICE: WHOLE",
                                        "PREVIEW IN FRAMES: WHOLE", "PREVIEW V COMPUTER: WHOLE", "COMPUTER LEVEL: 3",
                                        "YOUR CUE: ASSISTED", "BEST OF: 1", "SOUND: ON", "VOLUME: 100 %", "FIELD OF VIEW: 50 DEGREES"}));
    screen.up();
    EXPECT_EQ(screen.chosen(), Line::FIELD_OF_VIEW) << "up from the first line is the last";
    // The first step down goes round from the last line to the first, the second reaches PLAYER 2.
    screen.down();
    screen.down();
    EXPECT_EQ(screen.linesOf()[1], "> PLAYER 2: PLAYER 2");
    // LINES is one past the last index and must be refused.
    EXPECT_FALSE(screen.choose(OptionsScreen::LINES));
}

// Each option steps through its values and stops at its ends (a change reported only when there
// was one); the previews go round their three settings either way.
TEST(OptionsScreenTest, LeftAndRightStepEachOptionWithinItsRange) {
    struct Case {
        Line line;
        int direction;
        int presses;
        std::string shown;
        bool lastChanged;
    };
    // Presses count from the defaults on a fresh screen. LEVEL goes 3, 4, 5 and then stays, so the
    // last of five presses reports no change. FIELD_OF_VIEW moves by 5 degrees: four presses down
    // go from 50 to 30 and the fourth still counts. DIFFICULTY goes round too, from ASSISTED back
    // to PROFESSIONAL, and a name does not step at all.
    const Case cases[] = {
        {Line::LEVEL, +1, 5, "COMPUTER LEVEL: 5", false},
        {Line::LEVEL, -1, 1, "COMPUTER LEVEL: 2", true},
        {Line::BEST_OF, +1, 2, "BEST OF: 5", true},
        {Line::BEST_OF, -1, 1, "BEST OF: 1", false},
        {Line::VOLUME, -1, 3, "VOLUME: 70 %", true},
        {Line::VOLUME, +1, 1, "VOLUME: 100 %", false},
        {Line::FIELD_OF_VIEW, +1, 9, "FIELD OF VIEW: 80 DEGREES", false},
        {Line::FIELD_OF_VIEW, -1, 4, "FIELD OF VIEW: 30 DEGREES", true},
        {Line::SOUND, +1, 1, "SOUND: OFF", true},
        {Line::DIFFICULTY, +1, 2, "YOUR CUE: PROFESSIONAL", true},
        {Line::DIFFICULTY, -1, 1, "YOUR CUE: PROFESSIONAL", true},
        {Line::PRACTICE_PREVIEW, +1, 1, "PREVIEW IN PRACTICE: SHORT", true},
        {Line::FRAMES_PREVIEW, -1, 1, "PREVIEW IN FRAMES: OFF", true},
        {Line::COMPUTER_PREVIEW, +1, 3, "PREVIEW V COMPUTER: WHOLE", true},
        {Line::NAME_1, +1, 1, "PLAYER 1: PLAYER 1", false},
    };
    for (const Case& c : cases) {
        OptionsScreen screen = at(c.line);
        // Overwritten by each press, so it ends up telling about the last one.
        bool changed = false;
        for (int press = 0; press < c.presses; ++press)
            changed = screen.step(c.direction);
        EXPECT_EQ(screen.linesOf()[static_cast<std::size_t>(c.line)], "> " + c.shown);
        EXPECT_EQ(changed, c.lastChanged) << c.shown;
        Options read;
        // Sends the result through JSON and the reader's own checks, so stepping cannot lead to
        // options that a later load would reject.
        EXPECT_EQ(Options::read(screen.getOptions().toJson(), read), "") << "always a sound option: " << c.shown;
    }
}

// A name is typed after Enter and kept with Enter; Esc, or nothing typed, leaves it as it was; what
// cannot be shown or goes past the longest name is not taken.
TEST(OptionsScreenTest, ANameIsTypedAndKeptOrLeftAsItWas) {
    OptionsScreen screen = at(Line::NAME_2);
    // Starting to type returns false because no option has changed yet.
    EXPECT_FALSE(screen.enter());
    EXPECT_TRUE(screen.isTyping());
    // The tab is dropped and the X is rubbed out again, which leaves "Judd". The old name is not
    // in the shown text, so typing starts from nothing; the underscore marks the typing.
    for (const char c : std::string("Jud\tdX"))
        screen.type(c);
    screen.rubOut();
    EXPECT_EQ(screen.linesOf()[1], "> PLAYER 2: Judd_");
    screen.up();
    EXPECT_EQ(screen.chosen(), Line::NAME_2) << "typing holds the line";
    EXPECT_TRUE(screen.enter());
    EXPECT_EQ(screen.getOptions().names[1], "Judd");

    screen.enter();
    // More letters than a name may hold, so the cancel is tried on a full entry as well.
    for (int c = 0; c < 20; ++c)
        screen.type('A');
    screen.cancelTyping();
    EXPECT_EQ(screen.getOptions().names[1], "Judd");
    screen.enter();
    // Letters beyond LONGEST_NAME are dropped one by one, and the name typed so far can still be
    // kept.
    for (int c = 0; c < 20; ++c)
        screen.type('B');
    EXPECT_TRUE(screen.enter());
    EXPECT_EQ(screen.getOptions().names[1], std::string(Options::LONGEST_NAME, 'B'));
    screen.enter();
    EXPECT_FALSE(screen.enter()) << "nothing typed: the name stays";
    EXPECT_EQ(screen.getOptions().names[1], std::string(Options::LONGEST_NAME, 'B'));
}

TEST(StatisticsBoardTest, TheBoardShowsAFrameAndTheMatchSideBySide) {
    // The share is 12 / 20 = 60%. With no attempts there is no percentage to work out, so the
    // count stands alone.
    EXPECT_EQ(StatisticsBoard::shareOf(12, 20), "12/20 (60%)");
    EXPECT_EQ(StatisticsBoard::shareOf(0, 0), "0/0");
    // 185.4 seconds are 3 minutes and 5 whole seconds; a negative time shows as zero.
    EXPECT_EQ(StatisticsBoard::clockOf(185.4), "3:05");
    EXPECT_EQ(StatisticsBoard::clockOf(-1), "0:00");

    // The first player gets 61 seconds in the first frame and the second player 30 in the second.
    // The frame index 1 counts from zero and selects FRAME 2, which therefore shows 0:00 for ANN,
    // while the match adds up both frames to 1:01.
    Statistics statistics;
    statistics.newFrame();
    statistics.addTime(0, 61);
    statistics.newFrame();
    statistics.addTime(1, 30);
    const std::vector<std::string> lines = StatisticsBoard::linesOf(statistics, {{"ANN", "BOB"}}, 1);
    // The title, then two blocks of a heading and eight lines each: 1 + 9 + 9 = 19. The check must
    // stop the test, as the indexes below would be out of bounds on a shorter list.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "STATISTICS: ANN | BOB");
    EXPECT_EQ(lines[1], "FRAME 2");
    EXPECT_EQ(lines[9], "TIME AT THE TABLE: 0:00 | 0:30");
    EXPECT_EQ(lines[10], "MATCH");
    EXPECT_EQ(lines[18], "TIME AT THE TABLE: 1:01 | 0:30");
}

// A line's band, from 18 pixels above its baseline to 6 below: the title's baseline 40 pixels from
// the top, the options' lines two lines under it, 24 pixels apart.
TEST(OptionsScreenTest, AClickFindsTheLineDrawnAtItsHeight) {
    // The first option's baseline is 40 + 2 * 24 = 88, so its band runs from 70 to 93 and 94
    // belongs to the next line. The bands are as tall as the spacing and leave no gaps. The last
    // baseline is 88 + 10 * 24 = 328, so 333 is the last pixel that hits; -1 means no line.
    const struct {
        int pixelsFromTop;
        int line;
    } cases[] = {{0, -1},  {40, -1}, {69, -1}, {70, 0},   {88, 0},  {93, 0},   {94, 1},
                 {208, 5}, {213, 5}, {214, 6}, {333, 10}, {334, -1}, {599, -1}, {-5, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(OptionsScreen::lineAt(c.pixelsFromTop), c.line) << c.pixelsFromTop;
}

// The left button chooses a line and, on the line chosen, steps it on (a name: starts typing it);
// the right button steps back whichever line it is on. Clicks wait while a name is typed.
TEST(OptionsScreenTest, ClicksChooseALineAndChangeIt) {
    // The height of a line's baseline, worked out as in the test above: LEVEL, index 5, lies at 40
    // + 24 * (2 + 5) = 208.
    const auto baselineOf = [](Line line) {
        return static_cast<int>(OptionsScreen::TOP_BASELINE_PIXELS) + 24 * (OptionsScreen::LINES_ABOVE + static_cast<int>(line));
    };
    OptionsScreen screen{Options()};
    EXPECT_FALSE(screen.click(baselineOf(Line::LEVEL), true));
    EXPECT_EQ(screen.chosen(), Line::LEVEL);
    EXPECT_EQ(screen.getOptions().level, 3);
    // Ten pixels above the baseline is still within the band, and the line is chosen by now, so
    // this click steps the level from 3 to 4.
    EXPECT_TRUE(screen.click(baselineOf(Line::LEVEL) - 10, true));
    EXPECT_EQ(screen.getOptions().level, 4);
    EXPECT_TRUE(screen.click(baselineOf(Line::VOLUME), false)) << "the right button on another line";
    EXPECT_EQ(screen.chosen(), Line::VOLUME);
    EXPECT_EQ(screen.getOptions().volume, 100 - OptionsScreen::VOLUME_STEP);
    EXPECT_FALSE(screen.click(10, true)) << "above the lines";
    EXPECT_EQ(screen.chosen(), Line::VOLUME);

    // Two clicks are needed: the first only chooses the name, the second starts the typing. Both
    // return false, as neither changes an option.
    EXPECT_FALSE(screen.click(baselineOf(Line::NAME_2), true));
    EXPECT_FALSE(screen.isTyping());
    EXPECT_FALSE(screen.click(baselineOf(Line::NAME_2), true));
    EXPECT_TRUE(screen.isTyping()) << "a click on the name chosen starts typing it";
    EXPECT_FALSE(screen.click(baselineOf(Line::LEVEL), true));
    EXPECT_EQ(screen.chosen(), Line::NAME_2) << "no click while typing";
    // The ignored click has not ended the typing either, so the letter still goes into the second
    // name.
    screen.type('Z');
    EXPECT_TRUE(screen.enter());
    EXPECT_EQ(screen.getOptions().names[1], "Z");
}

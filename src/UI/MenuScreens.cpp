/*
 * Holds the options of the run and carries each change to the game and the options file. Main-menu
 * choices arrive through afterMenuCommand() and change(); keys and clicks go to the OptionsScreen,
 * which answers whether an option changed. Both ways end in keep(), while start() applies without
 * saving. The options here and those of the screen are brought level after a change on either
 * side.
 */
#include "UI/MenuScreens.h"

#include <GL/freeglut.h>
#include <iostream>

#include "Game/FrameForTwo.h"
#include "Game/OptionsFile.h"
#include "Session/Session.h"
#include "UI/EventHandler.h"

const char* const MenuScreens::OPTIONS_OPEN_LINE = "OPTIONS:: OPEN";
const char* const MenuScreens::OPTIONS_CLOSED_LINE = "OPTIONS:: CLOSED";

namespace {
const unsigned char BACKSPACE = 8;
const unsigned char DELETE_KEY = 127;
} // namespace

// Members are built in the order the class declares them: options has to stay declared before
// screen, which is built from it.
MenuScreens::MenuScreens(std::function<void(const Options&)> apply)
    : apply(std::move(apply)), options(), screen(options) {}

void MenuScreens::beforeMenuCommand(Session& session, Command::Kind kind) {
    using K = Command::Kind;
    // Both modes take their preview from the same FrameForTwo, so it is set anew at the start of
    // either.
    if (kind == K::PLAY_FRAMES_FOR_TWO || kind == K::PLAY_THE_COMPUTER)
        session.getMatch().getFrameForTwo().setPreview(kind == K::PLAY_THE_COMPUTER ? options.computerPreview
                                                                                    : options.framesPreview);
}

// Reads the value the session has after the command instead of working it out again, so it must be
// called once the command has run. NEXT_PREVIEW is kept as the preview of frames for two, not of
// those against the computer.
void MenuScreens::afterMenuCommand(const Session& session, Command::Kind kind) {
    using K = Command::Kind;
    const FrameForTwo& frames = session.getMatch().getFrameForTwo();
    if (kind == K::NEXT_BEST_OF)
        change([&](Options& kept) { kept.bestOf = frames.getBestOf(); });
    else if (kind == K::NEXT_PREVIEW)
        change([&](Options& kept) { kept.framesPreview = frames.getPreview(); });
    else if (kind == K::NEXT_COMPUTER_LEVEL)
        change([&](Options& kept) { kept.level = session.getComputer().getLevel(); });
    else if (kind == K::NEXT_DIFFICULTY)
        change([&](Options& kept) {
            kept.difficulty = static_cast<int>(session.getHumanCue().getDifficulty());
        });
}

void MenuScreens::start(const Options& kept) {
    options = kept;
    screen.setOptions(options);
    apply(options);
}

void MenuScreens::change(const std::function<void(Options&)>& edit) {
    Options edited = options;
    edit(edited);
    // An edit that leaves the options equal neither applies them nor writes the file.
    if (edited == options)
        return;
    options = edited;
    screen.setOptions(options);
    keep();
}

void MenuScreens::keep() {
    apply(options);
    OptionsFile::save(options, std::cout);
}

void MenuScreens::openOptions() {
    screen.setOptions(options);
    optionsOpen = true;
    std::cout << OPTIONS_OPEN_LINE << '\n';
}

void MenuScreens::optionsKey(unsigned char key) {
    bool changed = false;
    // While a name is typed, '+', '-' and '=' are characters like others, and Escape ends only the
    // typing; it takes another Escape to close the screen.
    if (screen.isTyping()) {
        if (key == EventHandler::ENTER || key == EventHandler::NEWLINE)
            changed = screen.enter();
        else if (key == EventHandler::ESCAPE)
            screen.cancelTyping();
        else if (key == BACKSPACE || key == DELETE_KEY)
            screen.rubOut();
        else
            screen.type(static_cast<char>(key));
    } else if (key == EventHandler::ESCAPE) {
        optionsOpen = false;
        std::cout << OPTIONS_CLOSED_LINE << '\n';
    } else if (key == EventHandler::ENTER || key == EventHandler::NEWLINE) {
        changed = screen.enter();
    } else if (key == '+' || key == '=') {
        changed = screen.step(+1);
    } else if (key == '-') {
        changed = screen.step(-1);
    }
    if (changed) {
        // The screen has already made the change in its options; they are taken over before keep()
        // applies and saves them.
        options = screen.getOptions();
        keep();
    }
}

void MenuScreens::optionsSpecialKey(int key) {
    if (key == GLUT_KEY_UP)
        screen.up();
    else if (key == GLUT_KEY_DOWN)
        screen.down();
    else if ((key == GLUT_KEY_LEFT || key == GLUT_KEY_RIGHT) &&
             screen.step(key == GLUT_KEY_RIGHT ? +1 : -1)) {
        options = screen.getOptions();
        keep();
    }
}

void MenuScreens::optionsClick(int button, int pixelsFromTop) {
    if ((button == GLUT_LEFT_BUTTON || button == GLUT_RIGHT_BUTTON) &&
        screen.click(pixelsFromTop, button == GLUT_LEFT_BUTTON)) {
        options = screen.getOptions();
        keep();
    }
}

/*
 * Turns the session's tournament into centred lines of text, and Enter and Esc into actions. The
 * object itself remembers only whether it is shown: entrants, results and the kept match are read
 * from the session again on each call. open() and key() act by submitting commands from the
 * keyboard seat, and what the session holds or which state it is in afterwards decides whether the
 * screen shows or gives way to the table.
 */
#include "UI/TournamentScreen.h"

#include <iostream>

#include "Render/TextOverlay.h"
#include "Session/Session.h"
#include "UI/EventHandler.h"

const char* const TournamentScreen::OPEN_LINE = "TOURNAMENT:: OPEN";
const char* const TournamentScreen::CLOSED_LINE = "TOURNAMENT:: CLOSED";

namespace {
// A negative number has to be caught before the cast, which would turn it into a huge index.
std::string entrantOf(const Tournament& tournament, int number) {
    if (number < 0)
        return "?";
    const Tournament::Entrant& entrant = tournament.getEntrants()[static_cast<std::size_t>(number)];
    return number == Tournament::PERSON ? entrant.name + " (YOU)"
                                        : entrant.name + " (LEVEL " + std::to_string(entrant.level) + ")";
}

// Rounds count from 0, so only the last one has round + 1 equal to ROUNDS and keeps its name in
// the singular.
std::string roundTitle(int round) {
    const std::string name = Tournament::nameOf(round);
    return (round + 1 < Tournament::ROUNDS ? name + "S" : name) + ", BEST OF " +
           std::to_string(Tournament::bestOf(round));
}
} // namespace

TournamentScreen::TournamentScreen(Session* session, std::function<void()> beforePlay)
    : session(session), beforePlay(std::move(beforePlay)) {}

bool TournamentScreen::open() {
    // The tournament is looked up only after the command was accepted, because the command may be
    // what creates it.
    if (!session->submit(session->keyboardSeat(), Command(Command::Kind::TOURNAMENT)) ||
        session->tournament() == nullptr)
        return false;
    shown = true;
    std::cout << OPEN_LINE << '\n';
    return true;
}

void TournamentScreen::close() {
    shown = false;
    std::cout << CLOSED_LINE << '\n';
}

void TournamentScreen::key(unsigned char key) {
    if (key == EventHandler::ESCAPE) {
        close();
        return;
    }
    if (key != EventHandler::ENTER && key != EventHandler::NEWLINE)
        return;
    const Tournament* tournament = session->tournament();
    // Skipped once the tournament is over, when Enter begins no tie. It comes before the submit,
    // which may already start play.
    if (tournament != nullptr && !tournament->isOver())
        beforePlay();
    // An accepted command alone does not prove that a tie began: after a finished tournament Enter
    // asks for a new one. Only a changed state closes the screen.
    const GameState::State before = session->getState().getCurrentState();
    if (session->submit(session->keyboardSeat(), Command(Command::Kind::PLAY_TOURNAMENT_TIE)) &&
        session->getState().getCurrentState() != before)
        shown = false; // a tie begun: the table, and the screen no more
}

std::vector<std::string> TournamentScreen::linesOf(const Tournament& tournament) {
    std::vector<std::string> lines = {"TOURNAMENT: A KNOCKOUT OF 8"};
    for (int round = 0; round < Tournament::ROUNDS; ++round) {
        lines.push_back("");
        lines.push_back(roundTitle(round));
        for (int index = 0; index < Tournament::tiesIn(round); ++index) {
            const Tournament::Tie tie = tournament.tie(round, index);
            // A result of {3, 1} gives "X (YOU)  3-1  Y (LEVEL 4)"; without one the middle is "  v
            // ".
            const std::string between = tie.result ? "  " + std::to_string((*tie.result)[0]) + "-" +
                                                         std::to_string((*tie.result)[1]) + "  "
                                                   : "  v  ";
            lines.push_back(entrantOf(tournament, tie.first) + between + entrantOf(tournament, tie.second));
        }
    }
    return lines;
}

std::string TournamentScreen::footOf(const Tournament& tournament) {
    // champion() is used as an index with no check for a negative number, so it is read only when
    // the tournament is over.
    if (tournament.isOver())
        return "WON BY " + tournament.getEntrants()[static_cast<std::size_t>(tournament.champion())].name +
               ". ENTER: A NEW TOURNAMENT   ESC: THE MENU";
    // The std::string is needed because + cannot join two character pointers.
    return std::string("ENTER: ") + (tournament.getKeptMatch() ? "GO ON WITH" : "PLAY") + " YOUR " +
           Tournament::nameOf(tournament.roundNow()) + "   ESC: THE MENU";
}

void TournamentScreen::draw() const {
    const Tournament* tournament = session->tournament();
    if (tournament == nullptr)
        return;
    std::vector<std::string> lines = linesOf(*tournament);
    lines.push_back("");
    lines.push_back(footOf(*tournament));
    drawTextBlock(MENU_FONT, 0.5f, fromTopLeft(0, TOP_BASELINE_PIXELS).y, pixelsHigh(MENU_LINE_PIXELS),
                  TextAlign::CENTRE, lines);
}

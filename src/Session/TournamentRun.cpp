/*
 * Holds at most one tournament and moves it on: open() or drawAgain() fills it, tieBegun() marks a
 * tie at the table, and tieLeft() or tieDecided() closes that tie. News goes to the console
 * through tell(), and the tournament to its file through keep(). The settings stored by tieBegun()
 * wait until settingsToRestore() collects them.
 */
#include "Session/TournamentRun.h"

#include <ostream>

#include "Game/TournamentFile.h"
#include "Opponent/LevelHeadToHead.h"

namespace {
const char* const LINE = "TOURNAMENT:: ";

double chance(int first, int second) {
    return LevelHeadToHead::frameChance(first, second);
}
} // namespace

bool TournamentRun::open(std::uint64_t seedIfNew, std::ostream& console) {
    // A tournament in hand wins over the file, so opening again reads and prints nothing.
    if (tournament)
        return true;
    Tournament kept;
    switch (TournamentFile::load(chance, kept, console)) {
    case TournamentFile::Found::LOADED:
        tournament = kept;
        console << LINE << "TAKEN UP" << '\n';
        tell(std::nullopt, console);
        return true;
    case TournamentFile::Found::IN_THE_WAY:
        return false;
    case TournamentFile::Found::NONE:
        break;
    }
    drawn(seedIfNew, console);
    return true;
}

void TournamentRun::drawAgain(std::uint64_t seed, std::ostream& console) {
    drawn(seed, console);
}

void TournamentRun::drawn(std::uint64_t seed, std::ostream& console) {
    tournament = Tournament::drawn(personName, seed, chance);
    console << LINE << "DRAWN, SEED " << seed << '\n';
    tell(std::nullopt, console);
    keep(console);
}

void TournamentRun::tieBegun(const Settings& before) {
    // If a tie begins before the stored settings were collected, the first ones stay, as the later
    // ones may already be a tie's.
    if (!restore)
        restore = before;
    playingTie = true;
}

void TournamentRun::tieLeft(const SavedMatch& match, std::ostream& console) {
    playingTie = false;
    if (!tournament)
        return;
    tournament->keep(match);
    keep(console);
}

void TournamentRun::tieDecided(int personFrames, int opponentFrames, std::ostream& console) {
    playingTie = false;
    if (!tournament)
        return;
    // Copied before personsTieDecided() changes the tournament, so that tell() can pick out the
    // ties newly decided.
    const std::optional<Tournament> before = tournament;
    if (!tournament->personsTieDecided(personFrames, opponentFrames, chance))
        return;
    tell(before, console);
    // Once over, the tournament is not saved again, but it stays in memory, so get() still returns
    // it.
    if (tournament->isOver())
        TournamentFile::finished();
    else
        keep(console);
}

std::optional<TournamentRun::Settings> TournamentRun::settingsToRestore() {
    playingTie = false;
    std::optional<Settings> settings = restore;
    // Emptied so that a second call returns none and the next tieBegun() stores afresh.
    restore.reset();
    return settings;
}

void TournamentRun::keep(std::ostream& console) const {
    if (tournament)
        TournamentFile::save(*tournament, console);
}

void TournamentRun::tell(const std::optional<Tournament>& before, std::ostream& console) const {
    // Callers must have a tournament in hand, as this is not checked here.
    const Tournament& now = *tournament;
    const auto nameOf = [&now](int entrant) {
        return now.getEntrants()[static_cast<std::size_t>(entrant)].name;
    };
    for (int round = 0; round < Tournament::ROUNDS; ++round)
        for (int index = 0; index < Tournament::tiesIn(round); ++index) {
            const Tournament::Tie tie = now.tie(round, index);
            // Without an earlier state, each tie that has a result is printed.
            if (!tie.result || (before && before->tie(round, index).result))
                continue;
            console << LINE << Tournament::nameOf(round) << ": " << nameOf(tie.first) << ' '
                    << (*tie.result)[0] << '-' << (*tie.result)[1] << ' ' << nameOf(tie.second) << '\n';
        }
    if (now.isOver()) {
        console << LINE << "WON BY " << nameOf(now.champion()) << '\n';
        return;
    }
    const int opponent = now.personsOpponent();
    // A negative number names no entrant and must not reach the lookups below.
    if (opponent < 0)
        return;
    console << LINE << "NEXT: " << Tournament::nameOf(now.roundNow()) << " AGAINST " << nameOf(opponent)
            << " (LEVEL " << now.getEntrants()[static_cast<std::size_t>(opponent)].level << "), BEST OF "
            << Tournament::bestOf(now.roundNow()) << '\n';
}

#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "Game/Tournament.h"

// The tournament the person at the keyboard plays in, as the session holds it: taken up from its
// file or drawn anew, its person's ties played at the table as matches against the computer, the
// other ties decided from the computer's levels (LevelHeadToHead), and the file written after every
// change. The console's lines, besides the file's own:
//   TOURNAMENT:: DRAWN, SEED <seed>        a new draw
//   TOURNAMENT:: TAKEN UP                  the one kept in the file
//   TOURNAMENT:: <ROUND>: <name> <a>-<b> <name>     each tie as it is decided
//   TOURNAMENT:: NEXT: <ROUND> AGAINST <name> (LEVEL n), BEST OF m
//   TOURNAMENT:: WON BY <name>
class TournamentRun {
public:
    // What a tie of the person's changes in the session, to be put back once it is left or over:
    // the match's length and the computer's level.
    struct Settings {
        int bestOf = 1;
        int level = 1;
    };

    // The person's name in a new draw.
    void setPersonName(const std::string& name) { personName = name; }
    // From the main menu: the tournament in hand, else the one kept in the file, else a new one drawn
    // from the seed (and kept). False, with nothing in hand, when a damaged file that could not be set
    // aside is in the way.
    bool open(std::uint64_t seedIfNew, std::ostream& console);
    // A new draw in place of the one in hand (which is over).
    void drawAgain(std::uint64_t seed, std::ostream& console);
    // Null until open() found or drew one.
    const Tournament* get() const { return tournament ? &*tournament : nullptr; }

    // The person's tie has begun at the table, the session's settings having been these before.
    void tieBegun(const Settings& before);
    bool isPlayingTie() const { return playingTie; }
    // The person's tie left from the pause, not decided: kept in the file to be taken up.
    void tieLeft(const SavedMatch& match, std::ostream& console);
    // The person's tie decided with these frames: recorded, the other ties played on, the file
    // written (or removed once the final is decided).
    void tieDecided(int personFrames, int opponentFrames, std::ostream& console);
    // The settings to put back after the person's tie (left or decided), once; none otherwise.
    std::optional<Settings> settingsToRestore();

private:
    void drawn(std::uint64_t seed, std::ostream& console);
    // One line for each tie decided since `before`, then what comes next.
    void tell(const std::optional<Tournament>& before, std::ostream& console) const;
    void keep(std::ostream& console) const;

    std::string personName = "PLAYER 1";
    std::optional<Tournament> tournament;
    bool playingTie = false;
    std::optional<Settings> restore;
};

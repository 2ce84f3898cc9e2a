#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Game/SavedMatch.h"

// A knockout of eight against the computer: the person and seven computer players of mixed levels,
// drawn in pairs from a seed, the winners meeting in the next round, best of 1 frame in the
// quarter-finals, of 3 in the semi-finals and of 5 in the final. The person's ties are played at the
// table as matches against the computer; the others are decided at once, frame by frame, from the
// seed and the chance of one level beating the other, so the same tournament gives the same
// results whenever it is played or taken up again. As JSON (the tournament file):
//   {"seed": 12345, "entrants": [{"name": "PLAYER 1", "level": 0}, {"name": "ALBA KERR", "level": 5}, ...],
//    "draw": [3, 0, 5, 1, 7, 2, 6, 4],
//    "results": [[[1, 0], null, [0, 1], [1, 0]], [null, null], [null]],
//    "match": null | {...a SavedMatch: the person's tie left from the pause...}}
// where level 0 is the person (the first entrant), the draw pairs entrants by their numbers, first
// with second and so on, and each result is the frames won by the tie's first and second player.
class Tournament {
public:
    static constexpr int ENTRANTS = 8;
    static constexpr int ROUNDS = 3;
    static constexpr int PERSON = 0; // the entrant the person at the keyboard plays
    static constexpr int PERSON_LEVEL = 0;

    struct Entrant {
        std::string name;
        int level = PERSON_LEVEL; // the computer's, 1 to 5; PERSON_LEVEL for the person
        bool operator==(const Entrant& other) const { return name == other.name && level == other.level; }
    };
    using Frames = std::array<int, 2>; // won by a tie's first and second player
    struct Tie {
        int first = -1; // entrants' numbers; -1 while the tie before is undecided
        int second = -1;
        std::optional<Frames> result;
        bool isSet() const { return first >= 0 && second >= 0; }
        bool hasPerson() const { return first == PERSON || second == PERSON; }
        // The winner's number, -1 while undecided.
        int winner() const;
    };
    // The chance that a computer of the first level wins a frame against one of the second.
    using FrameChance = std::function<double(int, int)>;

    static int bestOf(int round);
    static int tiesIn(int round) { return ENTRANTS >> (round + 1); }
    // "QUARTER-FINAL", "SEMI-FINAL", "FINAL".
    static const char* nameOf(int round);
    // The seven computer players, their names and levels.
    static const std::array<Entrant, ENTRANTS - 1>& computerEntrants();

    // A new tournament: the person under that name and the computer players, drawn from the seed,
    // the ties that need no person decided.
    static Tournament drawn(const std::string& personName, std::uint64_t seed, const FrameChance& chance);

    std::uint64_t getSeed() const { return seed; }
    const std::vector<Entrant>& getEntrants() const { return entrants; }
    const std::array<int, ENTRANTS>& getDraw() const { return draw; }
    Tie tie(int round, int index) const;
    // The round being played: the first with a tie undecided; ROUNDS once the final is decided.
    int roundNow() const;
    bool isOver() const { return roundNow() == ROUNDS; }
    // The winner of the final; -1 before.
    int champion() const;
    // The person's tie in the round being played, its index; -1 when the person is out or it is over.
    int personsTie() const;
    // The entrant the person meets in it; -1 when there is none.
    int personsOpponent() const;

    // The person's tie decided, the person having won personFrames and the opponent
    // opponentFrames: its result, and then every tie the person does not play decided, round after
    // round, as far as the next tie of the person's. False when the person has no tie now or the
    // frames do not decide it.
    bool personsTieDecided(int personFrames, int opponentFrames, const FrameChance& chance);

    // The person's tie left from the pause, to be taken up again; none once it is decided.
    const std::optional<SavedMatch>& getKeptMatch() const { return kept; }
    void keep(const SavedMatch& match) { kept = match; }

    nlohmann::json toJson() const;
    // Reads a tournament that could have been played: eight entrants with names, the person first and
    // the others at levels 1 to 5, the draw a shuffle of them, results only for ties whose players are
    // known and each one deciding its tie, a kept match against the person's opponent in the person's
    // tie. The ties that need no person, and are not in the file yet, are decided. Empty when sound,
    // else the first fault.
    static std::string read(const nlohmann::json& document, const FrameChance& chance, Tournament& tournament);

    // The frames of a tie between two computer players, from the tournament's seed and the tie's
    // place: each frame won by the first with the chance given, until one has won the round's best of.
    static Frames decide(double firstsChance, int bestOf, std::uint64_t seed, int round, int index);

private:
    // Decides every tie the person does not play, round after round, while it can.
    void playOn(const FrameChance& chance);

    std::uint64_t seed = 0;
    std::vector<Entrant> entrants;
    std::array<int, ENTRANTS> draw{};
    std::array<std::vector<std::optional<Frames>>, ROUNDS> results;
    std::optional<SavedMatch> kept;
};

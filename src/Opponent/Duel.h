#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "Game/Statistics.h"

class Player;

// Frames between two players with no window: the computer's benchmark. The sides break off in turn;
// each frame is played from its own seeds, so any one of them can be played again alone.
class Duel {
public:
    // A frame that goes on this long is decided on the scores.
    static constexpr int MOST_SHOTS_PER_FRAME = 400;

    // A side's own figures. Its score, fouls, highest break and centuries are those of the game's
    // statistics of it (getStatistics()); its pots and safeties are the shots it chose to play as
    // such, where the statistics judge a pot attempted by where the shot sent the ball.
    struct Side {
        std::string player;
        int framesWon = 0;
        int breaks = 0; // visits that scored
        int breakPoints = 0;
        int potsAttempted = 0;
        int potsMade = 0;
        int safeties = 0;
        int shots = 0;
        double thinkTotal = 0; // seconds
        double thinkMax = 0;   // seconds

        // Adds the figures of another run of the same player.
        void add(const Side& other);
        double meanBreak() const { return breaks > 0 ? static_cast<double>(breakPoints) / breaks : 0; }
        double thinkMean() const { return shots > 0 ? thinkTotal / shots : 0; }
    };

    // A player by its name, "1" to "5", a level followed by p ("5p": the level choosing by points, as
    // every level once did) or "ghost", from the seed; null for any other name.
    static std::unique_ptr<Player> playerNamed(const std::string& name, std::uint64_t seed, int threads);
    static bool isPlayerName(const std::string& name);

    Duel(const std::string& a, const std::string& b, std::uint64_t seed, int threads,
         int mostShotsPerFrame = MOST_SHOTS_PER_FRAME);

    // Plays `frames` frames from frame number firstFrame on, a line on progress after each (null: no
    // lines). Frame number k plays the same whichever run plays it, so a long duel may be split into
    // runs of consecutive frames and their figures added up (DuelParts).
    void play(int frames, std::ostream* progress, int firstFrame = 0);
    // Every shot and choice after a foul as a line of JSON, and a line at the end of each frame (DuelLog).
    void logShotsTo(std::ostream* log) { shotLog = log; }
    const std::array<Side, 2>& getSides() const { return sides; }
    // The same figures the game keeps of its players, frame by frame; a side's time at the table
    // is its thinking and its shots' play.
    const Statistics& getStatistics() const { return statistics; }
    // Each frame's final scores, side A first.
    const std::vector<std::array<int, 2>>& getFrameScores() const { return frameScores; }
    std::uint64_t getSeed() const { return seed; }
    int getFirstFrame() const { return firstFramePlayed; }

private:
    // Plays frame number `frame`, side `breaker` breaking off; returns the winner's side.
    int playFrame(int frame, int breaker);
    void endVisit(Side& side, int visitPoints) const;

    const std::array<std::string, 2> names;
    const std::uint64_t seed;
    const int threads;
    const int mostShotsPerFrame;
    std::array<Side, 2> sides;
    std::vector<std::array<int, 2>> frameScores;
    int firstFramePlayed = 0;
    std::ostream* shotLog = nullptr;
    Statistics statistics;
};

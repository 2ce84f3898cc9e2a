/*
 * Plays a match between two named players, frame by frame, and tallies pots, safeties, breaks and
 * thinking time for each side. play() hands each frame to playFrame(), which makes both players
 * afresh and loops: the player to move chooses and strikes, the simulator plays the shot, and the
 * frame rules judge it and say who is next. The layout is carried from shot to shot, while the
 * tallies, statistics and frame scores build up in the Duel across frames. Seeds derive from the
 * match seed and the frame number.
 */
#include "Opponent/Duel.h"

#include <algorithm>
#include <chrono>
#include <ostream>

#include "Game/FrameRules.h"
#include "Opponent/DuelLog.h"
#include "Opponent/FrameReferee.h"
#include "Opponent/GhostPlayer.h"
#include "Opponent/Layout.h"
#include "Opponent/Opponent.h"
#include "Opponent/SeededRandom.h"
#include "Opponent/ShotSimulator.h"

namespace {
const char* const GHOST = "ghost";
// After a level's number: the level choosing by points (OpponentLevel::byPoints), or looking two
// shots ahead (OpponentLevel::lookingTwoShotsAhead).
const char BY_POINTS = 'p';
const char TWO_SHOTS_AHEAD = 'a';

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

bool Duel::isPlayerName(const std::string& name) {
    if (name == GHOST)
        return true;
    // The level is one digit compared as a character, so LOWEST and HIGHEST must stay within 0 to
    // 9. With level 3 in range, "3", "3p" and "3a" pass, while "3x" and "3pa" do not.
    const bool level = !name.empty() && name[0] >= '0' + OpponentLevel::LOWEST && name[0] <= '0' + OpponentLevel::HIGHEST;
    return level &&
           (name.size() == 1 || (name.size() == 2 && (name[1] == BY_POINTS || name[1] == TWO_SHOTS_AHEAD)));
}

// Gives null for a name that isPlayerName refuses. playFrame uses the result without testing it,
// so names need checking before a Duel is built from them.
std::unique_ptr<Player> Duel::playerNamed(const std::string& name, std::uint64_t seed, int threads) {
    if (!isPlayerName(name))
        return nullptr;
    if (name == GHOST)
        return std::make_unique<GhostPlayer>(seed);
    const int level = name[0] - '0';
    if (name.size() == 2)
        return std::make_unique<Opponent>(level,
                                          name[1] == BY_POINTS ? OpponentLevel::byPoints(level)
                                                               : OpponentLevel::lookingTwoShotsAhead(level),
                                          seed, threads);
    return std::make_unique<Opponent>(level, seed, threads);
}

Duel::Duel(const std::string& a, const std::string& b, std::uint64_t seed, int threads, int mostShotsPerFrame)
    : names{a, b}, seed(seed), threads(threads), mostShotsPerFrame(mostShotsPerFrame), sides(), frameScores() {
    sides[0].player = a;
    sides[1].player = b;
}

// Frames are numbered from firstFrame, and the number settles both the seeds and who breaks: side
// 0 in even frames, side 1 in odd ones. With firstFrame 10 and 5 frames, it plays 10 to 14 and
// reports them as 11/15 to 15/15.
void Duel::play(int frames, std::ostream* progress, int firstFrame) {
    firstFramePlayed = firstFrame;
    const int last = firstFrame + frames;
    for (int frame = firstFrame; frame < last; ++frame) {
        const int winner = playFrame(frame, frame % 2);
        ++sides[static_cast<std::size_t>(winner)].framesWon;
        // Relies on playFrame having just pushed this frame's score.
        if (shotLog != nullptr)
            *shotLog << DuelLog::frameLine(frame, frameScores.back(), winner) << '\n';
        if (progress != nullptr)
            *progress << "frame " << frame + 1 << '/' << last << " won by " << names[static_cast<std::size_t>(winner)]
                      << " (side " << (winner == 0 ? 'A' : 'B') << "): " << sides[0].player << ' ' << sides[0].framesWon
                      << " - " << sides[1].framesWon << ' ' << sides[1].player << std::endl;
    }
}

// Sums the tallies, but keeps the larger of the longest thinking times; the player's name stays as
// it was.
void Duel::Side::add(const Side& other) {
    framesWon += other.framesWon;
    breaks += other.breaks;
    breakPoints += other.breakPoints;
    potsAttempted += other.potsAttempted;
    potsMade += other.potsMade;
    safeties += other.safeties;
    shots += other.shots;
    thinkTotal += other.thinkTotal;
    thinkMax = std::max(thinkMax, other.thinkMax);
}

// A visit that scored nothing is not counted as a break, so it does not lower the average.
void Duel::endVisit(Side& side, int visitPoints) const {
    if (visitPoints <= 0)
        return;
    ++side.breaks;
    side.breakPoints += visitPoints;
}

// The frame is played by the frame rules; a player concedes at the table once it needs snookers.
int Duel::playFrame(int frame, int breaker) {
    std::array<std::unique_ptr<Player>, 2> players;
    // The two sides take neighbouring numbers, 6 and 7 in frame 3, so no side or frame shares a
    // number with another.
    for (std::size_t i = 0; i < 2; ++i)
        players[i] = playerNamed(names[i], SeededRandom::mix(seed, 2 * static_cast<std::uint64_t>(frame) + i), threads);
    // Setting the lowest bit makes the seed odd, hence never zero.
    FrameRules rules(static_cast<std::uint32_t>(SeededRandom::mix(seed, frame) | 1));
    rules.newFrame(breaker);
    statistics.newFrame();
    Layout layout = Layout::racked();
    Layout beforeFoul = layout;
    ShotSimulator table;
    ShotSimulator::Result result;
    int visitPoints = 0;
    // A decision after a foul uses up a turn of this loop too, so it counts towards
    // mostShotsPerFrame.
    for (int shot = 0; shot < mostShotsPerFrame && !rules.state().over; ++shot) {
        const int striker = rules.state().toPlay;
        Side& side = sides[static_cast<std::size_t>(striker)];
        Player& player = *players[static_cast<std::size_t>(striker)];
        if (rules.state().choosing) {
            const FrameRules::Choice choice = player.afterFoul(layout, FrameReferee(rules.state()), rules.choices());
            if (shotLog != nullptr)
                *shotLog << DuelLog::afterFoulLine({frame, shot, names[static_cast<std::size_t>(striker)], {}, 0, false}, striker,
                                                   choice)
                         << '\n';
            rules.choose(choice);
            // beforeFoul holds the balls as they lay before the last shot, including a cue ball
            // placed by hand.
            if (choice == FrameRules::Choice::PUT_BACK)
                layout = beforeFoul;
            continue;
        }
        if (FrameRules::snookersRequired(rules.state()) && rules.state().scores[static_cast<std::size_t>(striker)] <
                                                               rules.state().scores[static_cast<std::size_t>(1 - striker)]) {
            rules.concede(striker);
            break;
        }
        // The time measured covers placing the cue ball and choosing the shot, not the strike or
        // the simulation.
        const auto start = std::chrono::steady_clock::now();
        const bool fromHand = rules.state().cueBallInHand;
        if (fromHand) {
            layout.cueBall()->position = player.placeInHand(layout, FrameReferee(rules.state()));
            layout.cueBall()->inPlay = true;
            rules.cueBallPlaced();
        }
        const Player::Choice choice = player.choose(layout, FrameReferee(rules.state()));
        const double thought = secondsSince(start);
        ++side.shots;
        side.thinkTotal += thought;
        side.thinkMax = std::max(side.thinkMax, thought);
        const bool pot = choice.kind == Player::Choice::Kind::POT;
        side.potsAttempted += pot ? 1 : 0;
        side.safeties += pot ? 0 : 1;
        // What is simulated is the shot as struck; the log line gets the choice as the player made
        // it.
        const Shot struck = player.strike(choice.shot);
        table.play(layout, struck, result);
        // Copied before rules.play() moves the state on, because the statistics and the log need
        // the state the shot was played in.
        const FrameRules::State stateBefore = rules.state();
        const TableLayout beforeLayout = FrameReferee::tableLayoutOf(layout);
        const FrameRules::Judgement judgement =
            rules.play(beforeLayout, result.record, FrameReferee::tableLayoutOf(result.after));
        statistics.shotJudged({striker, stateBefore, beforeLayout, struck.getDirection(), result.record, judgement});
        statistics.addTime(striker, thought + result.record.duration);
        if (shotLog != nullptr)
            *shotLog << DuelLog::shotLine({frame, shot, names[static_cast<std::size_t>(striker)], choice, thought, fromHand}, layout,
                                          stateBefore, judgement)
                     << '\n';
        // The order matters: the old layout is saved before the result replaces it, and balls are
        // put back on the new one. The log line above also needs the old layout.
        beforeFoul = layout;
        layout = result.after;
        FrameReferee::putBack(judgement, layout);
        const bool goesOn = !judgement.foul && !judgement.frameOver && judgement.nextToPlay == striker;
        side.potsMade += pot && DuelLog::potMade(judgement, striker) ? 1 : 0;
        visitPoints += judgement.points;
        if (!goesOn) {
            endVisit(side, visitPoints);
            visitPoints = 0;
        }
    }
    statistics.frameEnded();
    // Points are left over here only if the loop stopped while the striker was still to go on, by
    // a concession or the shot limit.
    if (visitPoints > 0)
        endVisit(sides[static_cast<std::size_t>(rules.state().toPlay)], visitPoints);
    const std::array<int, 2> score = rules.state().scores;
    frameScores.push_back(score);
    if (rules.state().over && rules.state().winner >= 0)
        return rules.state().winner;
    // A frame cut short is decided on the scores; level, against the side that broke off.
    if (score[0] == score[1])
        return 1 - breaker;
    return score[0] > score[1] ? 0 : 1;
}
